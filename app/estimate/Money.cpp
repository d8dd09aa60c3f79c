/*
 * Integer money arithmetic and text for the estimate. Kopecks and hundredths of a percent are
 * parsed, scaled and formatted as fixed-point integers, with no floating point. Quantities in
 * thousandths are shown with up to three decimals and trailing zeros dropped.
 */
#include "estimate/Money.h"

#include <QRegularExpression>

namespace Money {

qint64 mulDivRound(qint64 a, qint64 b, qint64 divisor) {
    // The 128-bit product cannot overflow before the division. Adding half the divisor rounds
    // halves up: 1500 × 3 / 1000 gives (4500 + 500) / 1000 = 5. The result is capped at kMaxSum.
    const __int128 product = static_cast<__int128>(a) * b;
    const __int128 result = (product + divisor / 2) / divisor;
    return result > kMaxSum ? kMaxSum : static_cast<qint64>(result);
}

std::optional<qint64> parseHundredths(const QString& text, int integerDigits) {
    static const QRegularExpression form(QStringLiteral("^([0-9]+)(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    // The text needs at most integerDigits whole digits and one or two decimals after a point;
    // "12.5" gives 1250.
    if (!match.hasMatch() || match.capturedLength(1) > integerDigits) return std::nullopt;
    const qint64 whole = match.captured(1).toLongLong();
    QString fraction = match.captured(2);
    while (fraction.size() < 2) fraction += QLatin1Char('0');
    return whole * 100 + fraction.toInt();
}

QString formatHundredths(qint64 value, bool trim) {
    const qint64 fraction = value % 100;
    QString text = QString::number(value / 100);
    if (trim && fraction == 0) return text;
    text += QLatin1Char('.') + QString::number(fraction).rightJustified(2, QLatin1Char('0'));
    // With trim, "12.50" loses its last zero and becomes "12.5".
    if (trim && text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text;
}

namespace {

QString groupedThousands(qint64 whole) {
    QString digits = QString::number(whole);
    // A no-break space goes before every third digit from the right, so 1234567 becomes "1 234
    // 567".
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QChar(0x00A0));
    return digits;
}

}  // namespace

QString display(qint64 kopecks) {
    const bool negative = kopecks < 0;
    const qint64 value = negative ? -kopecks : kopecks;
    return (negative ? QStringLiteral("−") : QString()) + groupedThousands(value / 100) + QLatin1Char(',') +
           QString::number(value % 100).rightJustified(2, QLatin1Char('0'));
}

QString displayQuantity(qint64 thousandths, bool point) {
    QString text = QString::number(thousandths / 1000);
    const qint64 fraction = thousandths % 1000;
    if (fraction == 0) return text;
    QString decimals = QString::number(fraction).rightJustified(3, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    return text + (point ? QLatin1Char('.') : QLatin1Char(',')) + decimals;
}

}  // namespace Money
