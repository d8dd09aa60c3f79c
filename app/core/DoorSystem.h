// A system of sliding-door profiles: how far neighbouring doors overlap, the visible sizes of its
// profiles, and the deductions from a door's finished size to each profile's cut length and to
// each infill's size. Millimetres. Plain C++, so that its file's reader can be fuzzed on its own.
//
// For a door W × H divided into panels h_1..h_n from the top:
//   handle profiles (two):      H - handleCut
//   top and bottom profiles:    W - railCut
//   each horizontal divider:    W - dividerCut
//   infill width:               W - k.width
//   infill height of panel i:   h_i - (i first ? k.top : k.divider / 2) - (i last ? k.bottom : k.divider / 2)
// where k is `board` for board infill and `glass` for 4 mm mirror and glass. A panel in two
// halves holds two infills (infill width - k.divider) / 2 wide, and a vertical divider as long as
// the panel's visible opening: h_i - (i first ? topHeight : dividerHeight / 2)
//                                   - (i last ? bottomHeight : dividerHeight / 2).
#pragma once

#include <string>
#include <vector>

struct DoorSystem final {
    struct Deductions {
        double width = 0;    // from the door's width
        double top = 0;      // from the top panel's height
        double bottom = 0;   // from the bottom panel's height
        double divider = 0;  // at each divider, shared by the infills on either side
        bool operator==(const Deductions&) const = default;
    };

    std::string name;  // UTF-8
    double overlap = 20;
    double handleWidth = 40;  // visible
    double topHeight = 40;    // visible
    double bottomHeight = 80;
    double dividerHeight = 30;
    double handleCut = 2;
    double railCut = 64;
    double dividerCut = 66;
    Deductions board{60, 30, 70, 10};
    Deductions glass{62, 31, 71, 12};

    bool operator==(const DoorSystem&) const = default;

    // Board infill is this thick unless a door says otherwise; mirror and glass are 4 mm.
    static constexpr double kBoardInfillThickness = 10;
    static constexpr double kGlassThickness = 4;

    // The cut size of the infill of panel `index` (from the top) of a door `doorWidth` wide whose
    // panels are `heights` high: of each of its two pieces when the panel is in halves. `glass`:
    // 4 mm mirror or glass rather than board.
    struct InfillSize {
        double width = 0;
        double height = 0;
    };
    InfillSize infillSize(double doorWidth, const std::vector<double>& heights, size_t index, bool glass,
                          bool halves) const;

    // The two systems the program ships; the first (overlap 20) is the default.
    static std::vector<DoorSystem> shipped();
};
