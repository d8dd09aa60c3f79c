/*
 * Splits record text into numbered lines and lines into trimmed ';'-separated fields, and parses
 * unsigned fixed-notation numbers. Every view returned points into the caller's text, which must
 * outlive it.
 */
#include "core/RecordLines.h"

#include <charconv>
#include <cmath>

bool RecordLines::each(std::string_view text, const std::function<bool(int, std::string_view)>& line) {
    // The byte-order mark is dropped only at the very start of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        if (!line(++number, text.substr(from, end - from))) return false;
        from = end + 1;
    }
    return true;
}

std::vector<std::string_view> RecordLines::fields(std::string_view line) {
    // The comment is cut before trimming; "a;;b" gives three fields with an empty middle one, and
    // "a;" gives "a" and "".
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) return {};
    std::vector<std::string_view> result;
    size_t from = 0;
    for (;;) {
        const size_t at = line.find(';', from);
        result.push_back(trimmed(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
        if (at == std::string_view::npos) return result;
        from = at + 1;
    }
}

std::string_view RecordLines::trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool RecordLines::number(std::string_view text, double& value) {
    // Signs are refused here because from_chars would accept a leading '-'.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole field must be consumed, so "12.5mm" fails, and an out-of-range value fails through
    // its error code.
    return code == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}
