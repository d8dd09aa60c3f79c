// One hole of a drilled panel, in the panel's own frame: millimetres from its reference corner.
#pragma once

#include <QString>

struct DrillHole final {
    // Where the drill enters: one of the two faces, or one of the four edges named as in
    // CutListPanel (Top the front edge at v = width, Bottom the rear at v = 0, Left the end at
    // u = 0, Right the end at u = length).
    enum Side { FaceA = 0, FaceB = 1, EdgeTop = 2, EdgeLeft = 3, EdgeBottom = 4, EdgeRight = 5 };

    Side side = FaceA;
    double u = 0;  // along the panel's length; for an edge hole, on that edge
    double v = 0;  // across it; for a hole in the Left or Right edge, along that edge
    double diameter = 0;
    double depth = 0;
    QString purpose;  // what the hole is for, in Russian ("конфирмат", "полкодержатель", ...)

    bool inFace() const { return side == FaceA || side == FaceB; }
    // The DXF layer: DRILL_V_<d>_<depth> for a face hole (with _B for the other face),
    // DRILL_H_<d>_<depth> for an edge hole; numbers without trailing zeros.
    QString layer() const;
};
