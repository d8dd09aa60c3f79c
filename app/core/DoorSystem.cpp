// The shipped systems. Their numbers are round figures of our own from the geometry of a generic
// profile: the handle 40 mm wide as seen with a 10 mm groove, a 40 mm top, an 80 mm bottom that
// houses the rollers, a 30 mm divider; the handles 2 mm shorter than the door for their end caps;
// top, bottom and dividers stop 2 mm (dividers 3 mm) short of the handle's groove; 4 mm infill
// sits in a seal 1 mm shallower than board. The wider system scales the same geometry to a 50 mm
// handle with a 12 mm groove.
#include "core/DoorSystem.h"

std::vector<DoorSystem> DoorSystem::shipped() {
    DoorSystem standard;
    standard.name = "Стандарт 40";
    DoorSystem wide;
    wide.name = "Широкий 50";
    wide.overlap = 25;
    wide.handleWidth = 50;
    wide.topHeight = 45;
    wide.bottomHeight = 90;
    wide.dividerHeight = 34;
    wide.handleCut = 2;
    wide.railCut = 80;     // 2 × (50 - 12 + 2)
    wide.dividerCut = 82;  // 2 × (50 - 12 + 3)
    wide.board = {76, 33, 78, 10};
    wide.glass = {78, 34, 79, 12};
    return {standard, wide};
}

DoorSystem::InfillSize DoorSystem::infillSize(double doorWidth, const std::vector<double>& heights, size_t index,
                                              bool glassInfill, bool halves) const {
    const Deductions& k = glassInfill ? glass : board;
    const bool first = index == 0, last = index + 1 == heights.size();
    InfillSize size;
    size.width = doorWidth - k.width;
    size.height = heights[index] - (first ? k.top : k.divider / 2) - (last ? k.bottom : k.divider / 2);
    if (halves) size.width = (size.width - k.divider) / 2;
    return size;
}
