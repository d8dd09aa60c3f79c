// The measurement-unit edits every page uses: the engine keeps millimetres, the edits show the
// unit chosen for the scenes' dimensions (0 millimetres, 1 centimetres, 2 inches). A refresh never
// overwrites an edit that has the keyboard focus.
#pragma once

#include <QString>

#include <optional>

class UnitDecimalSpinBox;
class UnitSpinBox;

namespace UnitEdits {

enum Unit { Millimetres = 0, Centimetres = 1, Inches = 2 };

// Millimetres per unit: 1, 10, 25.4.
double factor(int units);

// The edit's value in millimetres, clamped to the edit's limits when they differ; nullopt when
// the text is not a number.
std::optional<double> readUnitEdit(const UnitDecimalSpinBox& edit, int units);
// Shows millimetres in the unit with its decimal places, suffix and step; nothing while the edit
// has the focus.
void writeUnitEdit(UnitDecimalSpinBox& edit, int units, double millimetres);
// Sets the integer edit's value; nothing while it has the focus.
void writeCountEdit(UnitSpinBox& edit, int count);

// The refusal shown when value lies outside minimum ... maximum.
QString rangeMessage(const QString& fieldName, const QString& unitWord, double minimum, double maximum);
// True when minimum <= value <= maximum; otherwise shows rangeMessage and returns false.
bool checkRange(const QString& fieldName, const QString& unitWord, double minimum, double maximum, double value);

}  // namespace UnitEdits
