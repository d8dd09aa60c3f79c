// The carcass walls: WALLH (top or bottom wall, whose extended box reaches over the side sections)
// and WALLV (left or right wall, which admits the side-section shelves on its outer face).
// Millimetres; the walls span the full carcass depth from Z = 0 backwards.
#pragma once

#include "geometry/composites.h"
#include "model/shelf.h"

namespace tess {

// The top or bottom wall of the carcass.
class WALLH : public HSHELF {
public:
    WALLH();

    GEOMETRY* geometry() const override { return const_cast<GWALLH*>(&node); }
    void copy_from(const ENTITY& source, const IdMap& map) override;
    double depth() const override;
    double front_z() const override { return 0; }
    Box get_bounds() const override { return extended; }
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;

    // The bounds widened by the side-section widths on either end.
    Box extended;
    GWALLH node{box};  // the panel with the rounded ends over the side sections
};

// The left or right wall of the carcass.
class WALLV : public PARTITION {
public:
    WALLV();

    double depth() const override;
    double front_z() const override { return 0; }
    bool accepts_child(ENTITY* child, int side) override;
};

}  // namespace tess
