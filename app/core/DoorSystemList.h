// The door systems: the shipped ones and the user's own from the file "DoorSystems.txt" in the
// application-data folder. Plain C++, so that the reader can be fuzzed on its own.
//
// The file is UTF-8 text, one entry a line, fields separated by ';', '#' starts a comment,
// millimetres with a decimal point. A system starts with its name and lists every other entry
// once, in any order:
//
//   system; Мой профиль
//   overlap; 20                  neighbouring doors overlap (0 to 200)
//   handle width; 40             visible widths and heights of the profiles
//   top height; 40
//   bottom height; 80
//   divider height; 30
//   handle cut; 2                handle profile = door height - handle cut
//   rail cut; 64                 top and bottom profiles = door width - rail cut
//   divider cut; 66              divider = door width - divider cut
//   board; 60; 30; 70; 10        infill deductions for board: width; top; bottom; divider
//   glass; 62; 31; 71; 12        the same for 4 mm mirror and glass
//
// A file with any fault is refused as a whole with the line and the reason.
#pragma once

#include "core/DoorSystem.h"

#include <string>
#include <string_view>
#include <vector>

class DoorSystemList final {
public:
    enum class Problem {
        None, UnknownEntry, MissingField, ExtraField, BadNumber, OutOfRange, Repeated, OutsideSystem,
        Incomplete, BadName, NotText
    };
    struct Error {
        int line = 0;
        Problem problem = Problem::None;
        std::string field;  // the offending text; for Incomplete the entry missing
    };

    // The longest name in characters (the engine keeps 63 UTF-16 units).
    static constexpr int kLongestName = 63;

    // The systems of a file's text, without the shipped ones; false with the first error. A name
    // may not repeat, nor take a shipped system's name.
    static bool parse(std::string_view text, std::vector<DoorSystem>& systems, Error& error);
    // The text of systems in the file's form.
    static std::string text(const std::vector<DoorSystem>& systems);
};
