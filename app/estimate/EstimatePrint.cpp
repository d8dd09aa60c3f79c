#include "estimate/EstimatePrint.h"

#include "core/SafeSaveFile.h"
#include "estimate/Estimate.h"
#include "estimate/Money.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

constexpr double kMargin = 15;    // mm
constexpr double kRowHeight = 4.6;  // mm
constexpr double kFontPoints = 9;
constexpr double kPictureHeight = 58;  // mm at most
const QColor kMissingColour(200, 0, 0);

QString percentText(qint64 hundredths) {
    return Money::formatHundredths(hundredths, true).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Paints rows top-down in millimetres, starting a new page at the bottom margin.
class QuotePainter final {
public:
    QuotePainter(QPainter& painter, QPagedPaintDevice& device) : painter_(painter), device_(device) {
        scale_ = device.logicalDpiX() / 25.4;
        const QSizeF page = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
        width_ = page.width() - 2 * kMargin;
        height_ = page.height();
        y_ = kMargin;
        setFont(kFontPoints, false);
    }

    double width() const { return width_; }
    int pages() const { return pages_; }

    void setFont(double points, bool bold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
    }

    // Text wrapped to the width, flags for its alignment.
    void paragraph(const QString& text, int alignment = Qt::AlignLeft, const QColor& colour = Qt::black) {
        if (text.isEmpty()) return;
        const int flags = Qt::TextWordWrap | alignment;
        const QRectF bounds = painter_.boundingRect(rect(kMargin, 0, width_, height_), flags, text);
        const double height = bounds.height() / scale_ + 0.5;
        room(height);
        painter_.setPen(colour);
        painter_.drawText(rect(kMargin, y_, width_, height), flags, text);
        painter_.setPen(Qt::black);
        y_ += height;
    }

    // Cells in columns of the widths (mm); right-aligned where right is set.
    void row(const QStringList& cells, const QVector<double>& widths, const QVector<bool>& right, bool bold = false,
             const QColor& colour = Qt::black, bool line = true) {
        QFont font = painter_.font();
        font.setBold(bold);
        painter_.setFont(font);
        double height = kRowHeight;
        for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
            const QRectF bounds = painter_.boundingRect(rect(0, 0, widths[i] - 1, height_), Qt::TextWordWrap, cells[i]);
            height = std::max(height, bounds.height() / scale_ + 1);
        }
        room(height);
        painter_.setPen(colour);
        double x = kMargin;
        for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
            const int align = (right.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap;
            painter_.drawText(rect(x + 0.5, y_, widths[i] - 1, height), align, cells[i]);
            x += widths[i];
        }
        painter_.setPen(QColor(160, 160, 160));
        if (line) painter_.drawLine(QPointF(kMargin * scale_, (y_ + height) * scale_), QPointF(x * scale_, (y_ + height) * scale_));
        painter_.setPen(Qt::black);
        y_ += height;
        font.setBold(false);
        painter_.setFont(font);
    }

    // The picture scaled into the width and at most maxHeight, centred.
    void picture(const QImage& image, double maxHeight) {
        if (image.isNull()) return;
        QSizeF size(image.width(), image.height());
        size.scale(width_, maxHeight, Qt::KeepAspectRatio);
        room(size.height());
        const double x = kMargin + (width_ - size.width()) / 2;
        painter_.drawImage(rect(x, y_, size.width(), size.height()), image);
        y_ += size.height();
    }

    void gap(double mm = kRowHeight / 2) { y_ += mm; }
    // Starts a new page unless height fits on this one, to keep a block together.
    void keep(double height) { room(height); }

private:
    QRectF rect(double x, double y, double w, double h) const { return {x * scale_, y * scale_, w * scale_, h * scale_}; }
    void room(double height) {
        if (y_ + height <= height_ - kMargin) return;
        device_.newPage();
        ++pages_;
        y_ = kMargin;
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    double scale_ = 1;
    double width_ = 0, height_ = 0;
    double y_ = 0;
    int pages_ = 1;
};

void paintHead(QuotePainter& out, const Estimate& estimate, const EstimatePrint::Details& d, EstimatePrint::Copy copy) {
    const bool customer = copy == EstimatePrint::Copy::Customer;
    if (!d.company.isEmpty()) {
        out.setFont(14, true);
        out.paragraph(d.company);
        out.setFont(kFontPoints, false);
    }
    out.paragraph(d.contacts);
    out.paragraph(QLocale(QLocale::Russian).toString(d.date, QStringLiteral("dd.MM.yyyy")), Qt::AlignRight);
    out.gap();
    out.setFont(13, true);
    QString title = customer ? QCoreApplication::translate("EstimatePrint", "Смета на шкаф-купе") : QCoreApplication::translate("EstimatePrint", "Смета для цеха: количества");
    if (!d.customer.order.isEmpty()) title += QCoreApplication::translate("EstimatePrint", ", заказ № %1").arg(d.customer.order);
    out.paragraph(title);
    out.setFont(kFontPoints, false);
    QStringList who;
    if (!d.customer.name.isEmpty()) who << QCoreApplication::translate("EstimatePrint", "Заказчик: %1").arg(d.customer.name);
    if (!d.customer.phone.isEmpty()) who << QCoreApplication::translate("EstimatePrint", "телефон: %1").arg(d.customer.phone);
    out.paragraph(who.join(QStringLiteral(", ")));
    out.paragraph(d.customer.note);
    if (!d.projectName.isEmpty()) out.paragraph(QCoreApplication::translate("EstimatePrint", "Проект: %1").arg(QFileInfo(d.projectName).fileName()));
    out.gap();
    out.picture(d.picture, kPictureHeight);
    out.paragraph(d.dimensions.isEmpty() ? QString() : QCoreApplication::translate("EstimatePrint", "Размеры: %1").arg(d.dimensions), Qt::AlignHCenter);
    out.gap();
    Q_UNUSED(estimate);
}

void paintLines(QuotePainter& out, const Estimate& estimate, EstimatePrint::Copy copy) {
    const bool prices = copy == EstimatePrint::Copy::Customer;
    const double w = out.width();
    const QVector<double> widths = prices ? QVector<double>{8, w - 8 - 22 - 14 - 26 - 28, 22, 14, 26, 28}
                                          : QVector<double>{8, w - 8 - 30 - 20, 30, 20};
    const QVector<bool> right = prices ? QVector<bool>{false, false, true, false, true, true}
                                       : QVector<bool>{false, false, true, false};
    const QString currency = estimate.currency();
    QStringList heading{QStringLiteral("№"), QCoreApplication::translate("EstimatePrint", "Наименование"), QCoreApplication::translate("EstimatePrint", "Кол-во"), QCoreApplication::translate("EstimatePrint", "Ед.")};
    if (prices) heading << QCoreApplication::translate("EstimatePrint", "Цена, %1").arg(currency) << QCoreApplication::translate("EstimatePrint", "Сумма, %1").arg(currency);
    out.row(heading, widths, right, true);
    int number = 0;
    bool first = true;
    EstimateLine::Group group{};
    for (const EstimateLine& line : estimate.lines()) {
        if (first || line.group != group) {
            out.row({QString(), Estimate::groupName(line.group)}, widths, right, true, Qt::black, false);
            group = line.group;
            first = false;
        }
        QStringList cells{QString::number(++number), line.name, Money::displayQuantity(line.quantity), line.unit};
        if (prices) {
            cells << (line.missingPrice ? QCoreApplication::translate("EstimatePrint", "нет цены") : Money::display(line.price)) << Money::display(line.sum);
        }
        out.row(cells, widths, right, false, prices && line.missingPrice ? kMissingColour : QColor(Qt::black));
    }
    out.gap();
    if (!prices) return;
    // The warning and the totals stay on one page.
    out.keep((estimate.warning().isEmpty() ? 0 : 3 * kRowHeight) + 4 * kRowHeight);
    if (!estimate.warning().isEmpty()) out.paragraph(estimate.warning(), Qt::AlignLeft, kMissingColour);
    const QVector<double> totalWidths{w - 40, 40};
    const QVector<bool> totalRight{true, true};
    const auto total = [&](const QString& name, qint64 sum, bool bold = false) {
        out.row({name, QStringLiteral("%1 %2").arg(Money::display(sum), currency)}, totalWidths, totalRight, bold);
    };
    total(QCoreApplication::translate("EstimatePrint", "Итого"), estimate.subtotal());
    total(QCoreApplication::translate("EstimatePrint", "Наценка %1 %").arg(percentText(estimate.markupPercent())), estimate.markup());
    total(QCoreApplication::translate("EstimatePrint", "НДС %1 %").arg(percentText(estimate.vatPercent())), estimate.vat());
    total(QCoreApplication::translate("EstimatePrint", "Всего"), estimate.total(), true);
}

}  // namespace

int EstimatePrint::paint(QPagedPaintDevice& device, const Estimate& estimate, const Details& details, Copy copy) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QuotePainter out(painter, device);
    paintHead(out, estimate, details, copy);
    paintLines(out, estimate, copy);
    const int pages = out.pages();
    return painter.end() ? pages : 0;
}

bool EstimatePrint::writePdf(const QString& path, const Estimate& estimate, const Details& details, Copy copy,
                             QString* error) {
    const QString title = copy == Copy::Customer ? QCoreApplication::translate("EstimatePrint", "Смета") : QCoreApplication::translate("EstimatePrint", "Смета для цеха");
    // Made in memory, so that the file is replaced only by a complete document.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Morvane"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        pages = paint(writer, estimate, details, copy);
    }
    if (pages == 0) {
        if (error) *error = QCoreApplication::translate("EstimatePrint", "страницы не нарисованы");
        return false;
    }
    return SafeSaveFile::replace(path, buffer.data(), error);
}

QString EstimatePrint::dimensionsText(double width, double height, double depth) {
    const QLocale russian(QLocale::Russian);
    const auto mm = [&](double value) { return russian.toString(std::round(value * 10) / 10, 'g', 8); };
    return QCoreApplication::translate("EstimatePrint", "Ш %1 × В %2 × Г %3 мм").arg(mm(width), mm(height), mm(depth));
}
