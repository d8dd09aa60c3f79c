// Part labels: one per piece, on a grid of 63.5 x 38.1 mm labels (three by seven on A4 and Letter), each with the
// part number, name, finished size, material and a sketch of the panel with its banded edges drawn
// thick. Millimetres.
#pragma once

class CutList;
class QPainter;
class QPagedPaintDevice;

class CutListLabels final {
public:
    static constexpr double kLabelWidth = 63.5;
    static constexpr double kLabelHeight = 38.1;
    static constexpr double kPageMargin = 5;

    // Paints every label, starting new pages as needed; the number of pages painted.
    static int paint(QPainter& painter, QPagedPaintDevice& device, const CutList& list);
};
