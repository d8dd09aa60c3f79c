// GMODEL: a node that shows a library model (MODEL) through the model's own display list.
// The list belongs to the model and is never deleted by a node.
#pragma once

#include <array>

#include "geometry/geometry.h"

namespace tess {

class MODEL;

class GMODEL : public GEOMETRY {
public:
    ~GMODEL() override;

    // Attaches a model (null detaches) and refreshes `size`. Call `build()` afterwards to take the
    // model's list (compiling it on first use, which needs an OpenGL context).
    void set_model(MODEL* m);

    void emit() override {}
    void build() override;                          // takes the model's list as list_id
    void release() override {}                       // the list is the model's
    void render(const Matrix& view, bool with_edges) override;  // no culling, never edges
    void share_from(GEOMETRY& other) override;       // also the model
    bool is_persistent() const override { return true; }
    void collect_export(ExportList& list) const override;  // the model's capture

    MODEL* model = nullptr;               // not owned
    std::array<float, 3> size{};          // the model's extent along x, y, z (millimetres)
};

}  // namespace tess
