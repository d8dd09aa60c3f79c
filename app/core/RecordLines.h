// The lines of the application's own text files of records ("kerf; 4"): UTF-8, one record a line,
// fields separated by ';' and trimmed of blanks, '#' starting a comment, numbers with a decimal
// point. Plain C++, so that the readers built on it can be fuzzed on their own.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace RecordLines {
// Hands each line of text to line(number, text), numbered from 1, a UTF-8 byte-order mark skipped
// and a last line without '\n' included; stops at the first false and returns false then.
bool each(std::string_view text, const std::function<bool(int, std::string_view)>& line);
// The trimmed fields of a line after its comment is cut off; none when nothing is left but blanks.
std::vector<std::string_view> fields(std::string_view line);
// Without blanks, tabs and a trailing CR.
std::string_view trimmed(std::string_view text);
// A finite number in fixed notation without a sign ("12.5"); false for anything else.
bool number(std::string_view text, double& value);
}  // namespace RecordLines
