// GMODEL: a node drawing a library model through the model's own display list.
#include "geometry/gmodel.h"

#include <GL/glew.h>

#include "geometry/model.h"

namespace tess {

// The list is the model's: forget it before the base destructor could let it go.
GMODEL::~GMODEL() { list_id = 0; }

void GMODEL::set_model(MODEL* m) {
    model = m;
    size = m ? m->extent() : std::array<float, 3>{};
}

void GMODEL::build() {
    if (!model) return;
    list_id = model->list();
    cloned_ = false;
}

void GMODEL::render(const Matrix& view, bool) {
    if (!model) return;
    if (list_id == 0) build();
    if (list_id == 0) return;
    // The model's list sets its own materials and some faces are seen from both sides; restore
    // culling and the material state for whatever is drawn next.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_CULL_FACE);
    GEOMETRY::render(view, false);
    glPopAttrib();
}

void GMODEL::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    if (const auto* node = dynamic_cast<const GMODEL*>(&other)) {
        model = node->model;
        size = node->size;
    }
}

void GMODEL::collect_export(ExportList& list) const {
    if (!model) return;
    list.push_back({name, mul(world_matrix(), export_matrix()), &model->capture});
}

}  // namespace tess
