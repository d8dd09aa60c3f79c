// Painting a sheet of the layout.
#include "sheetlayout/SheetDrawing.h"

#include "sheetlayout/SheetLayoutPlan.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char* text) {
    // Translated under the "SheetDrawing" context.
    return QCoreApplication::translate("SheetDrawing", text);
}

QString mm(int units) {
    // Layout units become millimetres in Russian format (decimal comma), with up to 8 significant
    // digits and no trailing zeros.
    return QLocale(QLocale::Russian).toString(SheetLayoutPlan::millimetres(units), 'g', 8);
}

QString decimal(double value, int digits) {
    return QLocale(QLocale::Russian).toString(value, 'f', digits);
}

void setTextHeight(QPainter& painter, double height, bool bold) {
    QFont font = painter.font();
    // The height is rounded to whole pixels and kept at least 1.
    font.setPixelSize(std::max(1, int(std::lround(height))));
    font.setBold(bold);
    painter.setFont(font);
}

// An arrow along the part's grain (the sheet's length, or across it when the part is turned).
void grainArrow(QPainter& painter, const QRectF& part, bool turned, double size) {
    // An unturned part gets a horizontal arrow moved down by 0.9 × size. A turned part gets a
    // vertical arrow moved right by the same amount. Both stay off the centred number.
    const QPointF centre = part.center() + QPointF(0, turned ? 0 : size * 0.9);
    // The arrow spans 0.6 of the part's side along it, but at most 2.4 × size, e.g. a 200 px wide
    // part with size 10 gives half = 12, an arrow of 24 px.
    const double half = std::min(turned ? part.height() : part.width(), size * 4) * 0.3;
    const QPointF direction = turned ? QPointF(0, 1) : QPointF(1, 0);
    const QPointF from = (turned ? part.center() + QPointF(size * 0.9, 0) : centre) - direction * half;
    const QPointF to = (turned ? part.center() + QPointF(size * 0.9, 0) : centre) + direction * half;
    painter.drawLine(from, to);
    // For these axis directions, swapping x and y gives the perpendicular for the arrowhead's
    // barbs.
    const QPointF side(direction.y(), direction.x());
    // The barbs are at most half the half-length, so short arrows keep a visible shaft.
    const double head = std::min(size * 0.4, half * 0.5);
    painter.drawLine(to, to - direction * head + side * head * 0.6);
    painter.drawLine(to, to - direction * head - side * head * 0.6);
}

}  // namespace

QString SheetDrawing::board(const MaterialSheets& group) {
    return tr("%1, %2 мм").arg(group.material, QLocale(QLocale::Russian).toString(group.thickness, 'g', 6));
}

QString SheetDrawing::figures(const MaterialSheets& group, int index) {
    const SheetPlan& sheet = group.layout.sheets[size_t(index)];
    // Only a stock index inside the request's list whose entry is an offcut is called an offcut;
    // any other index reads as a full sheet.
    const bool offcut = size_t(sheet.stock) < group.request.stock.size() && group.request.stock[size_t(sheet.stock)].offcut;
    double kept = 0;
    for (const SheetRect& r : sheet.offcuts) kept += double(r.area());
    // An area in layout units is divided by kUnitsPerMillimetre squared and by 1e6 mm² per m².
    const double toSquareMetres = 1.0 / (1e6 * SheetLayoutPlan::kUnitsPerMillimetre * SheetLayoutPlan::kUnitsPerMillimetre);
    // Kept offcuts count neither as used nor as waste.
    const double waste = (double(sheet.length) * sheet.width - double(sheet.usedArea()) - kept) * toSquareMetres;
    return tr("%1 %2 × %3 мм: деталей %4, использовано %5 %, отходы %6 м², резов %7, длина резов %8 м")
        .arg(offcut ? tr("Обрезок") : tr("Лист"), mm(sheet.length), mm(sheet.width))
        .arg(sheet.placements.size())
        .arg(decimal(sheet.use() * 100, 1), decimal(waste, 2))
        .arg(sheet.cuts.size())
        .arg(decimal(double(sheet.cutLength()) / (1000.0 * SheetLayoutPlan::kUnitsPerMillimetre), 2));
}

QString SheetDrawing::totals(const MaterialSheets& group) {
    return tr("%1: листов %2, использовано %3 %, отходы %4 м², резов %5, длина резов %6 м")
        .arg(board(group))
        .arg(group.sheets())
        .arg(decimal(group.use() * 100, 1), decimal(group.wasteSquareMetres(), 2))
        .arg(group.cuts())
        .arg(decimal(group.cutMetres(), 2));
}

void SheetDrawing::paint(QPainter& painter, const QRectF& area, const MaterialSheets& group, int index,
                         double minimumText) {
    // An index outside the sheets paints nothing.
    if (index < 0 || size_t(index) >= group.layout.sheets.size()) return;
    const SheetPlan& sheet = group.layout.sheets[size_t(index)];
    // One scale for both axes keeps proportions, with the sheet's length running horizontally.
    // E.g. area 1000×600 and sheet 2800×2070 give min(0.357, 0.290) = 0.290, so the sheet is 812
    // px wide and centred about 94 px in.
    const double scale = std::min(area.width() / sheet.length, area.height() / sheet.width);
    const QPointF origin(area.x() + (area.width() - sheet.length * scale) / 2,
                         area.y() + (area.height() - sheet.width * scale) / 2);
    auto map = [&](const SheetRect& r) {
        return QRectF(origin.x() + r.x * scale, origin.y() + r.y * scale, r.length * scale, r.width * scale);
    };
    // Saved and restored, so the caller's pen, brush, font and hints come back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Lines are a twelfth of the minimum text height, but never under 1 device unit.
    const double line = std::max(1.0, minimumText / 12);
    const QRectF whole = map({0, 0, sheet.length, sheet.width});

    painter.setPen(QPen(Qt::black, line));
    painter.setBrush(QColor(0xd8, 0xd8, 0xd8));
    painter.drawRect(whole);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0xe6, 0xc9));
    // Each offcut is filled pale green first, then hatched over with the same rectangles.
    for (const SheetRect& r : sheet.offcuts) painter.drawRect(map(r));
    painter.setBrush(QBrush(QColor(0x66, 0x99, 0x66), Qt::BDiagPattern));
    for (const SheetRect& r : sheet.offcuts) painter.drawRect(map(r));

    // The parts: number on top, size below, grain arrow under them.
    for (const SheetPlacement& p : sheet.placements) {
        const QRectF r = map(p.rect);
        painter.setPen(QPen(Qt::black, line));
        painter.setBrush(QColor(0xfa, 0xf0, 0xd7));
        painter.drawRect(r);
        const CutListPanel* panel = group.panel(p.piece);
        // The text is a quarter of the part's height or a sixth of its width, whichever is
        // smaller, but never below minimumText. A small part may therefore get text larger than it
        // holds.
        const double text = std::max(minimumText, std::min(r.height() / 4, r.width() / 6));
        setTextHeight(painter, text, true);
        const QString number = QString::number(p.piece);
        // The number sits in the rect shortened by 1.1 text heights at the bottom, and the size in
        // the rect shortened by the same at the top, one above the other.
        painter.drawText(r.adjusted(0, 0, 0, -text * 1.1), Qt::AlignCenter, number);
        setTextHeight(painter, std::max(minimumText, text * 0.7), false);
        // p.rect is in the sheet's orientation, so a turned part shows width × length to give its
        // own length first.
        const QString size = p.rotated ? QStringLiteral("%1 × %2").arg(mm(p.rect.width), mm(p.rect.length))
                                       : QStringLiteral("%1 × %2").arg(mm(p.rect.length), mm(p.rect.width));
        // The size is drawn only when it fits in 95 % of the part's width and the part is taller
        // than 2.2 text heights.
        if (QFontMetricsF(painter.font()).horizontalAdvance(size) < r.width() * 0.95 && r.height() > text * 2.2)
            painter.drawText(r.adjusted(0, text * 1.1, 0, 0), Qt::AlignCenter, size);
        // Parts without a panel or without grain get no arrow, nor do parts too small for it.
        if (panel && panel->grain && r.height() > text * 3.5 && r.width() > text * 3) {
            painter.setPen(QPen(QColor(0x80, 0x50, 0x20), line));
            grainArrow(painter, r.adjusted(0, text * 0.6, 0, text * 0.6), p.rotated, text);
        }
    }

    // Offcut sizes.
    painter.setPen(QColor(0x1b, 0x5e, 0x20));
    // Every offcut label uses minimumText.
    setTextHeight(painter, minimumText, false);
    for (const SheetRect& o : sheet.offcuts) {
        const QRectF r = map(o);
        const QString size = QStringLiteral("%1 × %2").arg(mm(o.length), mm(o.width));
        // An offcut label is drawn only when it fits both ways.
        if (QFontMetricsF(painter.font()).horizontalAdvance(size) < r.width() && r.height() > minimumText * 1.5)
            painter.drawText(r, Qt::AlignCenter, size);
    }

    // The cuts in red, numbered in the saw's order at their start.
    int order = 0;
    const double mark = minimumText * 0.9;
    setTextHeight(painter, mark * 0.75, false);
    for (const SheetCut& c : sheet.cuts) {
        // Cuts are numbered from 1 in the plan's order.
        ++order;
        const QPointF a(origin.x() + c.x1 * scale, origin.y() + c.y1 * scale);
        const QPointF b(origin.x() + c.x2 * scale, origin.y() + c.y2 * scale);
        painter.setPen(QPen(QColor(0xc6, 0x28, 0x28), line, Qt::DashLine));
        painter.drawLine(a, b);
        // The badge sits on the cut 0.6 mark from its start: to the right where alongLength()
        // holds, below otherwise.
        const QPointF at = a + (c.alongLength() ? QPointF(mark * 0.6, 0) : QPointF(0, mark * 0.6));
        const QRectF badge(at.x() - mark / 2, at.y() - mark / 2, mark, mark);
        painter.setPen(QPen(QColor(0xc6, 0x28, 0x28), line));
        painter.setBrush(Qt::white);
        // The white fill hides the dashed line beneath the number.
        painter.drawEllipse(badge);
        painter.drawText(badge, Qt::AlignCenter, QString::number(order));
    }
    painter.restore();
}
