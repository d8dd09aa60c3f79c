// The sliding doors: laid out side by side over the opening between the side walls, neighbours
// overlapping as the door system says and alternating between the front and rear rails; the
// wardrobe's door system and the panels of its doors.
#include <algorithm>

#include "base/defaults.h"
#include "base/log.h"
#include "base/text.h"
#include "model/door.h"
#include "model/door_panels.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

void WARDROBE::layout_doors(int count_a, int count_b) {
    if (!top_wall) return;
    // Negative counts, or more than kMaxDoorsPerRail on either rail, are logged and leave the
    // doors untouched. Only the sum of the two counts is used below.
    if (count_a < 0 || count_b < 0 || count_a > kMaxDoorsPerRail || count_b > kMaxDoorsPerRail) {
        log("Недопустимое число дверей (%d, %d)\n", count_a, count_b);
        return;
    }
    const int n = count_a + count_b;
    if (n == 0) {
        remove_doors();
        select(selected, true);
        notify_changed();
        return;
    }
    const double x0 = left_wall->bounds.right, x1 = right_wall->bounds.left;
    // For example, an opening from -1000 to 1000 with three doors and an overlap of 20 gives a
    // step of 666.67 and doors 686.67 wide. The doors start at -1000 and -333.33, but the third
    // would end at 1020, so advance pulls it back to 313.33 to meet x1.
    const double step = (x1 - x0) / n;
    const double door_width = step + door_system.overlap;
    double x = x0;
    auto advance = [&] {
        x += step;
        if (x + door_width > x1) x = x1 - door_width;
    };
    // Doors are placed against the top and bottom walls only.
    const SideRecord neighbours{nullptr, top_wall, nullptr, bottom_wall};

    // The list is taken once, so the deletions below do not shift the indices used on it. Existing
    // doors are reused in list order, and those past n are destroyed.
    const std::vector<ENTITY*> existing = elements_of_kind(TESS_KIND_DOOR);
    for (size_t i = 0; i < existing.size(); ++i) {
        auto* door = static_cast<DOOR*>(existing[i]);
        if (static_cast<int>(i) >= n) {
            delete_with_subtree(door);
            continue;
        }
        door->cx = door_width;
        SideRecord ignored;
        door->place(x, 0, neighbours, ignored);
        door->update(false);
        advance();
    }
    for (int i = static_cast<int>(existing.size()); i < n; ++i) {
        std::unique_ptr<ENTITY> element = create_entity(TESS_KIND_DOOR, format("Door%d", i), false);
        auto* door = static_cast<DOOR*>(element.get());
        door->thickness = defaults().door_depth * 0.5 - 10;
        door->cx = door_width;
        // New doors alternate rails by index (0, 1, 0, ...), so neighbours overlap on different
        // rails.
        door->line_no = i % 2;
        door->box.set_color(kDefaultDoorColour[0], kDefaultDoorColour[1], kDefaultDoorColour[2]);
        SideRecord anchors;
        door->place(x, 0, neighbours, anchors);
        attach(element, anchors);
        advance();
    }
    select(selected, true);
    notify_changed();
}

void WARDROBE::remove_doors() {
    // The search starts over after each deletion because delete_with_subtree changes entities.
    while (ENTITY* door = [this]() -> ENTITY* {
        for (const auto& e : entities)
            if (e->kind == TESS_KIND_DOOR) return e.get();
        return nullptr;
    }())
        delete_with_subtree(door);
}

int WARDROBE::door_index(const ENTITY* door) const {
    const std::vector<ENTITY*> doors = elements_of_kind(TESS_KIND_DOOR);
    const auto it = std::find(doors.begin(), doors.end(), door);
    return it == doors.end() ? -1 : static_cast<int>(it - doors.begin());
}

DOOR* WARDROBE::door_at(int index) const {
    const std::vector<ENTITY*> doors = elements_of_kind(TESS_KIND_DOOR);
    if (index < 0 || index >= static_cast<int>(doors.size())) return nullptr;
    return static_cast<DOOR*>(doors[static_cast<size_t>(index)]);
}

void WARDROBE::set_door_system(const DOOR_SYSTEM& system) {
    door_system = system;
    // Every door's panels are rebuilt for the new system before the doors are re-spaced.
    for (ENTITY* e : elements_of_kind(TESS_KIND_DOOR)) static_cast<DOOR*>(e)->panels_changed();
    const int n = count_of_kind(TESS_KIND_DOOR);
    if (n == 0) {
        notify_changed();
        return;
    }
    // The door count stays the same. layout_doors uses only the sum, so 60 doors give (50, 10).
    const int front = std::min(n, kMaxDoorsPerRail);
    layout_doors(front, n - front);
}

void WARDROBE::set_door_panels(DOOR& door, std::vector<DOOR_PANEL> panels) {
    // One plain board panel is the door of one material: kept as such, it is saved as it always was.
    if (panels.size() == 1 && !panels[0].halves && panels[0].infill == INFILL_BOARD) {
        const DOOR_PANEL& p = panels[0];
        if (p.texture.texture)
            texture_door(door, p.texture, p.texture_scale);
        else
            colour_door(door, colour_from_rgb(p.colour));
        door.panels.clear();
    } else {
        door.panels = std::move(panels);
    }
    door.panels_changed();
    // The selected panel is kept only while the new list still reaches it; otherwise the whole
    // door is selected.
    if (selected == &door) select_panel(selected_panel < static_cast<int>(door.panels.size()) ? selected_panel : -1);
    notify_changed();
}

void WARDROBE::set_profile_colour(int code) {
    // Unknown codes are ignored.
    if (!is_profile_colour(code)) return;
    profile_colour = code;
    for (ENTITY* e : elements_of_kind(TESS_KIND_DOOR)) static_cast<DOOR*>(e)->panels_changed();
    notify_changed();
}

}  // namespace tess
