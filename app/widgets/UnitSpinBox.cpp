// The integer edit.
#include "widgets/UnitSpinBox.h"

#include "widgets/SpinText.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

// Leaving the edit with incomplete text writes the last valid value back.
UnitSpinBox::UnitSpinBox(QWidget* parent) : QSpinBox(parent) { setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue); }

std::optional<int> UnitSpinBox::typedValue() const {
    const std::optional<double> number = SpinText::leadingNumber(SpinText::withoutSuffix(lineEdit()->text(), suffix()));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // The value is clamped to ±1e9 before the cast, so that the int conversion stays in range.
    return static_cast<int>(std::clamp(*number, -1e9, 1e9));
}

QValidator::State UnitSpinBox::validate(QString& text, int&) const {
    const QString number = SpinText::withoutSuffix(text, suffix());
    // The length limit (5 by default) is counted without the suffix, and signs count as
    // characters.
    if (number.size() > maxDigits_) return QValidator::Invalid;
    for (QChar c : number) {
        if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('+')) return QValidator::Invalid;
    }
    bool ok = false;
    // Text such as "", "-" or "+" fails toInt and stays Intermediate, so it can still be
    // completed.
    number.toInt(&ok);
    // Out-of-range numbers are acceptable: the spin box clamps them to its limits.
    return ok ? QValidator::Acceptable : QValidator::Intermediate;
}

int UnitSpinBox::valueFromText(const QString& text) const {
    const std::optional<double> number = SpinText::leadingNumber(SpinText::withoutSuffix(text, suffix()));
    // If the text holds no finite number, the current value is kept.
    if (!number || !std::isfinite(*number)) return value();
    return static_cast<int>(std::clamp(*number, -1e9, 1e9));
}
