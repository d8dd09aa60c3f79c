// The sliding door.
#include "model/door.h"

#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "model/kinds.h"
#include "model/xml_attributes.h"

namespace tess {

DOOR::DOOR() {
    kind = TESS_KIND_DOOR;
    flags = FLAG_USER | FLAG_LOCK_Y | FLAG_VERTICAL;
}

bool DOOR::place(double x, double, const SideRecord& neighbours, SideRecord& anchors) {
    ENTITY* top = neighbours[SIDE_TOP];
    ENTITY* bottom = neighbours[SIDE_BOTTOM];
    if (!top || !bottom) return false;
    bounds.top = top->get_bounds().bottom - kGap;
    bounds.bottom = bottom->get_bounds().top + kGap;
    bounds.left = x;
    bounds.right = x + cx;
    anchors = {nullptr, top, nullptr, bottom};
    return true;
}

void DOOR::copy_from(const ENTITY& source, const IdMap& map) {
    ENTITY::copy_from(source, map);
    copy_panel(source);
    if (const auto* door = dynamic_cast<const DOOR*>(&source)) {
        line_no = door->line_no;
        cx = door->cx;
        panels = door->panels;
    }
}

void DOOR::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    save_xml_head(element);
    element.SetAttribute("line_no", format("%u", static_cast<unsigned>(line_no)).c_str());
    set_double_attribute(element, "cx", cx);
    set_double_attribute(element, "thickness", thickness);
    save_xml_tail(element, textures);
    if (!panels.empty()) save_panels_xml(element, panels, textures);
}

void DOOR::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    // A rail number that is no number or out of range is read as the front rail.
    const double rail = std::trunc(read_double_attribute(element, "line_no"));
    line_no = (rail >= 0 && rail <= 1) ? static_cast<int>(rail) : 0;
    cx = read_double_attribute(element, "cx");
    thickness = read_double_attribute(element, "thickness");
    ENTITY::load_xml(element, map, textures);
    std::string why;
    if (!load_panels_xml(element, bounds.top - bounds.bottom, textures, panels, why))
        log("Ошибка! Панели двери %s не прочитаны (%s): дверь оставлена одной панелью\n", name.c_str(), why.c_str());
    panels_changed();
}

void DOOR::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    if (anchor == anchors[SIDE_TOP]) bounds.top = anchor->get_bounds().bottom - kGap;
    if (anchor == anchors[SIDE_BOTTOM]) bounds.bottom = anchor->get_bounds().top + kGap;
}

Vec3 DOOR::size() const { return {cx, bounds.top - bounds.bottom, depth()}; }

void DOOR::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) {
    // A texture stretched over the door (scales differing per axis) keeps covering it once.
    TEXTURE_BINDING& binding = box.binding;
    if (size_changed && s.x > 0 && s.y > 0 && binding.scale_x != binding.scale_y) {
        binding.scale_x = 1 / s.x;
        binding.scale_y = 1 / s.y;
    }
    if (size_changed) fit_panel_heights(panels, s.y);
    rebuild_panel(s, size_changed);
    if (size_changed) panels_changed();
}

void DOOR::panels_changed() {}

}  // namespace tess
