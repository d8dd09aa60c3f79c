#include "estimate/EstimateCsv.h"

#include "core/SafeSaveFile.h"
#include "estimate/Estimate.h"
#include "estimate/Money.h"

#include <QStringList>

namespace {

// Quoted when it holds a comma, a quote or a line break; quotes doubled.
QString field(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString percentText(qint64 hundredths) {
    return Money::formatHundredths(hundredths, true).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QByteArray EstimateCsv::toCsv(const Estimate& estimate) {
    QString text;
    const auto row = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields) quoted << field(f);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    const QString currency = estimate.currency();
    row({QStringLiteral("Группа"), QStringLiteral("Наименование"), QStringLiteral("Количество"), QStringLiteral("Единица"),
         QStringLiteral("Цена, %1").arg(currency), QStringLiteral("Сумма, %1").arg(currency), QStringLiteral("Нет цены")});
    for (const EstimateLine& line : estimate.lines()) {
        row({Estimate::groupName(line.group), line.name, Money::displayQuantity(line.quantity, true), line.unit,
             Money::formatHundredths(line.price), Money::formatHundredths(line.sum),
             line.missingPrice ? QStringLiteral("да") : QString()});
    }
    const auto total = [&](const QString& name, qint64 sum) {
        row({QString(), name, QString(), QString(), QString(), Money::formatHundredths(sum), QString()});
    };
    total(QStringLiteral("Итого"), estimate.subtotal());
    total(QStringLiteral("Наценка %1 %").arg(percentText(estimate.markupPercent())), estimate.markup());
    total(QStringLiteral("НДС %1 %").arg(percentText(estimate.vatPercent())), estimate.vat());
    total(QStringLiteral("Всего"), estimate.total());
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool EstimateCsv::save(const Estimate& estimate, const QString& path, QString* error) {
    return SafeSaveFile::replace(path, toCsv(estimate), error);
}
