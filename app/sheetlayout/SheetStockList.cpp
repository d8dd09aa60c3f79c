// The stock file's reader and writer.
#include "sheetlayout/SheetStockList.h"

#include "core/RecordLines.h"

#include <charconv>
#include <cstdio>

namespace {

// Limits in millimetres: the longest side, the thickest board and the most copies of one offcut.
constexpr double kLongest = 10000;  // no sheet is longer than 10 m
constexpr double kThickest = 200;
constexpr int kMostOffcuts = 100000;

// A sign is rejected here because from_chars would accept a leading '-'. Trailing characters and
// overflow also fail.
bool wholeNumber(std::string_view text, int& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    return code == std::errc() && end == text.data() + text.size();
}

// Well-formed UTF-8 without control characters other than tab.
bool isText(std::string_view text) {
    // The lead byte sets the number of continuation bytes: C2 to DF one, E0 to EF two, F0 to F4
    // three. C0, C1, F5 and above, and stray continuation bytes are refused. Among the control
    // characters, tab and carriage return pass.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\r') return false;
            ++i;
            continue;
        }
        int extra = 0;
        if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // The last continuation byte must lie inside the text: a lead byte at 5 with two more
        // bytes needs a text of at least 8 bytes.
        if (i + size_t(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + size_t(k)]) & 0xC0) != 0x80) return false;
        }
        i += size_t(extra) + 1;
    }
    return true;
}

std::string format(double value) {
    char buffer[32];
    // With ten significant digits and no trailing zeros, 3.2 prints as 3.2 and 2440 as 2440.
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

}  // namespace

// "*" matches any material, and a thickness of 0 to 0 matches any board. Otherwise 0.01 mm of
// slack is allowed each way, so a 0 to 6 entry takes 6.005 but not 6.02.
bool SheetStockEntry::matches(const std::string& name, double thickness) const {
    if (material != "*" && material != name) return false;
    if (thinnest == 0 && thickest == 0) return true;
    return thickness >= thinnest - 0.01 && thickness <= thickest + 0.01;
}

SheetStockList SheetStockList::defaults() {
    SheetStockList list;
    // Up to 6 mm on 2440 by 1220, any other board on 2800 by 2070, both without limit (-1).
    list.entries.push_back({"*", 0, 6, 2440, 1220, -1, false});
    list.entries.push_back({"*", 0, 0, 2800, 2070, -1, false});
    return list;
}

bool SheetStockList::parse(std::string_view text, SheetStockList& list, Error& error) {
    // Starting from the defaults keeps their kerf, trim and minimum offcut when the file leaves
    // those out; only the entries are cleared.
    SheetStockList read = defaults();
    read.entries.clear();
    // Kerf, trim and min offcut, in that order, each allowed once.
    bool seen[3] = {false, false, false};
    int lineNumber = 0;
    auto fail = [&error, &lineNumber](Problem problem, std::string_view field) {
        // The field is cut to 80 bytes for the message.
        error = {lineNumber, problem, std::string(field.substr(0, 80))};
        return false;
    };
    const bool allRead = RecordLines::each(text, [&](int number, std::string_view line) {
        lineNumber = number;
        if (!isText(line)) return fail(Problem::NotText, {});
        const std::vector<std::string_view> f = RecordLines::fields(line);
        // A line with no fields is skipped.
        if (f.empty()) return true;
        const std::string_view key = f[0];
        // The field count must be exact; with too many fields, the first extra one is named.
        auto count = [&](size_t wanted) {
            if (f.size() < wanted) return fail(Problem::MissingField, key);
            if (f.size() > wanted) return fail(Problem::ExtraField, f[wanted]);
            return true;
        };
        auto size = [&](std::string_view field, double least, double most, double& value) {
            if (!RecordLines::number(field, value)) return fail(Problem::BadNumber, field);
            if (value < least || value > most) return fail(Problem::OutOfRange, field);
            return true;
        };
        if (key == "kerf" || key == "trim") {
            bool& once = seen[key == "kerf" ? 0 : 1];
            if (once) return fail(Problem::Repeated, key);
            once = true;
            // Kerf may be 0 to 20 and trim 0 to 500.
            if (!count(2) || !size(f[1], 0, key == "kerf" ? 20 : 500, key == "kerf" ? read.kerf : read.trim))
                return false;
        } else if (key == "min offcut") {
            if (seen[2]) return fail(Problem::Repeated, key);
            seen[2] = true;
            if (!count(3) || !size(f[1], 0, kLongest, read.minOffcutLength) ||
                !size(f[2], 0, kLongest, read.minOffcutWidth))
                return false;
        } else if (key == "sheet" || key == "offcut") {
            SheetStockEntry entry;
            entry.offcut = key == "offcut";
            // Material, thickness, length and width, plus the count for an offcut.
            if (!count(entry.offcut ? 6 : 5)) return false;
            if (f[1].empty()) return fail(Problem::MissingField, key);
            entry.material = std::string(f[1]);
            if (f[2] != "*") {
                // The search starts after the first character, so a leading dash stays part of the
                // number. "0-6" gives 0 to 6, and "12" alone gives 12 to 12.
                const size_t dash = f[2].find('-', 1);
                const std::string_view from = RecordLines::trimmed(f[2].substr(0, dash));
                const std::string_view to = dash == std::string_view::npos ? from : RecordLines::trimmed(f[2].substr(dash + 1));
                // A range may start at 0 ("0-6": every board up to 6 mm); a thickness of its own may not.
                const double least = dash == std::string_view::npos ? 0.1 : 0;
                if (!size(from, least, kThickest, entry.thinnest) || !size(to, 0.1, kThickest, entry.thickest))
                    return false;
                // A reversed range such as "18-6" is refused.
                if (entry.thickest < entry.thinnest) return fail(Problem::OutOfRange, f[2]);
            }
            // Length and width from 1 to 10000 mm.
            if (!size(f[3], 1, kLongest, entry.length) || !size(f[4], 1, kLongest, entry.width)) return false;
            if (entry.offcut) {
                if (!wholeNumber(f[5], entry.count)) return fail(Problem::BadNumber, f[5]);
                if (entry.count < 1 || entry.count > kMostOffcuts) return fail(Problem::OutOfRange, f[5]);
            }
            read.entries.push_back(entry);
        } else {
            return fail(Problem::UnknownEntry, key);
        }
        return true;
    });
    if (!allRead) return false;
    // A file with no sheet or offcut lines keeps its own kerf and trim but gets the default
    // entries.
    if (read.entries.empty()) read.entries = defaults().entries;
    list = std::move(read);
    // The error is cleared on success.
    error = {};
    return true;
}

// Writes a form that parse reads back: "*" for an entry of any thickness, one number when the
// range is a single thickness.
std::string SheetStockList::text() const {
    std::string out = "# Sheets and offcuts in stock, millimetres. See the README for the format.\n";
    out += "kerf; " + format(kerf) + "\ntrim; " + format(trim) + "\n";
    out += "min offcut; " + format(minOffcutLength) + "; " + format(minOffcutWidth) + "\n";
    for (const SheetStockEntry& e : entries) {
        out += e.offcut ? "offcut; " : "sheet; ";
        out += e.material + "; ";
        if (e.thinnest == 0 && e.thickest == 0) out += "*";
        else if (e.thinnest == e.thickest) out += format(e.thinnest);
        else out += format(e.thinnest) + "-" + format(e.thickest);
        out += "; " + format(e.length) + "; " + format(e.width);
        // Only offcuts carry a count; sheets are without limit.
        if (e.offcut) out += "; " + std::to_string(e.count);
        out += "\n";
    }
    return out;
}

// Every matching offcut comes first, in file order, then at most one sheet, the most specific
// match. A named material weighs 2 and a thickness range 1, and ties keep the earlier entry. With
// the defaults, 4 mm picks 2440 by 1220 (1 against 0), while 18 mm matches only 2800 by 2070.
std::vector<SheetStockEntry> SheetStockList::stockFor(const std::string& material, double thickness,
                                                      bool withOffcuts) const {
    std::vector<SheetStockEntry> stock;
    if (withOffcuts) {
        for (const SheetStockEntry& e : entries) {
            if (e.offcut && e.matches(material, thickness)) stock.push_back(e);
        }
    }
    const SheetStockEntry* sheet = nullptr;
    int best = -1;
    for (const SheetStockEntry& e : entries) {
        if (e.offcut || !e.matches(material, thickness)) continue;
        const int specific = (e.material != "*" ? 2 : 0) + (e.thinnest != 0 || e.thickest != 0 ? 1 : 0);
        if (specific > best) {
            best = specific;
            sheet = &e;
        }
    }
    // With no matching sheet, only the offcuts are returned, possibly none at all.
    if (sheet) stock.push_back(*sheet);
    return stock;
}
