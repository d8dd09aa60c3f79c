// Which edges of a panel get an edge band and how thick it is. Boards of the carcass and the
// shelves are banded on their visible front edge (2 mm by default) and on their rear edge (0.4 mm);
// a drawer's front all round with the front band; their ends, the back panels, the doors and the
// boards of the drawer boxes are not banded. Millimetres.
#pragma once

#include "cutlist/CutListPanel.h"

#include <QString>

class EdgeBanding final {
public:
    static constexpr double kDefaultFront = 2.0;
    static constexpr double kDefaultRear = 0.4;

    double front = kDefaultFront;
    double rear = kDefaultRear;

    // Sets the bands of a panel of the engine's kind code.
    void apply(CutListPanel& panel) const;
    // A drawer's front: the front band on all four edges.
    void applyAround(CutListPanel& panel) const;
    // The rule in words, for the dialog's footnote and the printed list.
    QString describe() const;
    // Whether the kind is a board of the carcass or a shelf (banded at all).
    static bool isBandedKind(int kind);
};
