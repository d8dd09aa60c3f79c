// Locale-independent number text through std::to_chars and std::from_chars.
#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tess {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Room for "%.<n>f" of the largest double (309 integer digits) with up to 100 decimals.
constexpr int kMaxDecimals = 100;
constexpr size_t kBufferSize = 420;

void append_general(std::string& text, double value, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    text.append(buffer, result.ptr);
}

// Whether a number that from_chars found out of range is too large (else it is too small): its
// decimal (or, for hexadecimal, binary) magnitude from the position of the first significant digit
// and the exponent.
bool is_overflow(std::string_view number, bool hex) {
    long long magnitude = 0;
    size_t i = 0;
    bool significant = false, after_point = false;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            after_point = true;
            continue;
        }
        if (!(hex ? is_hex_digit(c) : is_digit(c))) break;
        if (!significant && c == '0') {
            if (after_point) --magnitude;
            continue;
        }
        significant = true;
        if (!after_point) ++magnitude;
    }
    if (hex) magnitude *= 4;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E' || number[i] == 'p' || number[i] == 'P')) {
        long long exponent = 0;
        const bool negative = i + 1 < number.size() && number[i + 1] == '-';
        for (size_t j = i + 1 + (negative || (i + 1 < number.size() && number[i + 1] == '+')); j < number.size() && is_digit(number[j]); ++j)
            exponent = std::min(exponent * 10 + (number[j] - '0'), 1000000000LL);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

}  // namespace

std::string format_double(double value) {
    std::string text;
    append_general(text, value, 17);
    return text;
}

std::string format_float(float value) {
    std::string text;
    append_general(text, static_cast<double>(value), 8);
    return text;
}

void append_fixed(std::string& text, double value, int decimals) {
    char buffer[kBufferSize];
    const int precision = decimals < 0 ? 6 : std::min(decimals, kMaxDecimals);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    text.append(buffer, result.ptr);
}

std::string format_fixed(double value, int decimals) {
    std::string text;
    append_fixed(text, value, decimals);
    return text;
}

std::optional<double> parse_double(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && is_blank(text[start])) ++start;
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) negative = text[start++] == '-';
    std::string_view number = text.substr(start);
    if (number.empty() || number[0] == '+' || number[0] == '-') return std::nullopt;

    // "0x" followed by a hexadecimal digit (or a point and one) starts a hexadecimal number.
    const bool hex = number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X') &&
                     (is_hex_digit(number[2]) || (number[2] == '.' && number.size() > 3 && is_hex_digit(number[3])));
    if (hex) number.remove_prefix(2);

    // A decimal comma between the leading digits and the next digit reads as the point.
    std::string with_point;
    if (!hex) {
        size_t digits = 0;
        while (digits < number.size() && is_digit(number[digits])) ++digits;
        if (digits > 0 && digits + 1 < number.size() && number[digits] == ',' && is_digit(number[digits + 1])) {
            with_point.assign(number);
            with_point[digits] = '.';
            number = with_point;
        }
    }

    double value = 0;
    const char* first = number.data();
    const auto [end, error] =
        std::from_chars(first, first + number.size(), value, hex ? std::chars_format::hex : std::chars_format::general);
    if (error == std::errc::invalid_argument) return std::nullopt;
    if (error == std::errc::result_out_of_range)
        value = is_overflow(number.substr(0, static_cast<size_t>(end - first)), hex) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

}  // namespace tess
