// The decimal edit.
#include "widgets/UnitDecimalSpinBox.h"

#include "widgets/SpinText.h"

#include <QLineEdit>

#include <cmath>

UnitDecimalSpinBox::UnitDecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // If the edit is left with text that validate calls Intermediate, the last valid value is
    // written back.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

std::optional<double> UnitDecimalSpinBox::typedValue() const {
    // This reads the line edit's current text, so it sees a number before the spin box has clamped
    // or accepted it.
    const std::optional<double> number = SpinText::leadingNumber(SpinText::withoutSuffix(lineEdit()->text(), suffix()));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

QValidator::State UnitDecimalSpinBox::validate(QString& text, int&) const {
    const QString number = SpinText::withoutSuffix(text, suffix());
    for (QChar c : number) {
        // Any character outside the number set marks the text Invalid, so that keystroke is
        // refused outright.
        if (!SpinText::isNumberCharacter(c)) return QValidator::Invalid;
    }
    const std::optional<double> value = SpinText::leadingNumber(number);
    // Out-of-range numbers are acceptable: the spin box clamps them to its limits.
    return value && std::isfinite(*value) ? QValidator::Acceptable : QValidator::Intermediate;
}

double UnitDecimalSpinBox::valueFromText(const QString& text) const {
    const std::optional<double> number = SpinText::leadingNumber(SpinText::withoutSuffix(text, suffix()));
    // If the text holds no finite number, the current value is kept.
    return number && std::isfinite(*number) ? *number : value();
}

void UnitDecimalSpinBox::stepBy(int steps) {
    // For example, with minimum 0, step 10 and value 7, one step down gives 0 and remembers 7, and
    // the next step up returns to 7 rather than 10.
    if (steps > 0 && valueBeforeMinimum_ && value() == minimum()) {
        const double previous = *valueBeforeMinimum_;
        valueBeforeMinimum_.reset();
        setValue(previous);
        selectAll();
        return;
    }
    // Any other step forgets the remembered value, so only a step up taken directly from the
    // minimum returns there.
    valueBeforeMinimum_.reset();
    if (steps < 0 && value() > minimum() && value() + steps * singleStep() < minimum()) {
        valueBeforeMinimum_ = value();
        setValue(minimum());
        selectAll();
        return;
    }
    QDoubleSpinBox::stepBy(steps);
}
