// Paints a document top-down in millimetres onto a paged device, starting a new page at the
// bottom margin: headings, table rows under a rule, wrapped paragraphs and pictures, in DejaVu
// Sans. Used for the workshop's lists: the cut list, the door maker's sheet and the estimate.
#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QVector>

class QImage;
class QPagedPaintDevice;
class QPainter;

class TablePainter final {
public:
    struct Metrics {
        double rowHeight;       // mm, a table row of one line
        double fontPoints;      // the text's size
        double paragraphSpace;  // mm left below a paragraph
    };
    // Starts on the device's first page with the plain font set. The painter is active on device.
    TablePainter(QPainter& painter, QPagedPaintDevice& device, const Metrics& metrics);

    // Between the margins, mm.
    double width() const { return width_; }
    int pages() const { return pages_; }

    void setFont(double points, bool bold);
    // Bold text of the size given, two rows high; the plain font after it.
    void heading(const QString& text, double points);
    // One line a cell in columns of the widths (mm), ruled below in the pen's colour.
    void row(const QStringList& cells, const QVector<double>& widths, bool bold = false);
    // Cells wrapped in columns of the widths (mm), the row as high as its tallest cell; a cell is
    // right-aligned where `right` says so. The rule below, when drawn, is grey.
    void wrappedRow(const QStringList& cells, const QVector<double>& widths, const QVector<bool>& right,
                    bool bold = false, const QColor& colour = Qt::black, bool rule = true);
    // Text wrapped to the width; nothing for empty text.
    void paragraph(const QString& text, int alignment = Qt::AlignLeft, const QColor& colour = Qt::black);
    // The image scaled into the width and at most maxHeight (mm), centred; nothing for a null image.
    void picture(const QImage& image, double maxHeight);
    // Half a row of space, or the millimetres given.
    void gap();
    void gap(double mm);
    // Starts a new page unless height (mm) fits on this one, to keep a block together.
    void keep(double height);

private:
    QRectF rect(double x, double y, double w, double h) const;
    void room(double height);

    QPainter& painter_;
    QPagedPaintDevice& device_;
    Metrics metrics_;
    double scale_ = 1;  // device pixels per mm
    double width_ = 0;
    double pageHeight_ = 0;
    double y_ = 0;
    int pages_ = 1;
};
