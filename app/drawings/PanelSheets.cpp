/*
 * Lays the drilled panels out on drawing sheets and draws each one as a dimensioned outline. draw
 * picks a scale for each panel so that its outline fits the sheet's width and half of its free
 * height. It then places the cells left to right, row by row, wrapping to a new row and then to a
 * new sheet; cellSize gives the room each cell needs. drawPanel maps the panel's (u, v)
 * millimetres onto the sheet and draws the heading, banded edges, grain arrow, holes and staggered
 * ordinates. newSheet advances the shared title's sheet number before each frame.
 */
#include "drawings/PanelSheets.h"

#include "cutlist/CutListPanel.h"
#include "drawings/DrawingCanvas.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace {
// Up to three staggered rows of u numbers go under the outline, and three columns of v numbers to
// its left; the room constants below are sized for this count.
constexpr int kOrdinateRows = 3;       // rows of u numbers, columns of v numbers
constexpr double kOrdinateGap = 2.6;   // mm between neighbouring numbers in a row
constexpr double kOrdinateRowU = 9;    // mm from one row of u numbers to the next
constexpr double kOrdinateColumnV = 10;
// With three columns this is 3.5 + 3 × 10 + 8 = 41.5 mm left of the outline; kBelowRoom likewise
// gives 3.5 + 3 × 9 + 8 = 38.5 mm below it.
constexpr double kLeftRoom = 3.5 + kOrdinateRows * kOrdinateColumnV + 8;  // v numbers and the width
constexpr double kBelowRoom = 3.5 + kOrdinateRows * kOrdinateRowU + 8;    // u numbers and the length
constexpr double kAboveRoom = 10;   // above it: the heading
constexpr double kRightRoom = 8;
const QVector<int> kScales{5, 10, 15, 20, 25, 40};

// The Edge value is used as an index into the panel's four bands; zero or less means the edge is
// unbanded.
double edgeBand(const DrilledPanel& panel, CutListPanel::Edge edge) { return panel.bands[static_cast<size_t>(edge)]; }

// Distinct values, sorted.
QVector<double> distinct(QVector<double> values) {
    std::sort(values.begin(), values.end());
    // A value within 0.01 mm of the last kept one is merged into it, so 32.0 and 32.004 give one
    // ordinate; std::unique only compares neighbours, hence the sort first.
    values.erase(std::unique(values.begin(), values.end(), [](double a, double b) { return qAbs(a - b) < 0.01; }),
                 values.end());
    return values;
}
}  // namespace

PanelSheets::PanelSheets(DrawingCanvas& canvas, QPdfWriter& pdf, QSizeF sheet, DrawingsPdf::Title title)
    : canvas_(canvas), pdf_(pdf), sheet_(sheet), title_(std::move(title)) {}

QSizeF PanelSheets::cellSize(const DrilledPanel& panel, int scale) {
    // Example: a 2000 × 600 panel at 1:20 takes 100 + 41.5 + 8 = 149.5 mm by 30 + 38.5 + 10 = 78.5
    // mm.
    return {panel.length / scale + kLeftRoom + kRightRoom, panel.width / scale + kBelowRoom + kAboveRoom};
}

void PanelSheets::newSheet() {
    // A fresh page is opened on every call, including the first, so these sheets follow whatever
    // the writer already holds.
    pdf_.newPage();
    ++title_.sheet;
    title_.drawing = QCoreApplication::translate("PanelSheets", "Детали");
    // Each panel is drawn at its own scale, so the title block gets 0 in place of a sheet-wide
    // scale.
    title_.scale = 0;
    DrawingsPdf::frame(canvas_, sheet_, title_);
}

void PanelSheets::draw(const QVector<DrilledPanel>& panels) {
    const double m = DrawingsPdf::kMargin + 4;
    const QSizeF room(sheet_.width() - 2 * m, sheet_.height() - 2 * m - DrawingsPdf::kTitleBlock.height());
    newSheet();
    double x = m, y = m, rowHeight = 0;
    for (const DrilledPanel& panel : panels) {
        // The outline is fitted into the full free width but only half the free height, less the
        // room kept around it for numbers and heading.
        const int scale = DrawingsPdf::fittingScale(QSizeF(panel.length, panel.width),
                                                    QSizeF(room.width(), room.height() / 2) - QSizeF(kLeftRoom + kRightRoom, kBelowRoom + kAboveRoom),
                                                    kScales);
        const QSizeF cell = cellSize(panel, scale);
        // A cell that would cross the right edge starts a new row, placed below the tallest cell
        // of the current row.
        if (x + cell.width() > m + room.width()) {
            x = m;
            y += rowHeight;
            rowHeight = 0;
        }
        // A cell that would run into the title block moves to a fresh sheet, at its top left.
        if (y + cell.height() > m + room.height()) {
            newSheet();
            x = m;
            y = m;
            rowHeight = 0;
        }
        drawPanel(panel, QPointF(x + kLeftRoom, y + kAboveRoom), scale);
        x += cell.width();
        rowHeight = std::max(rowHeight, cell.height());
    }
}

void PanelSheets::drawPanel(const DrilledPanel& panel, QPointF corner, int scale) {
    DrawingCanvas& c = canvas_;
    c.setScale(scale);
    const double l = panel.length / scale, w = panel.width / scale;
    // The panel's (u, v) on the sheet: u to the right, v upwards from the lower left corner.
    auto at = [&](double u, double v) { return QPointF(corner.x() + u / scale, corner.y() + w - v / scale); };
    c.text(corner + QPointF(0, -2), QStringLiteral("%1 %2").arg(panel.label(), panel.name), 3, Qt::AlignLeft | Qt::AlignBottom, 0, true);
    c.text(corner + QPointF(0, -6.5),
           QCoreApplication::translate("PanelSheets", "%1, %2 мм, М 1:%3").arg(panel.material, DrawingCanvas::number(panel.thickness)).arg(scale), 2.2,
           Qt::AlignLeft | Qt::AlignBottom);
    c.rect(QRectF(corner, QSizeF(l, w)), DrawingCanvas::Pen::Normal);
    // Banded edges thick, with the band's thickness beside them.
    const QPointF ends[4][2] = {{at(0, panel.width), at(panel.length, panel.width)},
                                {at(0, 0), at(0, panel.width)},
                                {at(0, 0), at(panel.length, 0)},
                                {at(panel.length, 0), at(panel.length, panel.width)}};
    for (const CutListPanel::Edge edge : {CutListPanel::Top, CutListPanel::Left, CutListPanel::Bottom, CutListPanel::Right}) {
        const double band = edgeBand(panel, edge);
        if (band <= 0) continue;
        c.line(ends[edge][0], ends[edge][1], DrawingCanvas::Pen::Thick);
        const QPointF mid = (ends[edge][0] + ends[edge][1]) / 2;
        const QString label = QCoreApplication::translate("PanelSheets", "кромка %1").arg(DrawingCanvas::number(band));
        if (edge == CutListPanel::Top) c.text(mid + QPointF(0, 1), label, 2, Qt::AlignHCenter | Qt::AlignTop);
        else if (edge == CutListPanel::Bottom) c.text(mid - QPointF(0, 1), label, 2, Qt::AlignHCenter | Qt::AlignBottom);
        else c.text(mid + QPointF(edge == CutListPanel::Left ? 1 : -1, 0), label, 2, Qt::AlignHCenter | Qt::AlignBottom, 90);
    }
    if (panel.grain) {
        const QPointF mid = at(panel.length / 2, panel.width / 2);
        // Half the arrow's run is at most 15 mm, or a quarter of the drawn length on short panels;
        // the arrow rises 6 mm from left to right.
        const double half = std::min(15.0, l / 4);
        c.arrow(mid - QPointF(half, -3), mid + QPointF(half, 3));
        c.text(mid + QPointF(0, 4), QCoreApplication::translate("PanelSheets", "волокна"), 2, Qt::AlignHCenter | Qt::AlignTop);
    }
    c.text(at(0, 0) + QPointF(-0.8, 0.8), QStringLiteral("0"), 2, Qt::AlignRight | Qt::AlignTop);
    // Holes: face A solid, face B dashed; edge holes as their bore into the board.
    QVector<double> us, vs;
    for (const DrillHole& h : panel.holes) {
        const QPointF p = at(h.u, h.v);
        // The radius is at least 0.5 mm so that small holes stay visible: a 5 mm hole at 1:20
        // would otherwise be 0.125 mm.
        const double r = std::max(0.5, h.diameter / 2 / scale);
        switch (h.side) {
        case DrillHole::FaceA: c.circle(p, r, DrawingCanvas::Pen::Normal); break;
        case DrillHole::FaceB: c.circle(p, r, DrawingCanvas::Pen::Hidden); break;
        // An edge hole is drawn as a thick line from the edge into the board, as long as its
        // depth; the top edge's bore runs down the sheet.
        case DrillHole::EdgeTop: c.line(p, p + QPointF(0, h.depth / scale), DrawingCanvas::Pen::Thick); break;
        case DrillHole::EdgeBottom: c.line(p, p - QPointF(0, h.depth / scale), DrawingCanvas::Pen::Thick); break;
        case DrillHole::EdgeLeft: c.line(p, p + QPointF(h.depth / scale, 0), DrawingCanvas::Pen::Thick); break;
        case DrillHole::EdgeRight: c.line(p, p - QPointF(h.depth / scale, 0), DrawingCanvas::Pen::Thick); break;
        }
        // An edge hole lies on its edge, so only the coordinate along that edge is written: top
        // and bottom holes give u only, left and right holes give v only.
        if (h.side != DrillHole::EdgeLeft && h.side != DrillHole::EdgeRight) us << h.u;
        if (h.side != DrillHole::EdgeTop && h.side != DrillHole::EdgeBottom) vs << h.v;
    }
    // Ordinates from the reference corner: u under the outline, v left of it. A number too close to
    // the one before it in its row goes to the next row, so that every coordinate is written.
    const double below = corner.y() + w;
    double lastU[kOrdinateRows];
    std::fill(std::begin(lastU), std::end(lastU), -1e9);
    for (const double u : distinct(us)) {
        const double x = corner.x() + u / scale;
        int row = 0;
        while (row + 1 < kOrdinateRows && x - lastU[row] < kOrdinateGap) ++row;
        const double y = below + 3.5 + row * kOrdinateRowU;
        c.line({x, below + 0.8}, {x, y - 0.5}, DrawingCanvas::Pen::Thin);
        c.text({x + 0.9, y}, DrawingCanvas::number(u), 2, Qt::AlignRight | Qt::AlignBottom, 90);
        lastU[row] = x;
    }
    double lastV[kOrdinateRows];
    // v rises up the sheet, so y only falls and the gap is lastV minus y; starting at 1e9 leaves
    // the first column free.
    std::fill(std::begin(lastV), std::end(lastV), 1e9);
    for (const double v : distinct(vs)) {
        const double y = corner.y() + w - v / scale;
        int column = 0;
        while (column + 1 < kOrdinateRows && lastV[column] - y < kOrdinateGap) ++column;
        const double x = corner.x() - 3.5 - column * kOrdinateColumnV;
        c.line({corner.x() - 0.8, y}, {x + 0.5, y}, DrawingCanvas::Pen::Thin);
        c.text({x, y}, DrawingCanvas::number(v), 2, Qt::AlignRight | Qt::AlignVCenter);
        lastV[column] = y;
    }
    // The overall length sits 32.5 mm below the outline, beyond the u rows; the width sits 35.5 mm
    // to its left, beyond the v columns.
    c.dimensionH(corner.x(), corner.x() + l, below + kBelowRoom - 6, below);
    c.dimensionV(corner.y() + w, corner.y(), corner.x() - kLeftRoom + 6, corner.x());
}
