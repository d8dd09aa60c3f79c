// Paints a technical drawing on a page in millimetres from the page's top left corner: lines of
// three weights, rectangles, circles, text and dimension lines with their extension lines and
// ticks. Everything is vector: lines and text, never a picture.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

class DrawingCanvas final {
public:
    enum class Pen { Thin, Normal, Thick, Hidden };
    static constexpr double kTextHeight = 2.5;  // mm, the dimension numbers

    DrawingCanvas(QPainter& painter, double dotsPerInch);

    void line(QPointF from, QPointF to, Pen pen = Pen::Normal);
    void rect(const QRectF& r, Pen pen = Pen::Normal, const QColor& fill = Qt::transparent);
    void circle(QPointF centre, double radius, Pen pen = Pen::Thin);
    // Text of height mm, aligned to the point (Qt::Align* flags about it), turned by degrees
    // anticlockwise.
    void text(QPointF at, const QString& text, double height = kTextHeight, int align = Qt::AlignCenter,
              double degrees = 0, bool bold = false);
    double textWidth(const QString& text, double height = kTextHeight) const;
    // The drawing's scale (its denominator): a dimension without text writes its length times it.
    void setScale(double scale) { drawingScale_ = scale; }

    // A horizontal dimension from x1 to x2 with its line at y; the extension lines run from `from`
    // (the object's edge) to it. Without text, the distance itself.
    void dimensionH(double x1, double x2, double y, double from, const QString& label = {});
    // A vertical one from y1 to y2 (page y, downwards) with its line at x.
    void dimensionV(double y1, double y2, double x, double from, const QString& label = {});
    // An arrow from `from` to `to`.
    void arrow(QPointF from, QPointF to);

    // A length in millimetres as the drawings write it: Russian decimals, to a hundredth.
    static QString number(double mm);

private:
    QPointF px(QPointF mm) const { return mm * scale_; }
    void use(Pen pen);

    QPainter& painter_;
    double scale_;  // device dots per millimetre
    double drawingScale_ = 1;
};
