// The sliding door.
#include "model/door.h"

#include <array>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "model/kinds.h"
#include "model/wardrobe.h"
#include "model/xml_attributes.h"

namespace tess {

// FLAG_LOCK_Y makes a block drag ignore the pointer's vertical offset, so a door only slides
// sideways; its top and bottom come from the walls it is placed between.
DOOR::DOOR() {
    kind = TESS_KIND_DOOR;
    flags = FLAG_USER | FLAG_LOCK_Y | FLAG_VERTICAL;
}

// The y coordinate is ignored: the height comes from the top and bottom neighbours, and without
// both the door cannot stand. Example: a top wall whose bottom is at 1000 and a bottom wall whose
// top is at 0 give a door from 5 to 995. Only these two are recorded as anchors, so follow_anchor
// reacts to nothing else.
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

// The door's own fields are copied only when the source really is a DOOR; any other source leaves
// them as they were.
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
    // A door without panels writes no `panels` child, and load_panels_xml reads a missing child
    // back as no panels.
    if (!panels.empty()) save_panels_xml(element, panels, textures);
}

void DOOR::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    // A rail number that is no number or out of range is read as the front rail.
    const double rail = std::trunc(read_double_attribute(element, "line_no"));
    // Example: "1.7" truncates to rail 1; a value that is not a number fails both comparisons and
    // gives 0.
    line_no = (rail >= 0 && rail <= 1) ? static_cast<int>(rail) : 0;
    cx = read_double_attribute(element, "cx");
    thickness = read_double_attribute(element, "thickness");
    ENTITY::load_xml(element, map, textures);
    // Runs after ENTITY::load_xml, so the panels are checked against the height in `bounds` as
    // that load leaves it; on failure `panels` is empty and the door draws as its box.
    std::string why;
    if (!load_panels_xml(element, bounds.top - bounds.bottom, textures, panels, why))
        log("Ошибка! Панели двери %s не прочитаны (%s): дверь оставлена одной панелью\n", name.c_str(), why.c_str());
    // Called whether or not the panels loaded, so the next pieces() builds from what was read.
    panels_changed();
}

// Only the edge facing that anchor moves, keeping kGap; the width and the other edge stay put.
void DOOR::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    if (anchor == anchors[SIDE_TOP]) bounds.top = anchor->get_bounds().bottom - kGap;
    if (anchor == anchors[SIDE_BOTTOM]) bounds.bottom = anchor->get_bounds().top + kGap;
}

// The width is cx rather than the bounds' width, and the depth is the thickness.
Vec3 DOOR::size() const { return {cx, bounds.top - bounds.bottom, depth()}; }

void DOOR::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) {
    // A texture stretched over the door (scales differing per axis) keeps covering it once.
    TEXTURE_BINDING& binding = box.binding;
    // Equal scales are a tiled texture and are left alone. Example: after resizing to 600 by 2000,
    // the scales become 1/600 and 1/2000, one copy over the face.
    if (size_changed && s.x > 0 && s.y > 0 && binding.scale_x != binding.scale_y) {
        binding.scale_x = 1 / s.x;
        binding.scale_y = 1 / s.y;
    }
    // The panels are scaled to the new height first, so their sum keeps matching the door as
    // check_panels requires.
    if (size_changed) fit_panel_heights(panels, s.y);
    rebuild_panel(s, size_changed);
    if (size_changed) panels_changed();
}

// The flag makes the next pieces() rebuild; the revision lets a caller see that what the pieces
// show has changed.
void DOOR::panels_changed() {
    pieces_dirty_ = true;
    ++pieces_revision;
}

// This walks down from the top, taking each panel's height off. Example: h 2000 with panels 800
// and 1200 gives y 1500 in panel 0 and y 500 in panel 1. A boundary height (1200) belongs to the
// upper panel. A door without panels counts as panel 0 throughout.
int DOOR::panel_at(double y) const {
    const double h = bounds.top - bounds.bottom;
    if (y < 0 || y > h) return -1;
    if (panels.empty()) return 0;
    double top = h;
    for (size_t i = 0; i < panels.size(); ++i) {
        top -= panels[i].height;
        if (y >= top) return static_cast<int>(i);
    }
    // Reached only when rounding leaves y below the last panel's computed bottom.
    return static_cast<int>(panels.size()) - 1;
}

bool DOOR::panel_span(int panel, double& bottom, double& top) const {
    if (panel < 0 || panel >= static_cast<int>(panels.size())) return false;
    top = bounds.top - bounds.bottom;
    // Same walk as panel_at. With panels 800 and 1200 on a 2000 door, panel 1 spans 0..1200.
    for (int i = 0; i < panel; ++i) top -= panels[static_cast<size_t>(i)].height;
    bottom = top - panels[static_cast<size_t>(panel)].height;
    return true;
}

namespace {

// Infill thickness: boards 10, mirror and glass 4 (millimetres).
constexpr double kBoardInfill = 10, kGlassInfill = 4;

// Profile colours: silver, champagne, bronze, black, white.
constexpr std::array<std::array<float, 3>, PROFILE_COUNT> kProfileColours{{
    {0.78f, 0.79f, 0.81f}, {0.84f, 0.76f, 0.6f}, {0.55f, 0.4f, 0.26f}, {0.12f, 0.12f, 0.13f}, {0.95f, 0.95f, 0.94f}}};
// Mirror tints: silver, bronze, graphite.
constexpr std::array<std::array<float, 3>, kTintCount> kMirrorColours{{
    {0.86f, 0.9f, 0.95f}, {0.78f, 0.62f, 0.46f}, {0.38f, 0.4f, 0.43f}}};

}  // namespace

// Pieces are held by unique_ptr, so the returned reference stays valid while later pieces are
// added, until pieces_ is cleared.
GDOOR_PIECE& DOOR::add_piece(double x, double y, double w, double h, double z, double d, int finish) {
    auto piece = std::make_unique<GDOOR_PIECE>();
    piece->finish = finish;
    piece->parent = &box;
    piece->set_size(to_float(w), to_float(h), to_float(d));
    piece->set_position(to_float(x), to_float(y), to_float(z));
    piece->set_name(box.name + format("-piece%d", static_cast<int>(pieces_.size())));
    pieces_.push_back(std::move(piece));
    return *pieces_.back();
}

// The frame and infills in the box's frame (x 0..width, y 0..height, z 0..-depth): two handles
// over the full height, the top and bottom profiles between them, a divider centred on each
// boundary between panels, and a vertical divider in a panel of two halves.
void DOOR::build_pieces() {
    pieces_.clear();
    // The flag is cleared before the early returns, so a door that yields no pieces is not rebuilt
    // on every call until panels_changed.
    pieces_dirty_ = false;
    if (panels.empty() || !owner) return;
    const DOOR_SYSTEM& sys = owner->door_system;
    // A profile colour outside the known range falls back to the first colour.
    const auto& pc = kProfileColours[static_cast<size_t>(is_profile_colour(owner->profile_colour) ? owner->profile_colour : 0)];
    const double w = cx, h = bounds.top - bounds.bottom, d = thickness;
    // The handles are capped at a quarter of the width, so the infill keeps at least half of it.
    // Example: w 120 with a handle width of 40 gives hw 30 and inner 60.
    const double hw = std::min(sys.handle_width, w / 4), inner = w - 2 * hw;
    if (w <= 0 || h <= 0 || d <= 0 || inner <= 0) return;
    // Profiles take the door's full thickness from z 0; any profile of zero width or height is
    // skipped.
    auto profile = [&](double x, double y, double pw, double ph) {
        if (pw > 0 && ph > 0) add_piece(x, y, pw, ph, 0, d, FINISH_PROFILE).color = {pc[0], pc[1], pc[2], 1};
    };
    profile(0, 0, hw, h);
    profile(w - hw, 0, hw, h);
    profile(hw, h - sys.top_height, inner, sys.top_height);
    profile(hw, 0, inner, sys.bottom_height);

    double top = h;
    for (size_t i = 0; i < panels.size(); ++i) {
        const DOOR_PANEL& p = panels[i];
        const double bottom = top - p.height;
        const bool first = i == 0, last = i + 1 == panels.size();
        // The infill runs from under the top rail or half a divider below its upper boundary, down
        // to the bottom rail or half a divider above its lower one. Example: h 2000, rails 40 and
        // 80, divider 30, panels 1000 and 1000: panel 0 spans 1015..1960 and panel 1 spans
        // 80..985.
        const double y1 = first ? h - sys.top_height : top - sys.divider_height / 2;
        const double y0 = last ? sys.bottom_height : bottom + sys.divider_height / 2;
        if (!last) profile(hw, bottom - sys.divider_height / 2, inner, sys.divider_height);
        std::vector<std::pair<double, double>> spans{{hw, inner}};
        if (p.halves) {
            // Example: inner 520 with divider 30 gives halves of 245 at hw and at hw + 275.
            const double half = (inner - sys.divider_height) / 2;
            profile(hw + half, y0, sys.divider_height, y1 - y0);
            spans = {{hw, half}, {hw + half + sys.divider_height, half}};
        }
        for (const auto& [x, sw] : spans) {
            if (sw <= 0 || y1 - y0 <= 0) continue;
            // The infill is never thicker than the door; the z of -(d - t) / 2 places it
            // mid-depth. Example: d 30 with glass t 4 gives z -13.
            const double t = std::min(d, p.infill == INFILL_BOARD ? kBoardInfill : kGlassInfill);
            int finish = FINISH_BOARD;
            Rgba colour{1, 1, 1, 1};
            if (p.infill == INFILL_MIRROR) {
                finish = FINISH_MIRROR;
                // The tint indexes the table directly; check_panels and load_panels_xml keep it
                // within 0..kTintCount - 1.
                const auto& m = kMirrorColours[static_cast<size_t>(p.tint)];
                colour = {m[0], m[1], m[2], 1};
            } else if (p.infill == INFILL_GLASS) {
                const Colour painted = colour_from_rgb(p.colour);
                // Tint 0 is clear and tint 1 frosted, both translucent; any other tint is opaque
                // glass in the panel's colour.
                finish = p.tint == 0 ? FINISH_GLASS : p.tint == 1 ? FINISH_FROSTED_GLASS : FINISH_PAINTED_GLASS;
                colour = p.tint == 0   ? Rgba{0.72f, 0.86f, 0.88f, 0.3f}
                         : p.tint == 1 ? Rgba{0.9f, 0.94f, 0.95f, 0.75f}
                                       : Rgba{painted[0], painted[1], painted[2], 1};
            } else {
                const Colour board = colour_from_rgb(p.colour);
                colour = {board[0], board[1], board[2], 1};
            }
            GDOOR_PIECE& piece = add_piece(x, y0, sw, y1 - y0, -(d - t) / 2, t, finish);
            if (p.infill == INFILL_BOARD && p.texture.texture) {
                TEXTURE_BINDING binding = p.texture;
                // A scale of 0 stretches the texture once over this infill's own span, so each
                // half of a split panel gets a whole copy; otherwise one scale serves both axes.
                if (p.texture_scale == 0) {
                    binding.scale_x = 1 / sw;
                    binding.scale_y = 1 / (y1 - y0);
                } else {
                    binding.scale_x = binding.scale_y = p.texture_scale;
                }
                piece.binding = binding;
                piece.color = {colour[0], colour[1], colour[2], 0.5f};
            } else {
                piece.color = colour;
            }
        }
        // The next panel starts at this one's bottom, just as in panel_at.
        top = bottom;
    }
}

const std::vector<std::unique_ptr<GDOOR_PIECE>>& DOOR::pieces() {
    if (pieces_dirty_) build_pieces();
    return pieces_;
}

void DOOR::draw(const Matrix& view, bool with_edges) {
    // A door with panels whose build yielded no pieces (no owner, or a degenerate size) draws
    // nothing, not its box.
    if (panels.empty()) return box.render(view, with_edges);
    for (const auto& piece : pieces()) piece->render(view, with_edges);
}

void DOOR::collect_export(ExportList& list) {
    if (panels.empty()) return box.collect_export(list);
    for (const auto& piece : pieces()) {
        // A piece whose list_id is 0 is built first, so exporting does not depend on the door
        // having been drawn.
        if (piece->list_id == 0) piece->build();
        piece->collect_export(list);
    }
}

}  // namespace tess
