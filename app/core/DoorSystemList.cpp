// The door systems file's reader and writer.
#include "core/DoorSystemList.h"

#include "core/RecordLines.h"

#include <array>
#include <cstdio>

namespace {

// Upper bounds for the values the reader accepts: 200 for the overlap, 500 for every other value.
constexpr double kLargest = 500;
constexpr double kLargestOverlap = 200;

// The entries of a system after its name, in the order they are written.
enum Entry { Overlap, HandleWidth, TopHeight, BottomHeight, DividerHeight, HandleCut, RailCut, DividerCut, Board, Glass, EntryCount };
// Both the reader and the writer match entries by these texts. The writer emits them in this
// order.
constexpr std::array<std::string_view, EntryCount> kEntries{"overlap",        "handle width", "top height",
                                                            "bottom height",  "divider height", "handle cut",
                                                            "rail cut",       "divider cut",    "board",
                                                            "glass"};

// The UTF-16 length of well-formed UTF-8 without control characters other than tab; -1 otherwise.
int utf16Length(std::string_view text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // A byte below 0x20 is refused unless it is a tab or a carriage return.
            if (c < 0x20 && c != '\t' && c != '\r') return -1;
            ++i;
            ++units;
            continue;
        }
        int extra = 0;
        // The second byte's range is narrowed after 0xE0, 0xED, 0xF0 and 0xF4. This refuses
        // overlong forms, surrogates and code points above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        else return -1;
        // A sequence that would run past the end of the text is refused.
        if (i + size_t(extra) >= text.size()) return -1;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            if (k == 1 ? next < low || next > high : (next & 0xC0) != 0x80) return -1;
        }
        i += size_t(extra) + 1;
        // A four-byte sequence lies outside the Basic Multilingual Plane and takes two UTF-16
        // units; the shorter sequences take one.
        units += extra == 3 ? 2 : 1;
    }
    return units;
}

// Fixed notation, as the reader takes it; at most six decimals.
std::string format(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Gives the field of each single-valued entry. For Board and Glass it returns null, and callers
// treat those as four deductions.
double* single(DoorSystem& s, int entry) {
    switch (entry) {
    case Overlap: return &s.overlap;
    case HandleWidth: return &s.handleWidth;
    case TopHeight: return &s.topHeight;
    case BottomHeight: return &s.bottomHeight;
    case DividerHeight: return &s.dividerHeight;
    case HandleCut: return &s.handleCut;
    case RailCut: return &s.railCut;
    case DividerCut: return &s.dividerCut;
    default: return nullptr;
    }
}

// Consumes the file line by line and appends one system at each "system" line. It tracks which
// entries the open system has had, and records the first fault in the shared `Error`, which stops
// the reading.
class Reader final {
public:
    Reader(std::vector<DoorSystem>& systems, DoorSystemList::Error& error) : systems_(systems), error_(error) {}

    bool line(int lineNumber, std::string_view text) {
        line_ = lineNumber;
        if (utf16Length(text) < 0) return fail(DoorSystemList::Problem::NotText, {});
        const std::vector<std::string_view> f = RecordLines::fields(text);
        // A line that yields no fields is skipped.
        if (f.empty()) return true;
        if (f[0] == "system") return startSystem(f);
        int entry = 0;
        while (entry < EntryCount && kEntries[size_t(entry)] != f[0]) ++entry;
        if (entry == EntryCount) return fail(DoorSystemList::Problem::UnknownEntry, f[0]);
        if (!open_) return fail(DoorSystemList::Problem::OutsideSystem, f[0]);
        if (seen_[size_t(entry)]) return fail(DoorSystemList::Problem::Repeated, f[0]);
        seen_[size_t(entry)] = true;
        // The count includes the entry's name: "board; 60; 30; 70; 10" has 5 fields and 4 values,
        // while "overlap; 20" has 2 fields.
        const size_t wanted = entry == Board || entry == Glass ? 5 : 2;
        if (f.size() < wanted) return fail(DoorSystemList::Problem::MissingField, f[0]);
        if (f.size() > wanted) return fail(DoorSystemList::Problem::ExtraField, f[wanted]);
        double values[4] = {};
        for (size_t i = 1; i < wanted; ++i) {
            if (!RecordLines::number(f[i], values[i - 1])) return fail(DoorSystemList::Problem::BadNumber, f[i]);
            const double largest = entry == Overlap ? kLargestOverlap : kLargest;
            // Each value above its largest is refused.
            if (values[i - 1] > largest) return fail(DoorSystemList::Problem::OutOfRange, f[i]);
        }
        DoorSystem& s = systems_.back();
        if (double* value = single(s, entry)) *value = values[0];
        else (entry == Board ? s.board : s.glass) = {values[0], values[1], values[2], values[3]};
        return true;
    }

    // Whether the last system is complete.
    bool finish() { return closeSystem(); }

private:
    bool startSystem(const std::vector<std::string_view>& f) {
        // The open system is closed first, so a missing entry is reported before the new system is
        // read.
        if (!closeSystem()) return false;
        if (f.size() < 2) return fail(DoorSystemList::Problem::MissingField, f[0]);
        if (f.size() > 2) return fail(DoorSystemList::Problem::ExtraField, f[2]);
        const int length = utf16Length(f[1]);
        // The length is counted in UTF-16 units, from 1 to 63, so the name fits the engine's array
        // with its NUL.
        if (length < 1 || length > DoorSystemList::kLongestName) return fail(DoorSystemList::Problem::BadName, f[1]);
        // A name may not match a shipped system or any system read earlier in the file.
        std::vector<DoorSystem> taken = DoorSystem::shipped();
        taken.insert(taken.end(), systems_.begin(), systems_.end());
        for (const DoorSystem& other : taken) {
            if (other.name == f[1]) return fail(DoorSystemList::Problem::Repeated, f[1]);
        }
        DoorSystem system;
        system.name = std::string(f[1]);
        systems_.push_back(system);
        // The entries seen are reset for the new system.
        seen_.fill(false);
        open_ = true;
        // Kept so that a missing entry can be reported at the system's own line.
        systemLine_ = line_;
        return true;
    }

    bool closeSystem() {
        if (!open_) return true;
        for (int entry = 0; entry < EntryCount; ++entry) {
            if (!seen_[size_t(entry)]) {
                line_ = systemLine_;
                // Only the first missing entry in written order is reported.
                return fail(DoorSystemList::Problem::Incomplete, kEntries[size_t(entry)]);
            }
        }
        open_ = false;
        return true;
    }

    bool fail(DoorSystemList::Problem problem, std::string_view field) {
        error_ = {line_, problem, std::string(field)};
        return false;
    }

    std::vector<DoorSystem>& systems_;
    DoorSystemList::Error& error_;
    std::array<bool, EntryCount> seen_{};
    bool open_ = false;
    int line_ = 0;
    int systemLine_ = 0;
};

}  // namespace

bool DoorSystemList::parse(std::string_view text, std::vector<DoorSystem>& systems, Error& error) {
    // The systems are read into a local list, so `systems` keeps its old content when the file is
    // refused.
    std::vector<DoorSystem> read;
    Reader reader(read, error);
    if (!RecordLines::each(text, [&reader](int number, std::string_view line) { return reader.line(number, line); }))
        return false;
    if (!reader.finish()) return false;
    systems = std::move(read);
    return true;
}

std::string DoorSystemList::text(const std::vector<DoorSystem>& systems) {
    std::string out = "# Door systems: see the README's \"Door systems\". Millimetres.\n";
    for (const DoorSystem& s : systems) {
        // `single` needs a non-const system, so it is given a copy.
        DoorSystem copy = s;
        // A blank line precedes each system.
        out += "\nsystem; " + s.name + "\n";
        for (int entry = 0; entry < EntryCount; ++entry) {
            out += std::string(kEntries[size_t(entry)]) + "; ";
            if (const double* value = single(copy, entry)) {
                out += format(*value) + "\n";
                continue;
            }
            const DoorSystem::Deductions& d = entry == Board ? s.board : s.glass;
            out += format(d.width) + "; " + format(d.top) + "; " + format(d.bottom) + "; " + format(d.divider) + "\n";
        }
    }
    return out;
}
