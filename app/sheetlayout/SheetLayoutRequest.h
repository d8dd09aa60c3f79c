// What the sheet optimiser is asked to cut: the pieces, the stock to cut them from and the saw's
// rules. Plain C++ so the benchmark and the tests need no Qt. Lengths are whole units of the
// caller's choosing (the application uses tenths of a millimetre); x runs along a sheet's length,
// y across it, and the grain of a sheet runs along x.
#pragma once

#include <vector>

struct SheetPiece final {
    int id = 0;        // the caller's number, handed back in the placements
    int length = 0;    // along the grain
    int width = 0;
    int quantity = 1;
    bool mayRotate = false;  // a plain piece may be turned 90°; a textured one keeps its grain
};

struct SheetStock final {
    int length = 0;
    int width = 0;
    int count = -1;       // how many there are; -1 without limit
    bool offcut = false;  // a leftover of earlier work
};

struct SheetLayoutRequest final {
    enum class FirstCut { AlongLength, Across };

    std::vector<SheetPiece> pieces;
    std::vector<SheetStock> stock;  // tried in this order when a sheet is opened
    int kerf = 0;
    int trim = 0;               // cut off every edge of a sheet before use
    int stages = 3;             // the most successive cut directions; 0 without limit
    FirstCut firstCut = FirstCut::AlongLength;
    int minOffcutLength = 0;    // a leftover at least this big (either way round) is an offcut
    int minOffcutWidth = 0;
    int searchBudget = 3000;    // layouts decoded by the search at most; 0 only the greedy start
    double timeLimitSeconds = 0;  // a safety stop; 0 none. Within the budget the result is deterministic
};
