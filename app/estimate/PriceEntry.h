// One line of the price list: what is priced (its kind and key) and its value, with the text it
// was read from so that an unchanged entry is written back exactly as it stood.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

struct PriceEntry final {
    enum class Kind { Header, Currency, Vat, Markup, Waste, Assembly, Board, Band, Door, Rail, Fitting, Labour, Extra };
    enum class Unit { None, SquareMetre, Sheet, Metre, Piece };

    Kind kind = Kind::Header;
    QString name;          // board material, fitting, labour item ("part", "cut", "band"), extra; the currency sign
    qint64 thickness = 0;  // board and band: hundredths of a millimetre
    Unit unit = Unit::None;
    int sheetLength = 0, sheetWidth = 0;  // a board sold by the sheet: the sheet, millimetres
    qint64 value = 0;      // prices in kopecks, percentages in hundredths of a percent, the format's version

    QString leading;  // the comment and blank lines above the entry, as read
    QString source;   // the entry's own line as read; empty for a new entry

    // Kind and key and value, leaving out the text it came from.
    bool sameAs(const PriceEntry& other) const {
        return kind == other.kind && name == other.name && thickness == other.thickness && unit == other.unit &&
               sheetLength == other.sheetLength && sheetWidth == other.sheetWidth && value == other.value;
    }
    // Whether other prices the same thing (a second one is refused).
    bool sameKey(const PriceEntry& other) const {
        return kind == other.kind && name == other.name && thickness == other.thickness;
    }
    bool isPercent() const {
        return kind == Kind::Vat || kind == Kind::Markup || kind == Kind::Waste || kind == Kind::Assembly;
    }
};
