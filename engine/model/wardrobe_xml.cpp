// The `wardrobe` element of the project file (written and read), whole-wardrobe copies for the
// undo history, and the repair of attachment graphs read from damaged files.
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/defaults.h"
#include "base/log.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"
#include "model/xml_attributes.h"

namespace tess {

namespace {

// Attribute names for the three channels; index i matches body_colour[i] and back_colour[i].
constexpr std::array<const char*, 3> kBodyColour{"color_r", "color_g", "color_b"};
constexpr std::array<const char*, 3> kBackColour{"color_bg_r", "color_bg_g", "color_bg_b"};
// Kinds the first four entities must have, in the order top, left, right, bottom that take_walls
// relies on.
constexpr std::array<int, 4> kWallKinds{TESS_KIND_WALL_HORIZONTAL, TESS_KIND_WALL_VERTICAL, TESS_KIND_WALL_VERTICAL, TESS_KIND_WALL_HORIZONTAL};
// Larger carcass sizes than this (100 m) are taken for damage.
constexpr double kMaxSize = 100000;

// Coordinates and element sizes beyond this (1 km) are taken for damage.
constexpr double kMaxLength = 1e6;

// Zero, negative, NaN and infinite values all fail, and so does anything above kMaxSize.
bool usable_size(double value) { return std::isfinite(value) && value > 0 && value <= kMaxSize; }

// Only the magnitude is limited, so negative coordinates pass.
bool usable_length(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxLength; }

// Finite, not inside out, and of a sensible size.
bool usable_element(const ENTITY& e) {
    const Box& b = e.bounds;
    if (!usable_length(b.left) || !usable_length(b.top) || !usable_length(b.right) || !usable_length(b.bottom))
        return false;
    if (!b.is_valid()) return false;
    const Vec3 s = e.size();
    for (double v : {s.x, s.y, s.z})
        if (!usable_length(v) || v < 0) return false;
    return true;
}

// A carcass value read from a file, or the current default when it is unusable.
double checked(double value, double fallback, const char* what, bool allow_zero = false) {
    // Example: a "cx" of "abc" reads as 0, fails usable_size, is logged and replaced by the
    // default width. depth_door and the section widths may legitimately be 0.
    if (usable_size(value) || (allow_zero && value == 0)) return value;
    log("Недопустимое значение %s (%g) в описании шкафа, используется %g\n", what, value, fallback);
    return fallback;
}

}  // namespace

void WARDROBE::save_xml(tinyxml2::XMLElement& element, TextureList& textures) {
    set_double_attribute(element, "cx", width);
    set_double_attribute(element, "cy", height);
    set_double_attribute(element, "depth", depth);
    set_double_attribute(element, "depth_door", door_depth);
    set_double_attribute(element, "thickness", thickness);
    set_double_attribute(element, "sideleft_ext", left_section_width);
    set_double_attribute(element, "sideright_ext", right_section_width);
    for (int i = 0; i < 3; ++i) set_float_attribute(element, kBodyColour[i], body_colour[i]);
    for (int i = 0; i < 3; ++i) set_float_attribute(element, kBackColour[i], back_colour[i]);

    tinyxml2::XMLElement* body = element.InsertNewChildElement("texture");
    body_texture.save_to_element(*body);
    tinyxml2::XMLElement* back = element.InsertNewChildElement("texture_bg");
    back_texture.save_to_element(*back);
    // Both textures are always added to the caller's list, whether or not they are set.
    textures.push_back(body_texture.texture);
    textures.push_back(back_texture.texture);
    // Written only when it is not the default, so that a design without it saves as it always did.
    if (door_system != default_door_system() || profile_colour != PROFILE_SILVER)
        save_door_system_xml(*element.InsertNewChildElement("door_system"), door_system, profile_colour);

    // Ids are reassigned just before the entities are written with them; load_xml keys its map on
    // these ids and drops repeats.
    renumber();
    for (const auto& e : entities) e->save_xml(*element.InsertNewChildElement("entity"), textures);
}

void WARDROBE::build_default_carcass() {
    const Defaults& d = defaults();
    // The walls are created before set_size lays them out. Both load_xml and copy_from fall back
    // to this.
    create_walls();
    door_depth = d.door_depth;
    thickness = d.thickness;
    set_size(d.width, d.height, d.depth);
}

bool WARDROBE::has_carcass_order() const {
    // Extra entities after the four walls are allowed; fewer than four always fails.
    if (entities.size() < kWallKinds.size()) return false;
    for (size_t i = 0; i < kWallKinds.size(); ++i)
        if (entities[i]->kind != kWallKinds[i]) return false;
    return true;
}

void WARDROBE::take_walls() {
    // Unchecked casts: callers must first have has_carcass_order() return true.
    top_wall = static_cast<WALLH*>(entities[0].get());
    left_wall = static_cast<WALLV*>(entities[1].get());
    right_wall = static_cast<WALLV*>(entities[2].get());
    bottom_wall = static_cast<WALLH*>(entities[3].get());
}

bool WARDROBE::load_xml(const tinyxml2::XMLElement& element, TEXTURE_REGISTRY* textures) {
    reset();
    Defaults& d = defaults();
    // A missing attribute reads as 0, which checked turns into the default. Thickness alone reads
    // 16 when it is absent.
    const double new_width = checked(read_double_attribute(element, "cx"), d.width, "cx");
    const double new_height = checked(read_double_attribute(element, "cy"), d.height, "cy");
    const double new_depth = checked(read_double_attribute(element, "depth"), d.depth, "depth");
    door_depth = checked(read_double_attribute(element, "depth_door"), d.door_depth, "depth_door", true);
    thickness = checked(read_double_attribute(element, "thickness", 16), d.thickness, "thickness");
    left_section_width = checked(read_double_attribute(element, "sideleft_ext"), 0, "sideleft_ext", true);
    right_section_width = checked(read_double_attribute(element, "sideright_ext"), 0, "sideright_ext", true);
    // Colours are taken as read, with no range check.
    for (int i = 0; i < 3; ++i) body_colour[i] = to_float(read_double_attribute(element, kBodyColour[i]));
    for (int i = 0; i < 3; ++i) back_colour[i] = to_float(read_double_attribute(element, kBackColour[i]));
    if (textures) {
        if (const auto* body = element.FirstChildElement("texture")) body_texture.load_from_element(*body, *textures);
        if (const auto* back = element.FirstChildElement("texture_bg")) back_texture.load_from_element(*back, *textures);
    }
    paint_carcass_boards();
    if (const auto* system = element.FirstChildElement("door_system")) {
        std::string why;
        if (!load_door_system_xml(*system, door_system, profile_colour, why))
            log("Ошибка! Система дверей не прочитана (%s): используется стандартная\n", why.c_str());
    }

    IdMap map;
    // First of two passes: every entity is created and entered in the map by id before any is
    // loaded. That way references between elements resolve whatever their order in the file. With
    // a duplicate id, the first element wins.
    for (const auto* item = element.FirstChildElement("entity"); item; item = item->NextSiblingElement("entity")) {
        const int kind = read_int_attribute(*item, "typeid");
        const int id = read_int_attribute(*item, "id");
        if (map.count(id)) {
            log("Ошибка! Повторный идентификатор %d элемента шкафа: элемент пропущен\n", id);
            continue;
        }
        std::unique_ptr<ENTITY> e = create_entity(kind, "", false);
        if (!e) {
            log("Ошибка! Неизвестный тип элемента %d: элемент пропущен\n", kind);
            continue;
        }
        e->id = id;
        e->owner = this;
        map[id] = {e.get(), item};
        entities.push_back(std::move(e));
    }
    // The carcass needs its four walls first, in the order top, left, right, bottom.
    if (!has_carcass_order()) {
        log("Ошибка! Описание шкафа не начинается с четырех стенок корпуса: загружен корпус по умолчанию\n");
        build_default_carcass();
        notify_changed();
        return false;
    }
    // Only a carcass that passed the checks becomes the new default for later wardrobes.
    d.width = new_width;
    d.height = new_height;
    d.depth = new_depth;
    d.door_depth = door_depth;
    d.thickness = thickness;
    take_walls();

    set_size(new_width, new_height, new_depth);
    // Second pass: each element reads its own attributes, resolving ids through the map.
    for (const auto& [id, entry] : map) entry.entity->load_xml(*entry.element, map, textures);
    // The attachment graph is repaired before anything is deleted, so delete_with_subtree walks
    // consistent, acyclic children lists.
    repair_attachments();
    discard_unusable_elements();
    notify_changed();
    return true;
}

// Elements read with sizes no wardrobe can have are dropped with everything attached to them;
// walls read so are laid out again from the carcass size.
void WARDROBE::discard_unusable_elements() {
    // Walls are never deleted; if any is unusable, all four are laid out again from the carcass
    // size.
    if (!usable_element(*top_wall) || !usable_element(*left_wall) || !usable_element(*right_wall) ||
        !usable_element(*bottom_wall)) {
        log("Ошибка! Некорректные размеры стенок корпуса: стенки размещены заново\n");
        set_size(width, height, depth);
    }
    // The search restarts after every deletion because deleting a subtree can remove several
    // entries and invalidate iterators. The first four entries (the walls) are skipped.
    for (;;) {
        const auto it = std::find_if(entities.begin() + static_cast<std::ptrdiff_t>(kWallKinds.size()), entities.end(),
                                     [](const auto& e) { return !usable_element(*e); });
        if (it == entities.end()) break;
        log("Ошибка! Некорректные размеры элемента %s: элемент удален\n", (*it)->name.c_str());
        delete_with_subtree(it->get());
    }
}

// Makes the attachment graph consistent: an element is listed by an anchor exactly when it names
// that anchor on the matching side, walls hang on nothing, and no element hangs (even indirectly)
// on itself. Files written by the engine are left as they are.
void WARDROBE::repair_attachments() {
    int repairs = 0;
    // Pass 1: an anchor that is the element itself is cleared, and so is every anchor of a wall.
    for (const auto& e : entities) {
        for (int side : kSides) {
            ENTITY* anchor = e->anchors[side];
            if (anchor && (anchor == e.get() || is_wall(e.get()))) {
                e->anchors[side] = nullptr;
                ++repairs;
            }
        }
    }
    // Pass 2: a child stays listed only if it is not the anchor itself, names this anchor on the
    // opposite side, and is not already kept. For example, a child listed twice under the bottom
    // side keeps only its first entry.
    for (const auto& a : entities) {
        for (int side : kSides) {
            std::vector<ENTITY*> kept;
            for (ENTITY* child : a->children[side]) {
                const bool consistent = child != a.get() && child->anchors[opposite_side(side)] == a.get() &&
                                        std::find(kept.begin(), kept.end(), child) == kept.end();
                if (consistent)
                    kept.push_back(child);
                else
                    ++repairs;
            }
            a->children[side] = std::move(kept);
        }
    }
    // Pass 3: every remaining anchor link gets its missing back-link. After this, anchors and
    // children lists mirror each other exactly.
    for (const auto& e : entities) {
        for (int side : kSides) {
            ENTITY* anchor = e->anchors[side];
            if (!anchor) continue;
            auto& list = anchor->children[opposite_side(side)];
            if (std::find(list.begin(), list.end(), e.get()) == list.end()) {
                list.push_back(e.get());
                ++repairs;
            }
        }
    }
    // Break cycles: depth-first along the children lists, cutting every edge back into the path.
    // The path is a stack of its own (a chain in a file may be as long as the file allows).
    enum State { kNew, kOnPath, kDone };
    // One frame of the walk: the node, an index into kSides, and the next child to visit on that
    // side.
    struct Step {
        ENTITY* node;
        size_t side;
        size_t next;
    };
    std::unordered_map<const ENTITY*, State> state;
    std::vector<Step> path;
    for (const auto& e : entities) {
        // Nodes absent from `state` start as kNew through operator[].
        if (state[e.get()] != kNew) continue;
        state[e.get()] = kOnPath;
        path.push_back({e.get(), 0, 0});
        while (!path.empty()) {
            Step& step = path.back();
            if (step.side == kSides.size()) {
                state[step.node] = kDone;
                path.pop_back();
                continue;
            }
            const int side = kSides[step.side];
            auto& list = step.node->children[static_cast<size_t>(side)];
            if (step.next >= list.size()) {
                ++step.side;
                step.next = 0;
                continue;
            }
            ENTITY* child = list[step.next];
            State& child_state = state[child];
            // A child already on the path closes a cycle, so both halves of the edge are cut.
            // `next` stays put because erase shifts the following child into its place. Example: A
            // lists B and B lists A. From A the walk pushes B, and B's link back to A is cut.
            if (child_state == kOnPath) {
                child->anchors[static_cast<size_t>(opposite_side(side))] = nullptr;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(step.next));
                ++repairs;
                continue;
            }
            // `next` is advanced before the push, because push_back may reallocate and leave
            // `step` dangling.
            ++step.next;
            // Children already done are skipped: no cycle can pass through them.
            if (child_state == kNew) {
                child_state = kOnPath;
                path.push_back({child, 0, 0});  // `step` is not used after this
            }
        }
    }
    if (repairs) log("Исправлено %d некорректных связей элементов шкафа\n", repairs);
}

void WARDROBE::copy_from(WARDROBE& other) {
    // Copying onto itself would reset the source first, so it is a no-op.
    if (&other == this) return;
    reset();
    project = other.project;
    body_texture = other.body_texture;
    body_colour = other.body_colour;
    back_texture = other.back_texture;
    back_colour = other.back_colour;
    thickness = other.thickness;
    door_system = other.door_system;
    profile_colour = other.profile_colour;
    back_panel.share_from(other.back_panel);
    left_section_box.share_from(other.left_section_box);
    right_section_box.share_from(other.right_section_box);
    // The source is renumbered (hence non-const) so that its ids can key the map of copies.
    other.renumber();

    IdMap map;
    std::vector<std::pair<ENTITY*, const ENTITY*>> copies;
    // Same two-pass scheme as load_xml: create every copy with its source's id, then let each copy
    // resolve its references through the map.
    for (const auto& source : other.entities) {
        std::unique_ptr<ENTITY> e = create_entity(source->kind, "", true);
        if (!e) {
            log("Ошибка! Элемент %s не скопирован\n", source->name.c_str());
            continue;
        }
        e->id = source->id;
        e->owner = this;
        map[e->id] = {e.get(), nullptr};
        copies.emplace_back(e.get(), source.get());
        entities.push_back(std::move(e));
    }
    for (const auto& [copy, source] : copies) copy->copy_from(*source, map);

    door_depth = other.door_depth;
    left_section_width = other.left_section_width;
    right_section_width = other.right_section_width;
    if (left_section_width != 0) left_section_box.share_from(other.left_section_box);
    if (right_section_width != 0) right_section_box.share_from(other.right_section_box);
    // Without a valid carcass the copy falls back to the default carcass instead of the source's
    // size.
    if (!has_carcass_order()) {
        log("Ошибка! Копируемый шкаф не содержит стенок корпуса\n");
        build_default_carcass();
        return;
    }
    // The walls are taken before set_size so the source's size is applied to them.
    take_walls();
    set_size(other.width, other.height, other.depth);
}

}  // namespace tess
