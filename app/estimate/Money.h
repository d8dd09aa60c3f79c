// Money and measured quantities in whole numbers: sums in kopecks, percentages in hundredths of a
// percent, quantities in thousandths of their unit. Written with a point for files, the Russian way
// for people.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Money {

// The largest price a list may hold: 999 999 999.99.
constexpr qint64 kMaxPrice = 99'999'999'999;
// Sums are kept below this (ten thousand billion roubles); larger ones are capped.
constexpr qint64 kMaxSum = 1'000'000'000'000'000;

// a * b / divisor rounded half up, for non-negative arguments; capped at kMaxSum.
qint64 mulDivRound(qint64 a, qint64 b, qint64 divisor);

// "1234.5" or "1234.56" or "1234" → 123450 / 123456 / 123400 kopecks. Digits with at most one point
// and two decimals, at most integerDigits before it; nullopt otherwise.
std::optional<qint64> parseHundredths(const QString& text, int integerDigits);
// 123456 → "1234.56"; 123400 → "1234.00" (prices); with trim, "1234" and "1234.5" (percents, sizes).
QString formatHundredths(qint64 value, bool trim = false);

// 123456 kopecks → "1 234,56" (a no-break space between thousands).
QString display(qint64 kopecks);
// 10769 thousandths → "10,769"; 3000 → "3"; with point, "10.769".
QString displayQuantity(qint64 thousandths, bool point = false);

}  // namespace Money
