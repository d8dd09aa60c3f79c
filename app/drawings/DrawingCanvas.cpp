/*
 * Maps page millimetres to device dots through scale_, which is dots per inch over 25.4. Every
 * drawing call multiplies millimetres by that factor through px(). Pens are chosen by weight in
 * use(). Text is sized from a height in millimetres, measured with the device's font metrics, and
 * turned about its anchor point. The dimension helpers combine line, text and textWidth, and
 * drawingScale_ turns page distances into the lengths they print.
 */
#include "drawings/DrawingCanvas.h"

#include <QFontMetricsF>
#include <QLocale>

#include <cmath>

namespace {
// A tick's half-length along each axis, so a tick is a 45° stroke running kTick each way from the
// dimension line's end.
constexpr double kTick = 1.2;       // mm, half the length of a dimension tick
constexpr double kOvershoot = 1.5;  // extension lines past the dimension line
// About 2.835 points per millimetre.
constexpr double kPointsPerMm = 72 / 25.4;
}  // namespace

// For example, 600 dpi gives about 23.62 dots per millimetre.
DrawingCanvas::DrawingCanvas(QPainter& painter, double dotsPerInch) : painter_(painter), scale_(dotsPerInch / 25.4) {}

QString DrawingCanvas::number(double mm) {
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    return russian.toString(std::round(mm * 100) / 100, 'g', 8);
}

// Line widths in millimetres: 0.7 for Thick, 0.35 for Normal, and 0.18 for Thin and for Hidden,
// which is also dashed. Flat caps stop each stroke at its end points.
void DrawingCanvas::use(Pen pen) {
    const double width = pen == Pen::Thick ? 0.7 : pen == Pen::Normal ? 0.35 : 0.18;
    QPen p(Qt::black, width * scale_);
    if (pen == Pen::Hidden) p.setStyle(Qt::DashLine);
    p.setCapStyle(Qt::FlatCap);
    painter_.setPen(p);
}

void DrawingCanvas::line(QPointF from, QPointF to, Pen pen) {
    use(pen);
    painter_.drawLine(px(from), px(to));
}

void DrawingCanvas::rect(const QRectF& r, Pen pen, const QColor& fill) {
    use(pen);
    // A transparent fill means no brush at all; the brush is cleared afterwards so later shapes
    // are not filled.
    painter_.setBrush(fill == Qt::transparent ? QBrush(Qt::NoBrush) : QBrush(fill));
    painter_.drawRect(QRectF(px(r.topLeft()), px(r.bottomRight())));
    painter_.setBrush(Qt::NoBrush);
}

void DrawingCanvas::circle(QPointF centre, double radius, Pen pen) {
    use(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(px(centre), radius * scale_, radius * scale_);
}

double DrawingCanvas::textWidth(const QString& text, double height) const {
    QFont font = painter_.font();
    // Uses the same size formula as text(), e.g. 2.5 mm gives about 9.92 pt; the width is returned
    // in millimetres.
    font.setPointSizeF(height * kPointsPerMm * 1.4);
    return QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / scale_;
}

void DrawingCanvas::text(QPointF at, const QString& text, double height, int align, double degrees, bool bold) {
    QFont font = painter_.font();
    // The font's size is its em; capitals take about 0.7 of it.
    font.setPointSizeF(height * kPointsPerMm * 1.4);
    font.setBold(bold);
    painter_.setFont(font);
    // Text is always drawn with a solid black pen, whatever line pen was set before.
    painter_.setPen(Qt::black);
    // The translate and rotate stay between save() and restore(), but the font set above stays on
    // the painter.
    painter_.save();
    painter_.translate(px(at));
    // The angle is negated because Qt rotates clockwise on a page whose y axis points down, while
    // degrees count anticlockwise.
    painter_.rotate(-degrees);
    const QFontMetricsF metrics(font, painter_.device());
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    // The text box is centred on the point by default; each alignment flag moves one edge of the
    // box onto the point.
    double x = -w / 2, y = -h / 2;
    if (align & Qt::AlignLeft) x = 0;
    if (align & Qt::AlignRight) x = -w;
    if (align & Qt::AlignTop) y = 0;
    if (align & Qt::AlignBottom) y = -h;
    painter_.drawText(QRectF(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter_.restore();
}

// dir tells which side of the object edge the dimension line lies on. Extension lines start 0.8 mm
// off the edge and run kOvershoot past the line, e.g. with from = 50 and y = 40, dir is −1 and
// they run from 49.2 to 38.5.
void DrawingCanvas::dimensionH(double x1, double x2, double y, double from, const QString& label) {
    const double dir = y < from ? -1 : 1;
    line({x1, from + dir * 0.8}, {x1, y + dir * kOvershoot}, Pen::Thin);
    line({x2, from + dir * 0.8}, {x2, y + dir * kOvershoot}, Pen::Thin);
    line({x1 - kOvershoot, y}, {x2 + kOvershoot, y}, Pen::Thin);
    for (const double x : {x1, x2}) line({x - kTick, y + kTick}, {x + kTick, y - kTick}, Pen::Normal);
    // Without a label, the span is written times the drawing scale, e.g. 40 mm on the page at
    // scale 10 writes "400".
    const QString t = label.isEmpty() ? number(qAbs(x2 - x1) * drawingScale_) : label;
    const double room = qAbs(x2 - x1);
    const double mid = (x1 + x2) / 2;
    // A number wider than its span goes beside the right tick.
    if (textWidth(t) + 1 > room) text({qMax(x1, x2) + 1.5, y - 0.6}, t, kTextHeight, Qt::AlignLeft | Qt::AlignBottom);
    else text({mid, y - 0.6}, t, kTextHeight, Qt::AlignHCenter | Qt::AlignBottom);
}

// Mirrors dimensionH along x; a number that fits is turned 90° and set just left of the line,
// centred on the span.
void DrawingCanvas::dimensionV(double y1, double y2, double x, double from, const QString& label) {
    const double dir = x < from ? -1 : 1;
    line({from + dir * 0.8, y1}, {x + dir * kOvershoot, y1}, Pen::Thin);
    line({from + dir * 0.8, y2}, {x + dir * kOvershoot, y2}, Pen::Thin);
    line({x, y1 - kOvershoot}, {x, y2 + kOvershoot}, Pen::Thin);
    for (const double y : {y1, y2}) line({x - kTick, y + kTick}, {x + kTick, y - kTick}, Pen::Normal);
    const QString t = label.isEmpty() ? number(qAbs(y2 - y1) * drawingScale_) : label;
    const double room = qAbs(y2 - y1);
    const double mid = (y1 + y2) / 2;
    // A number longer than its span stands upright beside the line.
    if (textWidth(t) + 1 > room) text({x + 1, mid}, t, kTextHeight, Qt::AlignLeft | Qt::AlignVCenter);
    else text({x - 0.6, mid}, t, kTextHeight, Qt::AlignHCenter | Qt::AlignBottom, 90);
}

// Draws the shaft and then two head strokes, each 3 mm back along the shaft and 1.2 mm to either
// side; a zero-length arrow gets no head.
void DrawingCanvas::arrow(QPointF from, QPointF to) {
    line(from, to, Pen::Normal);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0) return;
    const QPointF u = d / length, n(-u.y(), u.x());
    line(to, to - u * 3 + n * 1.2, Pen::Normal);
    line(to, to - u * 3 - n * 1.2, Pen::Normal);
}
