// Numbers as text in the engine's files, written and read without consulting the C locale.
//
// A host toolkit calls setlocale(LC_ALL, "") at start, after which printf and strtod use the
// desktop language's decimal separator (a comma in Russian). These helpers always use '.', so a
// project file or Collada document reads the same on every machine. The formats are exactly those
// of printf in the "C" locale: "%.17g" for doubles, "%.8g" for floats, "%.<n>f" for fixed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tess {

std::string format_double(double value);               // "%.17g"
std::string format_float(float value);                 // "%.8g"
std::string format_fixed(double value, int decimals);  // "%.<decimals>f"
void append_fixed(std::string& text, double value, int decimals);

// The number at the start of `text` as sscanf's "%lf" reads it in the "C" locale: leading blanks
// skipped, an optional sign, decimal or hexadecimal digits with an optional exponent, "inf",
// "infinity" or "nan"; whatever follows the number is ignored. Values too large for a double
// become infinite, values too small 0. A comma directly between digits counts as the decimal
// point, so that files written with a decimal comma still read right. Nothing when the text does
// not start with a number.
std::optional<double> parse_double(std::string_view text);

}  // namespace tess
