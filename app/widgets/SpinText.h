// Reading the number a spin edit's text starts with: digits, signs, point, comma and colon count;
// the first other character ends it. Point, comma and the locale's separator all mean a decimal
// separator.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace SpinText {

// The text without the edit's suffix (also a suffix cut short while typing) and blanks.
inline QString withoutSuffix(QString text, const QString& suffix) {
    if (!suffix.isEmpty()) {
        if (text.endsWith(suffix)) {
            text.chop(suffix.size());
        } else if (const QString trimmedSuffix = suffix.trimmed(); !trimmedSuffix.isEmpty() && text.endsWith(trimmedSuffix)) {
            text.chop(trimmedSuffix.size());
        }
    }
    return text.trimmed();
}

inline bool isNumberCharacter(QChar c) {
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(',') || c == QLatin1Char(':') || c == QLocale().decimalPoint().front();
}

// The leading number of text (already without suffix); nullopt when there is none.
inline std::optional<double> leadingNumber(const QString& text) {
    QString number;
    for (QChar c : text) {
        if (!isNumberCharacter(c)) break;
        number.append(c == QLatin1Char(',') || c == QLocale().decimalPoint().front() ? QLatin1Char('.') : c);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace SpinText
