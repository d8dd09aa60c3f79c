/*
 * Paints the estimate through TablePainter, which lays out paragraphs, pictures and wrapped rows
 * in millimetres across pages. paintHead writes the workshop, the date, the title, the customer,
 * the project and the picture. paintLines writes the grouped rows, and on the customer copy only,
 * the prices, the warning and the totals. paint drives both on any paged device and returns the
 * page count, and writePdf wraps it in PdfDocument::save on a margin-free A4 layout.
 */
#include "estimate/EstimatePrint.h"

#include "estimate/Estimate.h"
#include "estimate/Money.h"
#include "print/PdfDocument.h"
#include "print/TablePainter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// One row height is used for every row, and for the space paintLines keeps together for the
// totals.
constexpr double kRowHeight = 4.6;  // mm
constexpr double kFontPoints = 9;
constexpr TablePainter::Metrics kMetrics{kRowHeight, kFontPoints, 0.5};
constexpr double kPictureHeight = 58;  // mm at most
const QColor kMissingColour(200, 0, 0);

QString percentText(qint64 hundredths) {
    return Money::formatHundredths(hundredths, true).replace(QLatin1Char('.'), QLatin1Char(','));
}

void paintHead(TablePainter& out, const Estimate& estimate, const EstimatePrint::Details& d, EstimatePrint::Copy copy) {
    const bool customer = copy == EstimatePrint::Copy::Customer;
    // The company name is printed large and bold only when it is given. The body font is restored
    // after it.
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
    // The order number goes into the title on both copies.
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

void paintLines(TablePainter& out, const Estimate& estimate, EstimatePrint::Copy copy) {
    const bool prices = copy == EstimatePrint::Copy::Customer;
    const double w = out.width();
    // Widths are in millimetres, and the name column takes what the fixed columns leave. With w =
    // 190, the customer copy gives 190 − 98 = 92 mm and the workshop copy 190 − 58 = 132 mm.
    const QVector<double> widths = prices ? QVector<double>{8, w - 8 - 22 - 14 - 26 - 28, 22, 14, 26, 28}
                                          : QVector<double>{8, w - 8 - 30 - 20, 30, 20};
    // The number column stays left-aligned. Quantity, and on the customer copy price and sum, are
    // right-aligned.
    const QVector<bool> right = prices ? QVector<bool>{false, false, true, false, true, true}
                                       : QVector<bool>{false, false, true, false};
    const QString currency = estimate.currency();
    QStringList heading{QStringLiteral("№"), QCoreApplication::translate("EstimatePrint", "Наименование"), QCoreApplication::translate("EstimatePrint", "Кол-во"), QCoreApplication::translate("EstimatePrint", "Ед.")};
    if (prices) heading << QCoreApplication::translate("EstimatePrint", "Цена, %1").arg(currency) << QCoreApplication::translate("EstimatePrint", "Сумма, %1").arg(currency);
    out.wrappedRow(heading, widths, right, true);
    int number = 0;
    bool first = true;
    EstimateLine::Group group{};
    for (const EstimateLine& line : estimate.lines()) {
        if (first || line.group != group) {
            // A bold heading row with the number cell blank. Line numbers run on across groups and
            // are never restarted.
            out.wrappedRow({QString(), Estimate::groupName(line.group)}, widths, right, true, Qt::black, false);
            group = line.group;
            first = false;
        }
        QStringList cells{QString::number(++number), line.name, Money::displayQuantity(line.quantity), line.unit};
        if (prices) {
            cells << (line.missingPrice ? QCoreApplication::translate("EstimatePrint", "нет цены") : Money::display(line.price)) << Money::display(line.sum);
        }
        // Red is used only on the customer copy; the workshop copy prints unpriced lines in black.
        out.wrappedRow(cells, widths, right, false, prices && line.missingPrice ? kMissingColour : QColor(Qt::black));
    }
    out.gap();
    if (!prices) return;
    // The warning and the totals stay on one page.
    out.keep((estimate.warning().isEmpty() ? 0 : 3 * kRowHeight) + 4 * kRowHeight);
    if (!estimate.warning().isEmpty()) out.paragraph(estimate.warning(), Qt::AlignLeft, kMissingColour);
    // Total labels are right-aligned in all but the last 40 mm, which holds the amount.
    const QVector<double> totalWidths{w - 40, 40};
    const QVector<bool> totalRight{true, true};
    const auto total = [&](const QString& name, qint64 sum, bool bold = false) {
        out.wrappedRow({name, QStringLiteral("%1 %2").arg(Money::display(sum), currency)}, totalWidths, totalRight, bold);
    };
    total(QCoreApplication::translate("EstimatePrint", "Итого"), estimate.subtotal());
    total(QCoreApplication::translate("EstimatePrint", "Наценка %1 %").arg(percentText(estimate.markupPercent())), estimate.markup());
    total(QCoreApplication::translate("EstimatePrint", "НДС %1 %").arg(percentText(estimate.vatPercent())), estimate.vat());
    total(QCoreApplication::translate("EstimatePrint", "Всего"), estimate.total(), true);
}

}  // namespace

int EstimatePrint::paint(QPagedPaintDevice& device, const Estimate& estimate, const Details& details, Copy copy) {
    QPainter painter;
    // If the device cannot be painted on, the result is 0 pages, the same as any other failure.
    if (!painter.begin(&device)) return 0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    TablePainter out(painter, device, kMetrics);
    paintHead(out, estimate, details, copy);
    paintLines(out, estimate, copy);
    const int pages = out.pages();
    // Pages are counted before end(), and an end() failure also reports 0.
    return painter.end() ? pages : 0;
}

bool EstimatePrint::writePdf(const QString& path, const Estimate& estimate, const Details& details, Copy copy,
                             QString* error) {
    const QString title = copy == Copy::Customer ? QCoreApplication::translate("EstimatePrint", "Смета") : QCoreApplication::translate("EstimatePrint", "Смета для цеха");
    // The PDF page is A4 portrait in millimetres, with no margins set in the page layout itself.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return PdfDocument::save(
        path, title, a4, [&](QPagedPaintDevice& device) { return paint(device, estimate, details, copy); },
        QCoreApplication::translate("EstimatePrint", "страницы не нарисованы"), error);
}

QString EstimatePrint::dimensionsText(double width, double height, double depth) {
    const QLocale russian(QLocale::Russian);
    // Each value is rounded to a tenth of a millimetre, so 599.96 becomes 600 and 599.94 becomes
    // 599.9. It is written in Russian number form with a decimal comma.
    const auto mm = [&](double value) { return russian.toString(std::round(value * 10) / 10, 'g', 8); };
    return QCoreApplication::translate("EstimatePrint", "Ш %1 × В %2 × Г %3 мм").arg(mm(width), mm(height), mm(depth));
}
