// The sheets and offcuts in stock and the saw's settings, as kept in the stock file of the
// application-data folder. Plain C++ so that the reader can be fuzzed on its own. Millimetres.
//
// The file is UTF-8 text, one entry a line, fields separated by ';', '#' starts a comment, numbers
// with a decimal point:
//
//   kerf; 4                                   the saw's cut width
//   trim; 10                                  cut off each edge of a sheet
//   min offcut; 300; 300                      the smallest leftover worth keeping
//   sheet; <material|*>; <thickness|from-to|*>; <length>; <width>
//   offcut; <material|*>; <thickness|from-to|*>; <length>; <width>; <count>
//
// A panel takes the sheet entry that names its material and thickness, else the most specific one
// that matches; offcuts are offered first, in file order, when asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SheetStockEntry final {
    std::string material = "*";  // "*" any
    double thinnest = 0;          // the thicknesses it is for; 0 and 0 any
    double thickest = 0;
    double length = 0;  // along the grain
    double width = 0;
    int count = -1;  // offcuts: how many; sheets: -1
    bool offcut = false;

    bool matches(const std::string& name, double thickness) const;
};

class SheetStockList final {
public:
    enum class Problem { None, UnknownEntry, MissingField, ExtraField, BadNumber, OutOfRange, Repeated, NotText };
    struct Error {
        int line = 0;
        Problem problem = Problem::None;
        std::string field;  // the offending text
    };

    // The defaults: boards 2800 × 2070, boards up to 6 mm (back panels) 2440 × 1220, kerf 4,
    // trim 10, offcuts from 300 × 300.
    static SheetStockList defaults();
    // Reads the file's text over the defaults' settings (its sheets and offcuts replace the
    // defaults' when it lists any); false with the first error.
    static bool parse(std::string_view text, SheetStockList& list, Error& error);
    std::string text() const;

    // The stock for one material and thickness: its offcuts first when asked, then its sheet.
    std::vector<SheetStockEntry> stockFor(const std::string& material, double thickness, bool withOffcuts) const;

    double kerf = 4;
    double trim = 10;
    double minOffcutLength = 300;
    double minOffcutWidth = 300;
    std::vector<SheetStockEntry> entries;  // in file order
};
