// The wardrobe: an opening 2368 × 2168 with three doors on the shipped "Стандарт 40":
// door 1 in three equal panels (mirror, board, mirror), door 2 one frosted glass panel, door 3 in
// two panels 1:2, the upper one a board in two halves.
#pragma once

#include "doorsheet/DoorSheet.h"

inline DoorWardrobe handWorkedDoors() {
    DoorWardrobe w;
    w.openingWidth = 2368;
    w.openingHeight = 2168;
    w.system = DoorSystem::shipped()[0];
    w.doors = DoorSheet::evenDoors(w.openingWidth, w.openingHeight, 3, w.system);
    auto panel = [](double height, int infill, int tint, const char* material, bool textured, bool halves = false) {
        DoorPanelSpec p;
        p.height = height;
        p.infill = infill;
        p.tint = tint;
        p.material = QString::fromUtf8(material);
        p.textured = textured;
        p.halves = halves;
        return p;
    };
    const double h = w.doors[0].height;
    w.doors[0].panels = {panel(h / 3, DoorPanelSpec::Mirror, 0, "", false),
                         panel(h / 3, DoorPanelSpec::Board, 0, "дуб, светлый", true),
                         panel(h / 3, DoorPanelSpec::Mirror, 0, "", false)};
    w.doors[1].panels = {panel(h, DoorPanelSpec::Glass, 1, "", false)};
    w.doors[2].panels = {panel(h / 3, DoorPanelSpec::Board, 0, "цвет #FFFFFF", false, true),
                         panel(h * 2 / 3, DoorPanelSpec::Board, 0, "цвет #FFFFFF", false)};
    return w;
}
