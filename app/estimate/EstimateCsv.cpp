/*
 * Turns an Estimate into CSV bytes and saves them. The first row is a header with the currency in
 * the price and sum column titles. One row follows for each estimate line, in the estimate's
 * order, then four total rows that fill only the name and sum columns. Money is written with
 * Money::formatHundredths and quantities with a decimal point. Saving hands the finished bytes to
 * SafeSaveFile::replace.
 */
#include "estimate/EstimateCsv.h"

#include "core/CsvWriter.h"
#include "core/SafeSaveFile.h"
#include "estimate/Estimate.h"
#include "estimate/Money.h"

#include <QStringList>

namespace {

// A percent in hundredths, trailing zeros trimmed, with a decimal comma: 2000 gives "20" and 1250
// gives "12,5".
QString percentText(qint64 hundredths) {
    return Money::formatHundredths(hundredths, true).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QByteArray EstimateCsv::toCsv(const Estimate& estimate) {
    CsvWriter csv;
    const QString currency = estimate.currency();
    csv.addRow({QStringLiteral("Группа"), QStringLiteral("Наименование"), QStringLiteral("Количество"), QStringLiteral("Единица"),
                QStringLiteral("Цена, %1").arg(currency), QStringLiteral("Сумма, %1").arg(currency), QStringLiteral("Нет цены")});
    for (const EstimateLine& line : estimate.lines()) {
        csv.addRow({Estimate::groupName(line.group), line.name, Money::displayQuantity(line.quantity, true), line.unit,
                    Money::formatHundredths(line.price), Money::formatHundredths(line.sum),
                    line.missingPrice ? QStringLiteral("да") : QString()});
    }
    // Total rows keep the seven-column shape of the line rows, with every cell empty except the
    // label and the sum.
    const auto total = [&](const QString& name, qint64 sum) {
        csv.addRow({QString(), name, QString(), QString(), QString(), Money::formatHundredths(sum), QString()});
    };
    total(QStringLiteral("Итого"), estimate.subtotal());
    total(QStringLiteral("Наценка %1 %").arg(percentText(estimate.markupPercent())), estimate.markup());
    total(QStringLiteral("НДС %1 %").arg(percentText(estimate.vatPercent())), estimate.vat());
    total(QStringLiteral("Всего"), estimate.total());
    return csv.bytes();
}

bool EstimateCsv::save(const Estimate& estimate, const QString& path, QString* error) {
    return SafeSaveFile::replace(path, toCsv(estimate), error);
}
