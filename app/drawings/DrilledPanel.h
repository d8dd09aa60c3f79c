// A board of the wardrobe with the holes to drill in it. The panel's frame: u along its length,
// v across it, millimetres, the reference corner (0, 0) at:
//   horizontal boards (walls, shelves): the left end of the rear edge, face A the upper face;
//   vertical boards (side walls, partitions): the lower end of the rear edge, face A the one
//     towards +x (the right);
//   boards in the front plane (back panels, section boards): the lower left corner seen from the
//     front, face A the front face.
// v = width is the front edge of horizontal and vertical boards (CutListPanel's Top edge).
#pragma once

#include "drawings/DrillHole.h"
#include "tessarine.h"

#include <QString>
#include <QVector>

#include <array>

struct DrilledPanel final {
    int partIndex = -1;  // the part's index among the engine's parts
    int number = 0;      // the cut list row of the panel
    int copy = 1;        // which of the row's panels (1, 2, ...)
    tess_part part{};
    QString name;
    QString material;
    bool grain = false;
    double length = 0;  // along u
    double width = 0;   // along v
    double thickness = 0;
    std::array<double, 4> bands{};  // by CutListPanel::Edge
    QVector<DrillHole> holes;

    // "3.1": the row number and the copy.
    QString label() const { return QStringLiteral("%1.%2").arg(number).arg(copy); }
};
