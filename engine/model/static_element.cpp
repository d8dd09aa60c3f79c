// Library-model elements: the shoe holder mounted on a side face and the hanger below a shelf.
#include "model/static_element.h"

#include <cmath>

#include "base/defaults.h"
#include "geometry/model.h"
#include "model/kinds.h"
#include "model/xml_attributes.h"

namespace tess {

// ---- ENTITY_STATIC

ENTITY_STATIC::ENTITY_STATIC() = default;

ENTITY_STATIC::~ENTITY_STATIC() = default;

// The size, the extents and has_model are copied only from another ENTITY_STATIC.
void ENTITY_STATIC::copy_from(const ENTITY& source, const IdMap& map) {
    ENTITY::copy_from(source, map);
    if (const auto* other = dynamic_cast<const ENTITY_STATIC*>(&source)) {
        cx = other->cx;
        cy = other->cy;
        extent_x = other->extent_x;
        extent_y = other->extent_y;
        extent_z = other->extent_z;
        has_model = other->has_model;
    }
}

// The extents are read back from the node after the model is set. With a model, the subclass
// derives cx, cy and the transform from them; without one, the box collapses to 0 x 0.
void ENTITY_STATIC::set_model(MODEL* model) {
    node.set_model(model);
    has_model = model != nullptr;
    extent_x = node.size[0];
    extent_y = node.size[1];
    extent_z = node.size[2];
    if (has_model)
        update_model_transform();
    else
        cx = cy = 0;
}

// The base is stored before the node is positioned, so this placement already uses the new
// transform.
void ENTITY_STATIC::apply_model_transform(const Matrix& base) {
    node.transform_base = base;
    node.set_position(to_float(bounds.left), to_float(bounds.bottom), to_float(front_z()));
}

double ENTITY_STATIC::depth() const { return interior_depth(*this); }

double ENTITY_STATIC::front_z() const { return interior_front(*this); }

void ENTITY_STATIC::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    save_xml_head(element);
    set_double_attribute(element, "cx", cx);
    set_double_attribute(element, "cy", cy);
    save_xml_tail(element, textures);
}

void ENTITY_STATIC::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    cx = read_double_attribute(element, "cx");
    cy = read_double_attribute(element, "cy");
    ENTITY::load_xml(element, map, textures);
}

// The anchor slots are tried in the order left, right, top, bottom. On the first match the box is
// put flush against the anchor's facing edge while cx or cy is kept; for example, a hanger's top
// becomes the anchor's bottom and its bottom becomes top - cy.
void ENTITY_STATIC::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    const Box a = anchor->get_bounds();
    if (anchor == anchors[SIDE_LEFT]) {
        bounds.left = a.right;
        bounds.right = bounds.left + cx;
    } else if (anchor == anchors[SIDE_RIGHT]) {
        bounds.right = a.left;
        bounds.left = bounds.right - cx;
    } else if (anchor == anchors[SIDE_TOP]) {
        bounds.top = a.bottom;
        bounds.bottom = bounds.top - cy;
    } else if (anchor == anchors[SIDE_BOTTOM]) {
        bounds.bottom = a.top;
        bounds.top = bounds.bottom + cy;
    }
}

// x and y come from the model extents, not from cx and cy; z is the interior depth.
Vec3 ENTITY_STATIC::size() const { return {extent_x, extent_y, depth()}; }

// update_model_transform already positions the node. The explicit set_position covers moves that
// come without a size change.
void ENTITY_STATIC::rebuild(const Vec3&, const Vec3&, bool size_changed, bool) {
    if (size_changed) update_model_transform();
    node.set_position(to_float(bounds.left), to_float(bounds.bottom), to_float(front_z()));
}

// A missing neighbour fails at once. Otherwise the horizontal gap must be at least cx and the
// vertical gap at least cy: 900 between the side neighbours fits a cx of 300.
bool ENTITY_STATIC::fits_between(const SideRecord& neighbours) const {
    for (const ENTITY* neighbour : neighbours)
        if (!neighbour) return false;
    return horizontal_gap(neighbours[SIDE_LEFT]->get_bounds(), neighbours[SIDE_RIGHT]->get_bounds()) >= cx &&
           vertical_gap(neighbours[SIDE_BOTTOM]->get_bounds(), neighbours[SIDE_TOP]->get_bounds()) >= cy;
}

// fabs turns front_z into a positive distance. z_far adds the depth behind it, and the two give
// the range used in the nearest-element searches.
double ENTITY_STATIC::z_near() const { return std::fabs(front_z()); }

double ENTITY_STATIC::z_far() const { return std::fabs(front_z()) + depth(); }

// ---- ENTITY_STATIC_AV

bool ENTITY_STATIC_AV::place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) {
    // Once fits_between passes, all four neighbours are non-null, so left, right and the fallback
    // below and above are always set.
    if (!fits_between(neighbours)) return false;
    ENTITY* left = neighbours[SIDE_LEFT];
    ENTITY* right = neighbours[SIDE_RIGHT];
    const Box left_box = left->get_bounds(), right_box = right->get_bounds();
    // A face can be used only if that neighbour is an anchor and this element allows mounting on
    // that side.
    const bool left_allowed = (left->flags & FLAG_ANCHOR) && (flags & FLAG_ATTACH_LEFT_FACE);
    const bool right_allowed = (right->flags & FLAG_ANCHOR) && (flags & FLAG_ATTACH_RIGHT_FACE);
    const double half_gap = horizontal_gap(left_box, right_box) / 2;

    ENTITY* face = nullptr;
    bool on_left = false;
    // Example: with the left neighbour's right at 0 and the right neighbour's left at 800,
    // half_gap is 400. x = 300 picks the left face; x = 500 picks the right face if it is allowed,
    // and otherwise the left one.
    if (left_allowed && (x - left_box.right < half_gap || !right_allowed)) {
        face = left;
        on_left = true;
    } else if (right_allowed) {
        face = right;
    }
    // When neither face qualifies, bounds stay unchanged and true is still returned.
    if (!face) {
        anchors = {};  // nowhere to mount: placed, but it cannot be attached
        return true;
    }

    // An element on a left neighbour's face sits on that neighbour's right side, so it is looked
    // up in the SIDE_RIGHT list.
    const int list = on_left ? SIDE_RIGHT : SIDE_LEFT;
    ENTITY* below = nearest_below(y, z_near(), z_far(), list, face, this);
    ENTITY* above = nearest_above(y, z_near(), z_far(), list, face, this);
    if (!below) below = neighbours[SIDE_BOTTOM];
    if (!above) above = neighbours[SIDE_TOP];
    const Box below_box = below->get_bounds();
    if (vertical_gap(below_box, above->get_bounds()) < cy) return false;

    const Box face_box = face->get_bounds();
    // y is taken as the top edge, matching the shoe holder's top-left position(). The element
    // hangs down from the pointer and is lifted onto the element below if the two overlap.
    bounds.top = y;
    bounds.bottom = y - cy;
    if (on_left) {
        bounds.left = face_box.right;
        bounds.right = bounds.left + cx;
    } else {
        bounds.right = face_box.left;
        bounds.left = bounds.right - cx;
    }
    if (boxes_overlap(bounds, below_box)) {
        bounds.bottom = below_box.top;
        bounds.top = bounds.bottom + cy;
    }
    anchors = {};
    // The face goes in the slot for the side it lies on, which follow_anchor and the shoe holder's
    // turn both read.
    anchors[on_left ? SIDE_LEFT : SIDE_RIGHT] = face;
    return true;
}

// ---- ENTITY_STATIC_AH

bool ENTITY_STATIC_AH::place(double x, double, const SideRecord& neighbours, SideRecord& anchors) {
    // Unlike the wall-mounted case, a top neighbour that is not an anchor, or an element without
    // FLAG_HANGS, is not placed at all.
    if (!fits_between(neighbours)) return false;
    ENTITY* top = neighbours[SIDE_TOP];
    if (!(top->flags & FLAG_ANCHOR) || !(flags & FLAG_HANGS)) return false;

    // The nearest elements left and right are searched among those hanging under the same top, in
    // its SIDE_BOTTOM list.
    ENTITY* left = nearest_left_of(x, z_near(), z_far(), SIDE_BOTTOM, top, this);
    ENTITY* right = nearest_right_of(x, z_near(), z_far(), SIDE_BOTTOM, top, this);
    if (!left) left = neighbours[SIDE_LEFT];
    if (!right) right = neighbours[SIDE_RIGHT];
    const Box left_box = left->get_bounds(), right_box = right->get_bounds();
    if (horizontal_gap(left_box, right_box) < cx) return false;

    // Keep the pointer at the same point of the element as before (its reference x).
    const double offset = position().x - bounds.left;
    // For the hanger, position().x is the centre, so offset is cx/2. With cx 400 and x = 100, the
    // box spans -100..300.
    bounds.left = x - offset;
    bounds.right = bounds.left + cx;
    bounds.top = top->get_bounds().bottom;
    bounds.bottom = bounds.top - cy;
    // The box is pushed right off the left neighbour, then left off the right one. Because the gap
    // is at least cx, the second push cannot bring it back over the first neighbour.
    if (boxes_overlap(bounds, left_box)) {
        bounds.left = left_box.right;
        bounds.right = bounds.left + cx;
    }
    if (boxes_overlap(bounds, right_box)) {
        bounds.right = right_box.left;
        bounds.left = bounds.right - cx;
    }
    // Only the top neighbour is recorded as an anchor.
    anchors = {nullptr, top, nullptr, nullptr};
    return true;
}

// ---- ENTITY_SHOE_HOLDER

ENTITY_SHOE_HOLDER::ENTITY_SHOE_HOLDER() {
    kind = TESS_KIND_SHOE_HOLDER;
    flags = FLAG_USER | FLAG_ATTACH_LEFT_FACE | FLAG_ATTACH_RIGHT_FACE;
}

// Running the transform again on attach picks the turn for whichever face is now in anchors.
void ENTITY_SHOE_HOLDER::on_attached(ENTITY*, int) { update_model_transform(); }

Vec3 ENTITY_SHOE_HOLDER::position() const { return {bounds.left, bounds.top, front_z()}; }

void ENTITY_SHOE_HOLDER::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    ENTITY_STATIC::load_xml(element, map, textures);
    // Recomputing after the base load makes cx, cy and the turn follow the model extents and the
    // loaded anchors. When a model is set, this replaces the cx and cy read from the file.
    update_model_transform();
}

namespace {

// The stretch along z that makes a model of the given extent fill the interior depth.
float depth_scale(float extent) {
    // Example: depth 600, door depth 100 and extent 250 give a stretch of 2. A non-positive extent
    // gives 1, which avoids dividing by zero.
    const Defaults& d = defaults();
    return extent > 0 ? to_float((d.depth - d.door_depth) / extent) : 1.0f;
}

}  // namespace

// The shoe holder's model is built facing along x: it is turned a quarter towards the face it is
// mounted on, so its width along z becomes the element's width.
void ENTITY_SHOE_HOLDER::update_model_transform() {
    if (!has_model) return;
    const float ex = extent_x, ey = extent_y, ez = extent_z;
    // After the quarter turn the model's z extent lies along x, so it becomes the width; the y
    // extent becomes the height.
    cx = ez;
    cy = ey;
    const auto w = to_float(cx), h = to_float(cy);
    // The stretch is taken from the x extent because that is the one that ends up along z after
    // the turn.
    Matrix base = scale(identity_matrix(), 1, 1, depth_scale(ex));
    // A right face turns the model -90 degrees about y and a left face +90, each with its own
    // shift. With no face there is no turn or shift, only the stretch.
    if (anchors[SIDE_RIGHT]) {
        base = rotate(base, -90, 0, 1, 0);
        base = translate(base, -ex / 2, h / 2, -w / 2);
    } else if (anchors[SIDE_LEFT]) {
        base = rotate(base, 90, 0, 1, 0);
        base = translate(base, ex / 2, h / 2, w / 2);
    }
    apply_model_transform(base);
}

// ---- ENTITY_HANGER

ENTITY_HANGER::ENTITY_HANGER() {
    kind = TESS_KIND_HANGER;
    flags = FLAG_USER | FLAG_HANGS;
}

Vec3 ENTITY_HANGER::position() const { return {(bounds.left + bounds.right) / 2, bounds.top, front_z()}; }

// The hanger is not turned: cx and cy are the x and y extents, z is stretched by the z extent, and
// the model is shifted by half its extents.
void ENTITY_HANGER::update_model_transform() {
    if (!has_model) return;
    const float ex = extent_x, ey = extent_y, ez = extent_z;
    cx = ex;
    cy = ey;
    Matrix base = scale(identity_matrix(), 1, 1, depth_scale(ez));
    base = translate(base, ex / 2, ey / 2, -ez / 2);
    apply_model_transform(base);
}

}  // namespace tess
