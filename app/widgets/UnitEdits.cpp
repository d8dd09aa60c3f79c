// The measurement-unit edits.
#include "widgets/UnitEdits.h"

#include "widgets/Shell.h"
#include "widgets/UnitDecimalSpinBox.h"
#include "widgets/UnitSpinBox.h"

#include <QCoreApplication>

#include <algorithm>

namespace UnitEdits {
namespace {
// decimals and step are in the shown unit; factor is millimetres per unit; suffix is a translation
// key.
struct UnitFormat {
    int decimals;
    const char* suffix;
    double step;
    double factor;
};

const UnitFormat& format(int units) {
    static const UnitFormat formats[] = {
        {0, QT_TRANSLATE_NOOP("UnitEdits", " мм"), 10.0, 1.0},
        {1, QT_TRANSLATE_NOOP("UnitEdits", " см"), 1.0, 10.0},
        {2, " \"", 0.01, 25.4},
    };
    // A unit outside 0..2 is clamped, so -1 formats as millimetres and 5 as inches.
    return formats[std::clamp(units, 0, 2)];
}
}  // namespace

double factor(int units) { return format(units).factor; }

std::optional<double> readUnitEdit(const UnitDecimalSpinBox& edit, int units) {
    std::optional<double> value = edit.typedValue();
    if (!value) return std::nullopt;
    // Equal limits are taken as unbounded, and then the typed value passes through unclamped.
    if (edit.minimum() != edit.maximum()) value = std::clamp(*value, edit.minimum(), edit.maximum());
    // For example, 2.5 typed in centimetres gives 25 mm.
    return *value * factor(units);
}

void writeUnitEdit(UnitDecimalSpinBox& edit, int units, double millimetres) {
    if (edit.hasFocus()) return;
    const UnitFormat& f = format(units);
    // The decimals are set before the value, so that the value is rounded to the new unit's
    // places; 254 mm in inches shows 10.00.
    edit.setDecimals(f.decimals);
    // The suffix is translated here, at the time of use; the table only marks it with
    // QT_TRANSLATE_NOOP.
    edit.setSuffix(QCoreApplication::translate("UnitEdits", f.suffix));
    edit.setSingleStep(f.step);
    edit.setValue(millimetres / f.factor);
}

void writeCountEdit(UnitSpinBox& edit, int count) {
    if (edit.hasFocus()) return;
    edit.setValue(count);
}

QString rangeMessage(const QString& fieldName, const QString& unitWord, double minimum, double maximum) {
    // The limits are printed with no decimal places, so 12.7 appears as 13.
    return QCoreApplication::translate("UnitEdits", "Значение %1 должно находиться в пределах").arg(fieldName) + QStringLiteral("\n") +
           QCoreApplication::translate("UnitEdits", "от %1 до %2 ").arg(minimum, 0, 'f', 0).arg(maximum, 0, 'f', 0) + unitWord;
}

bool checkRange(const QString& fieldName, const QString& unitWord, double minimum, double maximum, double value) {
    // Both bounds are inclusive. A NaN value fails both comparisons and so gets the message.
    if (value >= minimum && value <= maximum) return true;
    Shell::showMessageBox(rangeMessage(fieldName, unitWord, minimum, maximum), Shell::MessageKind::Information);
    return false;
}

}  // namespace UnitEdits
