/*
 * Paints one label per piece of every panel onto a paged device, in millimetres multiplied by a
 * device-units-per-millimetre scale. paint works out how many fixed-size labels fit across and
 * down the page, centres that grid, and fills it slot by slot, starting a new page when it is
 * full. paintLabel draws each label's dotted outline and its text at the left, and hands the right
 * third to paintSketch, which draws the panel's outline with its banded edges thicker.
 */
#include "cutlist/CutListLabels.h"
#include "core/QtTranslation.h"

#include "cutlist/CutList.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
// Up to 8 significant digits in the app's number locale, with trailing zeros dropped: 18.0 shows
// as 18.
QString mm(double value) { return QtTranslation::numberLocale().toString(value, 'g', 8); }

// The panel's outline in a box of the label, its banded edges drawn thick.
void paintSketch(QPainter& painter, const QRectF& box, const CutListPanel& panel, double scale) {
    // A zero width falls back to a square, so nothing divides by zero. A 600 × 300 panel gives
    // aspect 2, so a 20 × 30 box draws it 20 wide and 10 high, centred vertically.
    const double aspect = panel.width > 0 ? panel.length / panel.width : 1;
    double w = box.width(), h = w / aspect;
    // If fitting the width makes it too tall, fit the height instead: 300 × 600 gives aspect 0.5,
    // so h would be 40 in a 30-high box, and becomes h 30, w 15.
    if (h > box.height()) h = box.height(), w = h * aspect;
    const QRectF r(box.left(), box.top() + (box.height() - h) / 2, w, h);
    // The order Top, Left, Bottom, Right matches the Edge enum, so bands[edge] belongs to the line
    // drawn.
    const std::array<QLineF, 4> edges{QLineF(r.topLeft(), r.topRight()), QLineF(r.topLeft(), r.bottomLeft()),
                                      QLineF(r.bottomLeft(), r.bottomRight()), QLineF(r.topRight(), r.bottomRight())};
    for (size_t edge = 0; edge < edges.size(); ++edge) {
        const bool banded = panel.bands[edge] > 0;
        painter.setPen(QPen(Qt::black, (banded ? 0.8 : 0.15) * scale));
        painter.drawLine(edges[edge]);
    }
    // Back to a cosmetic pen, so later drawing does not keep the last edge's thickness.
    painter.setPen(QPen(Qt::black, 0));
}

void paintLabel(QPainter& painter, const QRectF& label, const CutListPanel& panel, double scale) {
    painter.setPen(QPen(Qt::gray, 0.1 * scale, Qt::DotLine));
    painter.drawRect(label);
    painter.setPen(QPen(Qt::black, 0));
    const double pad = 2.5 * scale;
    // The text keeps the padding and leaves the right 35% of the label to the sketch.
    const QRectF text = label.adjusted(pad, pad, -label.width() * 0.35, -pad);
    QFont font = painter.font();
    font.setPointSizeF(9);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("№ %1  %2").arg(panel.number).arg(CutList::shownName(panel.name)));
    font.setBold(false);
    font.setPointSizeF(7.5);
    painter.setFont(font);
    QStringList lines{QCoreApplication::translate("CutListLabels", "%1 × %2 × %3 мм").arg(mm(panel.length), mm(panel.width), mm(panel.thickness)),
                      CutList::shownName(panel.material)};
    if (panel.grain) lines << QCoreApplication::translate("CutListLabels", "Текстура: не поворачивать");
    // These lines share the rectangle with the heading, aligned to its bottom instead of its top.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, lines.join(QLatin1Char('\n')));
    const QRectF sketch(label.right() - label.width() * 0.33, label.top() + pad, label.width() * 0.33 - pad,
                        label.height() - 2 * pad);
    paintSketch(painter, sketch, panel, scale);
}
}  // namespace

int CutListLabels::paint(QPainter& painter, QPagedPaintDevice& device, const CutList& list) {
    // For example, 300 dpi gives about 11.81 device units per millimetre.
    const double scale = device.logicalDpiX() / 25.4;  // device units per millimetre
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    // For a 210 × 297 mm paint rect: (210 − 10) / 63.5 gives 3 columns and (297 − 10) / 38.1 gives
    // 7 rows. A page smaller than one label still gets one.
    const int columns = std::max(1, static_cast<int>((page.width() - 2 * kPageMargin) / kLabelWidth));
    const int rows = std::max(1, static_cast<int>((page.height() - 2 * kPageMargin) / kLabelHeight));
    // The grid is centred: (210 − 3 × 63.5) / 2 = 9.75 mm.
    const double left = (page.width() - columns * kLabelWidth) / 2;
    const double top = (page.height() - rows * kLabelHeight) / 2;
    painter.setFont(QFont(QStringLiteral("DejaVu Sans")));
    int slot = 0, pages = 1;
    for (const CutListPanel& panel : list.panels()) {
        for (int piece = 0; piece < panel.quantity; ++piece, ++slot) {
            // The page turns only before a label that does not fit, so no blank page trails. An
            // empty list still counts one page.
            if (slot == columns * rows) {
                device.newPage();
                ++pages;
                slot = 0;
            }
            const double x = left + (slot % columns) * kLabelWidth;
            const double y = top + (slot / columns) * kLabelHeight;
            paintLabel(painter, QRectF(x * scale, y * scale, kLabelWidth * scale, kLabelHeight * scale), panel, scale);
        }
    }
    return pages;
}
