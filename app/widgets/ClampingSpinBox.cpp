// The clamping spin box.
#include "widgets/ClampingSpinBox.h"

ClampingSpinBox::ClampingSpinBox(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State ClampingSpinBox::validate(QString& input, int& position) const {
    const QValidator::State state = QSpinBox::validate(input, position);
    if (state != QValidator::Invalid) return state;
    // Digits that only lie above the maximum are still being typed; the edit's end brings them down.
    bool number = false;
    const long long value = input.trimmed().toLongLong(&number);
    return number && value > maximum() ? QValidator::Intermediate : state;
}

void ClampingSpinBox::fixup(QString& input) const {
    bool number = false;
    const long long value = input.trimmed().toLongLong(&number);
    if (number && value > maximum()) {
        input = textFromValue(maximum());
        return;
    }
    QSpinBox::fixup(input);
}
