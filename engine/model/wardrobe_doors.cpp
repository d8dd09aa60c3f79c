// The sliding doors: laid out side by side over the opening between the side walls, neighbours
// overlapping by 20 mm and alternating between the front and rear rails.
#include "base/defaults.h"
#include "base/log.h"
#include "base/text.h"
#include "model/door.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

namespace {
constexpr double kDoorOverlap = 20;
}

void WARDROBE::layout_doors(int count_a, int count_b) {
    if (!top_wall) return;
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
    const double step = (x1 - x0) / n;
    const double door_width = step + kDoorOverlap;
    double x = x0;
    auto advance = [&] {
        x += step;
        if (x + door_width > x1) x = x1 - door_width;
    };
    const SideRecord neighbours{nullptr, top_wall, nullptr, bottom_wall};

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
    while (ENTITY* door = [this]() -> ENTITY* {
        for (const auto& e : entities)
            if (e->kind == TESS_KIND_DOOR) return e.get();
        return nullptr;
    }())
        delete_with_subtree(door);
}

}  // namespace tess
