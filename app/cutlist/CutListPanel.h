// One row of the cut list: a distinct panel with its finished size (length along the grain),
// quantity, material and the edge band on each of its four edges. Millimetres.
#pragma once

#include <QString>

#include <array>

struct CutListPanel final {
    // The edges of the panel drawn with its length across: top and bottom are the long edges (for
    // boards of the carcass and the shelves the top one is the front edge), left and right the ends.
    enum Edge { Top = 0, Left = 1, Bottom = 2, Right = 3 };

    int number = 0;
    int kind = 0;  // the engine's kind code of the part
    QString name;
    double length = 0;
    double width = 0;
    double thickness = 0;
    int quantity = 1;
    QString material;
    bool grain = false;  // textured: may not be turned on the saw
    std::array<double, 4> bands{};  // band thickness per Edge; 0 unbanded

    // The size to cut: the finished size less the bands on its edges.
    double cutLength() const { return length - bands[Left] - bands[Right]; }
    double cutWidth() const { return width - bands[Top] - bands[Bottom]; }
    // Whether another row is the same panel (all but number and quantity).
    bool sameAs(const CutListPanel& other) const {
        return kind == other.kind && name == other.name && length == other.length && width == other.width &&
               thickness == other.thickness && material == other.material && grain == other.grain &&
               bands == other.bands;
    }
};
