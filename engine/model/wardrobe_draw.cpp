// The drawing order of the wardrobe's elements: farther elements first for the viewing side, so
// that translucent drawing composes correctly.
#include <utility>

#include "model/door.h"
#include "model/kinds.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

// Whether `a` must be drawn before `b` when the eye is on the side given by `b_sign` (x of the eye).
bool draws_before(const ENTITY& a, const ENTITY& b, int b_sign) {
    const double za = a.front_z(), zb = b.front_z();
    if (za != zb) return za < zb;
    const Box ba = a.get_bounds(), bb = b.get_bounds();
    const double ea = b_sign <= 0 ? -ba.left : ba.right;
    const double eb = b_sign <= 0 ? -bb.left : bb.right;
    if (ea != eb) return ea < eb;
    return ba.bottom > bb.bottom;
}

}  // namespace

void WARDROBE::update_draw_order(int a, int b) {
    if (a == draw_a && b == draw_b && !changed) return;
    draw_a = a;
    draw_b = b;
    changed = false;
    draw_list.clear();
    for (const auto& e : entities) draw_list.push_back(e.get());
    // An exchange sort: each position takes every later entry that must come before it.
    for (size_t i = 0; i < draw_list.size(); ++i)
        for (size_t j = i + 1; j < draw_list.size(); ++j)
            if (draws_before(*draw_list[j], *draw_list[i], b)) std::swap(draw_list[i], draw_list[j]);
}

void WARDROBE::draw(const Matrix& view, bool with_edges, bool show_doors) {
    back_panel.render(view, with_edges);
    if (left_section_width > 0) left_section_box.render(view, with_edges);
    if (right_section_width > 0) right_section_box.render(view, with_edges);
    for (ENTITY* e : draw_list) {
        if (e->kind == TESS_KIND_DOOR && !show_doors) continue;
        if (e->kind == TESS_KIND_DOOR) {
            static_cast<DOOR*>(e)->draw(view, with_edges);
            continue;
        }
        if (GEOMETRY* node = e->geometry()) node->render(view, with_edges);
    }
}

}  // namespace tess
