/*
 * Lays text, table rows and images down a paged device, measuring in millimetres and converting to
 * device pixels through scale_ only when drawing. A cursor y_ moves down by each block's height.
 * Every drawing method calls room() first, which starts a new page, counts it and puts y_ back at
 * the top margin when the block would cross the bottom margin. Each method that changes the font
 * or pen restores the plain font or the black pen afterwards, so the next call starts from a known
 * state. The painter must already be active on the device.
 */
#include "print/TablePainter.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {
// The same margin on all four sides: width_ subtracts it twice, y_ starts at it, and room() keeps
// it free at the bottom.
constexpr double kMargin = 15;  // mm
}  // namespace

TablePainter::TablePainter(QPainter& painter, QPagedPaintDevice& device, const Metrics& metrics)
    : painter_(painter), device_(device), metrics_(metrics) {
    // Device pixels per millimetre, e.g. 300 dpi gives about 11.81. Only the horizontal dpi is
    // read, so both axes use the same scale.
    scale_ = device.logicalDpiX() / 25.4;
    // The printable area in millimetres. pageHeight_ is its full height, and room() subtracts the
    // bottom margin.
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    width_ = page.width() - 2 * kMargin;
    pageHeight_ = page.height();
    y_ = kMargin;
    setFont(metrics_.fontPoints, false);
}

void TablePainter::setFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
}

void TablePainter::heading(const QString& text, double points) {
    // Twice a row, e.g. 12 mm when rowHeight is 6 mm.
    const double height = metrics_.rowHeight * 2;
    setFont(points, true);
    room(height);
    painter_.drawText(rect(kMargin, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    y_ += height;
    setFont(metrics_.fontPoints, false);
}

void TablePainter::row(const QStringList& cells, const QVector<double>& widths, bool bold) {
    const double height = metrics_.rowHeight;
    setFont(metrics_.fontPoints, bold);
    room(height);
    double x = kMargin;
    // Extra cells or extra widths are ignored. x sums only the drawn columns, so the rule below
    // ends at the last drawn cell.
    for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
        // Each cell is inset 0.5 mm and made 1 mm narrower, e.g. a 40 mm column at x 15 holds text
        // from 15.5 to 54.5 mm.
        painter_.drawText(rect(x + 0.5, y_, widths[i] - 1, height), Qt::AlignLeft | Qt::AlignVCenter, cells[i]);
        x += widths[i];
    }
    painter_.drawLine(QPointF(kMargin * scale_, (y_ + height) * scale_), QPointF(x * scale_, (y_ + height) * scale_));
    y_ += height;
    setFont(metrics_.fontPoints, false);
}

void TablePainter::wrappedRow(const QStringList& cells, const QVector<double>& widths, const QVector<bool>& right,
                              bool bold, const QColor& colour, bool rule) {
    setFont(metrics_.fontPoints, bold);
    double height = metrics_.rowHeight;
    for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
        // Each cell is wrapped at its column width less 1 mm, against the full page height so
        // nothing is cut short. The pixel height is turned into millimetres and 1 mm is added,
        // e.g. three 4 mm lines give 13 mm, beating a 6 mm rowHeight.
        const QRectF bounds = painter_.boundingRect(rect(0, 0, widths[i] - 1, pageHeight_), Qt::TextWordWrap, cells[i]);
        height = std::max(height, bounds.height() / scale_ + 1);
    }
    // Every cell is measured before room(), so the whole row moves to a new page together.
    room(height);
    painter_.setPen(colour);
    double x = kMargin;
    for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
        // right.value(i) is false past the end of `right`, so cells without an entry are
        // left-aligned.
        const int align = (right.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap;
        painter_.drawText(rect(x + 0.5, y_, widths[i] - 1, height), align, cells[i]);
        x += widths[i];
    }
    painter_.setPen(QColor(160, 160, 160));
    if (rule) painter_.drawLine(QPointF(kMargin * scale_, (y_ + height) * scale_), QPointF(x * scale_, (y_ + height) * scale_));
    painter_.setPen(Qt::black);
    y_ += height;
    setFont(metrics_.fontPoints, false);
}

void TablePainter::paragraph(const QString& text, int alignment, const QColor& colour) {
    if (text.isEmpty()) return;
    const int flags = Qt::TextWordWrap | alignment;
    // The text is measured before it is placed, so room() knows its full wrapped height;
    // paragraphSpace is added below it.
    const QRectF bounds = painter_.boundingRect(rect(kMargin, 0, width_, pageHeight_), flags, text);
    const double height = bounds.height() / scale_ + metrics_.paragraphSpace;
    room(height);
    painter_.setPen(colour);
    painter_.drawText(rect(kMargin, y_, width_, height), flags, text);
    painter_.setPen(Qt::black);
    y_ += height;
}

void TablePainter::picture(const QImage& image, double maxHeight) {
    if (image.isNull()) return;
    QSizeF size(image.width(), image.height());
    // The image is scaled up or down to fit both limits, e.g. 800×600 pixels into 180 mm width and
    // 60 mm height gives 80×60 mm.
    size.scale(width_, maxHeight, Qt::KeepAspectRatio);
    room(size.height());
    const double x = kMargin + (width_ - size.width()) / 2;
    painter_.drawImage(rect(x, y_, size.width(), size.height()), image);
    y_ += size.height();
}

void TablePainter::gap() {
    gap(metrics_.rowHeight / 2);
}

void TablePainter::gap(double mm) {
    // The cursor moves without room(), so a gap past the bottom margin is handled by the next
    // block's room().
    y_ += mm;
}

void TablePainter::keep(double height) {
    room(height);
}

QRectF TablePainter::rect(double x, double y, double w, double h) const {
    // Millimetres to device pixels on both axes.
    return {x * scale_, y * scale_, w * scale_, h * scale_};
}

void TablePainter::room(double height) {
    // A block fits while its bottom stays within pageHeight_ - kMargin, e.g. a 287 mm page gives a
    // limit of 272. At y 265 a 6 mm row fits; an 8 mm one starts a new page.
    if (y_ + height <= pageHeight_ - kMargin) return;
    device_.newPage();
    ++pages_;
    y_ = kMargin;
}
