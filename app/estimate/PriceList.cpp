/*
 * Reads, checks and writes the price list text. parse turns bytes into entries line by line:
 * comment and blank lines collect in a pending buffer that becomes the next entry's leading text,
 * or the list's trailing text after the last entry. Every other line is split by splitFields and
 * typed by parseFields, and the whole read fails on the first bad line. toBytes runs the other
 * way, keeping each entry's source line when it still parses to the same entry and otherwise
 * building a line from fields and escaped. setEntries applies the same header and repeat rules as
 * parse, and find, percent and currency answer look-ups.
 */
#include "estimate/PriceList.h"

#include "core/SafeSaveFile.h"
#include "estimate/Money.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <utility>

const QString PriceList::kFileName = QStringLiteral("Prices.txt");

namespace {

using Kind = PriceEntry::Kind;
using Unit = PriceEntry::Unit;

// The keyword of each kind, one per enumerator. parseFields and keyword both search this table, so
// a new kind needs a row here as well as cases in parseFields and fields.
const std::array<std::pair<Kind, const char*>, 13> kKeywords{{
    {Kind::Header, "morvane-prices"},
    {Kind::Currency, "currency"},
    {Kind::Vat, "vat"},
    {Kind::Markup, "markup"},
    {Kind::Waste, "waste"},
    {Kind::Assembly, "assembly"},
    {Kind::Board, "board"},
    {Kind::Band, "band"},
    {Kind::Door, "door"},
    {Kind::Rail, "rail"},
    {Kind::Fitting, "fitting"},
    {Kind::Labour, "labour"},
    {Kind::Extra, "extra"},
}};

// Digits before the point: prices up to 999 999 999.99, percentages up to 999.99, thicknesses up
// to 999.99 mm.
constexpr int kPriceDigits = 9;
constexpr int kSmallDigits = 3;
// The largest sheet side in millimetres that parseFields accepts; the sheet pattern alone would
// allow up to 99999.
constexpr int kMaxSheetSide = 10000;

// Fields split at each '|' not escaped by a backslash ("\|" is a bar, "\\" a backslash), trimmed.
std::optional<QStringList> splitFields(const QString& line, QString* error) {
    // For "extra | handle a\|b | 150" the loop gives "extra", "handle a|b" and "150". A line with
    // no bar gives one field, and an empty line gives one empty field.
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\')) {
            // A backslash must be followed by a bar or another backslash. A lone one, or one at
            // the end of the line, fails the whole line instead of being kept, so every escape
            // that escaped writes reads back the same.
            if (i + 1 >= line.size() || (line.at(i + 1) != QLatin1Char('|') && line.at(i + 1) != QLatin1Char('\\'))) {
                *error = QCoreApplication::translate("PriceList", "обратная косая черта допустима только перед | или \\");
                return std::nullopt;
            }
            // The ++i steps past the escaped character, so it is taken neither as a separator nor
            // as the start of another escape.
            field += line.at(++i);
        } else if (c == QLatin1Char('|')) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no bar after it, so it is added here; the count of fields is therefore
    // always one more than the count of unescaped bars.
    fields << field.trimmed();
    return fields;
}

// The inverse of splitFields for one field. Backslashes are doubled before bars are escaped. Done
// the other way, the backslash added before a bar would itself be doubled: "a|b" would be written
// as "a\\|b", which reads back as "a\" and "b".
QString escaped(QString field) {
    field.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    field.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    return field;
}

// Blank lines, lines of only blanks, and lines whose first non-blank character is '#' are kept as
// text and never parsed. A '#' after other text is part of the entry line.
bool isComment(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

// A name: not empty, no control characters, no leading or trailing blanks (they would be lost).
bool acceptableName(const QString& name, QString* error) {
    if (name.isEmpty()) {
        *error = QCoreApplication::translate("PriceList", "пустое наименование");
        return false;
    }
    for (const QChar c : name) {
        // Control characters and the Unicode line and paragraph separators are refused, so that a
        // name stays on its one line of the file.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            *error = QCoreApplication::translate("PriceList", "управляющий символ в наименовании");
            return false;
        }
    }
    // splitFields trims every field, so a name with outer blanks would come back different after
    // writing and reading; it is refused instead.
    if (name.trimmed() != name) {
        *error = QCoreApplication::translate("PriceList", "пробелы в начале или в конце наименования");
        return false;
    }
    return true;
}

// Wraps Money::parseHundredths with a message naming the field (what), the text cut to 40
// characters and the allowed digits. With digits 3, "18.5" gives 1850 and "1000" fails.
std::optional<qint64> number(const QString& text, int digits, const QString& what, QString* error) {
    const std::optional<qint64> value = Money::parseHundredths(text, digits);
    if (!value)
        *error = QCoreApplication::translate("PriceList", "%1 «%2» не число с точкой и не более чем двумя знаками после неё (до %3 цифр до точки)")
                     .arg(what, text.left(40))
                     .arg(digits);
    return value;
}

// Each kind has a fixed field count, keyword included; form shows the expected line in the
// message.
bool expectCount(const QStringList& fields, int count, const QString& form, QString* error) {
    if (fields.size() == count) return true;
    *error = QCoreApplication::translate("PriceList", "ожидается «%1»").arg(form);
    return false;
}

}  // namespace

// A linear search of kKeywords, giving an empty string for a kind not in the table.
QString PriceList::keyword(Kind kind) {
    for (const auto& [k, word] : kKeywords)
        if (k == kind) return QString::fromLatin1(word);
    return {};
}

// The unit field as fields writes it and parseFields reads it back: "m2", "sheet 2800x2070", "m"
// or "pc". It is empty for None, which only the header, the currency and the percentages have.
QString PriceList::unitText(const PriceEntry& entry) {
    switch (entry.unit) {
    case Unit::SquareMetre: return QStringLiteral("m2");
    case Unit::Sheet: return QStringLiteral("sheet %1x%2").arg(entry.sheetLength).arg(entry.sheetWidth);
    case Unit::Metre: return QStringLiteral("m");
    case Unit::Piece: return QStringLiteral("pc");
    case Unit::None: break;
    }
    return {};
}

// Builds an entry from fields that are already split and trimmed. fields[0] picks the kind; each
// case then checks the field count, the names and the units, and leaves the number to read in
// value, which is stored once after the switch. Every failure sets error and returns nullopt. The
// entry's leading and source are left empty for the caller.
std::optional<PriceEntry> PriceList::parseFields(const QStringList& fields, QString* error) {
    PriceEntry entry;
    const QString word = fields.value(0);
    bool known = false;
    // The keywords are distinct, so at most one matches. For an empty list, fields.value(0) gives
    // an empty word, which matches none.
    for (const auto& [k, w] : kKeywords) {
        if (word == QLatin1String(w)) {
            entry.kind = k;
            known = true;
        }
    }
    if (!known) {
        *error = QCoreApplication::translate("PriceList", "неизвестный вид записи «%1»").arg(word.left(40));
        return std::nullopt;
    }
    const QString price = QCoreApplication::translate("PriceList", "цена");
    std::optional<qint64> value;
    switch (entry.kind) {
    case Kind::Header:
        if (!expectCount(fields, 2, QStringLiteral("morvane-prices | 1"), error)) return std::nullopt;
        // The version is compared as text, so "01" and "1.0" are refused along with other numbers.
        if (fields[1] != QString::number(kVersion)) {
            *error = QCoreApplication::translate("PriceList", "версия формата «%1» не поддерживается (ожидается %2)").arg(fields[1].left(20)).arg(kVersion);
            return std::nullopt;
        }
        entry.value = kVersion;
        return entry;
    case Kind::Currency:
        if (!expectCount(fields, 2, QCoreApplication::translate("PriceList", "currency | знак"), error)) return std::nullopt;
        if (!acceptableName(fields[1], error)) return std::nullopt;
        // The limit of 8 counts UTF-16 units, as QString::size does.
        if (fields[1].size() > 8) {
            *error = QCoreApplication::translate("PriceList", "знак валюты длиннее 8 символов");
            return std::nullopt;
        }
        entry.name = fields[1];
        return entry;
    case Kind::Vat:
    case Kind::Markup:
    case Kind::Waste:
    case Kind::Assembly:
        if (!expectCount(fields, 2, word + QCoreApplication::translate("PriceList", " | проценты"), error)) return std::nullopt;
        // Percentages are read like prices but with at most three digits before the point: "20"
        // gives 2000, and "999.99" is the largest.
        value = number(fields[1], kSmallDigits, QCoreApplication::translate("PriceList", "процент"), error);
        break;
    case Kind::Board: {
        if (!expectCount(fields, 5, QCoreApplication::translate("PriceList", "board | материал | толщина | m2 или sheet ДxШ | цена"), error))
            return std::nullopt;
        if (!acceptableName(fields[1], error)) return std::nullopt;
        entry.name = fields[1];
        const std::optional<qint64> thickness = number(fields[2], kSmallDigits, QCoreApplication::translate("PriceList", "толщина"), error);
        if (!thickness) return std::nullopt;
        entry.thickness = *thickness;
        // Static, so the pattern is compiled once. It takes 1 to 5 digits per side with no leading
        // zero, and the check below narrows that to kMaxSheetSide. "sheet 2800x2070" gives a sheet
        // of 2800 by 2070 mm, and "sheet 20000x10" is refused.
        static const QRegularExpression sheet(QStringLiteral("^sheet ([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
        const QRegularExpressionMatch match = sheet.match(fields[3]);
        if (fields[3] == QLatin1String("m2")) {
            entry.unit = Unit::SquareMetre;
        } else if (match.hasMatch() && match.captured(1).toInt() <= kMaxSheetSide &&
                   match.captured(2).toInt() <= kMaxSheetSide) {
            entry.unit = Unit::Sheet;
            entry.sheetLength = match.captured(1).toInt();
            entry.sheetWidth = match.captured(2).toInt();
        } else {
            *error = QCoreApplication::translate("PriceList", "единица «%1» не m2 и не sheet ДxШ (мм, до %2)").arg(fields[3].left(40)).arg(kMaxSheetSide);
            return std::nullopt;
        }
        value = number(fields[4], kPriceDigits, price, error);
        break;
    }
    case Kind::Band: {
        if (!expectCount(fields, 3, QCoreApplication::translate("PriceList", "band | толщина | цена за метр"), error)) return std::nullopt;
        const std::optional<qint64> thickness = number(fields[1], kSmallDigits, QCoreApplication::translate("PriceList", "толщина"), error);
        if (!thickness) return std::nullopt;
        entry.thickness = *thickness;
        entry.unit = Unit::Metre;
        value = number(fields[2], kPriceDigits, price, error);
        break;
    }
    case Kind::Door:
    case Kind::Rail:
        if (!expectCount(fields, 2, word + QCoreApplication::translate("PriceList", " | цена"), error)) return std::nullopt;
        // Door and rail have no name and no thickness, so their key is the kind alone and a list
        // holds at most one of each.
        entry.unit = entry.kind == Kind::Door ? Unit::SquareMetre : Unit::Metre;
        value = number(fields[1], kPriceDigits, price, error);
        break;
    case Kind::Fitting:
        if (!expectCount(fields, 4, QCoreApplication::translate("PriceList", "fitting | наименование | pc или m | цена"), error)) return std::nullopt;
        if (!acceptableName(fields[1], error)) return std::nullopt;
        entry.name = fields[1];
        if (fields[2] == QLatin1String("pc")) entry.unit = Unit::Piece;
        else if (fields[2] == QLatin1String("m")) entry.unit = Unit::Metre;
        else {
            *error = QCoreApplication::translate("PriceList", "единица «%1» не pc и не m").arg(fields[2].left(40));
            return std::nullopt;
        }
        value = number(fields[3], kPriceDigits, price, error);
        break;
    case Kind::Labour:
        if (!expectCount(fields, 3, QCoreApplication::translate("PriceList", "labour | part, cut или band | цена"), error)) return std::nullopt;
        if (fields[1] != QLatin1String("part") && fields[1] != QLatin1String("cut") && fields[1] != QLatin1String("band")) {
            *error = QCoreApplication::translate("PriceList", "работа «%1» не part, не cut и не band").arg(fields[1].left(40));
            return std::nullopt;
        }
        entry.name = fields[1];
        // A part is priced per piece; cut and band are priced per metre.
        entry.unit = fields[1] == QLatin1String("part") ? Unit::Piece : Unit::Metre;
        value = number(fields[2], kPriceDigits, price, error);
        break;
    case Kind::Extra:
        if (!expectCount(fields, 3, QCoreApplication::translate("PriceList", "extra | наименование | цена"), error)) return std::nullopt;
        if (!acceptableName(fields[1], error)) return std::nullopt;
        entry.name = fields[1];
        entry.unit = Unit::Piece;
        value = number(fields[2], kPriceDigits, price, error);
        break;
    }
    // A number that failed inside the switch has already set error.
    if (!value) return std::nullopt;
    entry.value = *value;
    // number accepts "0", so board and band refuse a zero thickness here. This check comes after
    // the price, so a line with both a zero thickness and a bad price reports the price.
    if (entry.kind == Kind::Board && entry.thickness == 0) {
        *error = QCoreApplication::translate("PriceList", "толщина 0");
        return std::nullopt;
    }
    if (entry.kind == Kind::Band && entry.thickness == 0) {
        *error = QCoreApplication::translate("PriceList", "толщина 0");
        return std::nullopt;
    }
    return entry;
}

// The inverse of parseFields, unescaped. Prices always get two decimals, while percentages and
// thicknesses are trimmed. A board with thickness 1600 and value 150000 gives "board", its name,
// "16", its unit text and "1500.00". toBytes escapes the result, and the dialog fills its columns
// from it.
QStringList PriceList::fields(const PriceEntry& entry) {
    const QString word = keyword(entry.kind);
    const QString price = Money::formatHundredths(entry.value);
    const QString percent = Money::formatHundredths(entry.value, true);
    const QString thickness = Money::formatHundredths(entry.thickness, true);
    switch (entry.kind) {
    case Kind::Header: return {word, QString::number(entry.value)};
    case Kind::Currency: return {word, entry.name};
    case Kind::Vat:
    case Kind::Markup:
    case Kind::Waste:
    case Kind::Assembly: return {word, percent};
    case Kind::Board: return {word, entry.name, thickness, unitText(entry), price};
    case Kind::Band: return {word, thickness, price};
    case Kind::Door:
    case Kind::Rail: return {word, price};
    case Kind::Fitting: return {word, entry.name, unitText(entry), price};
    case Kind::Labour:
    case Kind::Extra: return {word, entry.name, price};
    }
    // Reached only for a value outside the enumeration.
    return {word};
}

std::optional<PriceList> PriceList::parse(const QByteArray& bytes, QString* error) {
    QString ignored;
    // error may be null; ignored then takes the messages, so every later step can write through
    // error.
    if (!error) error = &ignored;
    // The size is checked on the bytes as given, before the byte-order mark is removed.
    if (bytes.size() > kMaxFileBytes) {
        *error = QCoreApplication::translate("PriceList", "файл больше %1 байт").arg(kMaxFileBytes);
        return std::nullopt;
    }
    PriceList list;
    QByteArray body = bytes;
    // A leading UTF-8 byte-order mark is remembered in byteOrderMark_ so that toBytes puts it
    // back.
    if (body.startsWith("\xEF\xBB\xBF")) {
        list.byteOrderMark_ = true;
        body.remove(0, 3);
    }
    // A zero byte is valid UTF-8, so it is refused here, before decoding.
    if (body.contains('\0')) {
        *error = QCoreApplication::translate("PriceList", "в файле нулевой байт: это не текст");
        return std::nullopt;
    }
    // One byte-order mark was taken off above; the decoder must keep a second one as text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        *error = QCoreApplication::translate("PriceList", "файл не в кодировке UTF-8");
        return std::nullopt;
    }
    // "morvane-prices | 1\r\nvat | 20\r\n" splits into "morvane-prices | 1\r", "vat | 20\r" and an
    // empty last piece. That piece is dropped because the text ends with a line end, and crlf_
    // then comes from the first line. An empty text drops its only piece and ends with no entries.
    QStringList lines = text.split(QLatin1Char('\n'));
    list.finalNewline_ = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    if (list.finalNewline_) lines.removeLast();
    // A line is terminated unless it is the last of a file without a final line end.
    const auto terminated = [&](qsizetype i) { return i + 1 < lines.size() || list.finalNewline_; };
    // The first terminated line decides the line ends for the whole file; an unterminated sole
    // line counts as LF.
    list.crlf_ = !lines.isEmpty() && terminated(0) && lines.first().endsWith(QLatin1Char('\r'));
    QString pending;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const auto fail = [&](const QString& reason) {
            *error = QCoreApplication::translate("PriceList", "строка %1: %2").arg(i + 1).arg(reason);
            return std::nullopt;
        };
        // Every terminated line must agree with the first; an unterminated last line has no end to
        // compare.
        if (terminated(i) && line.endsWith(QLatin1Char('\r')) != list.crlf_)
            return fail(QCoreApplication::translate("PriceList", "концы строк то CR LF, то LF"));
        // Only a terminated line loses its CR. A CR left anywhere is refused by the next check,
        // including one at the end of an unterminated last line.
        if (terminated(i) && list.crlf_) line.chop(1);
        if (line.contains(QLatin1Char('\r'))) return fail(QCoreApplication::translate("PriceList", "символ CR внутри строки"));
        // The length is checked after the CR is removed and counts UTF-16 units.
        if (line.size() > kMaxLineChars) return fail(QCoreApplication::translate("PriceList", "строка длиннее %1 символов").arg(kMaxLineChars));
        if (isComment(line)) {
            // Comment lines keep their text but are stored ending in '\n' whatever the file used;
            // toBytes turns these back into CR LF when crlf_ is set.
            pending += line + QLatin1Char('\n');
            continue;
        }
        // Only entries count toward kMaxEntries; comment lines are limited by the file size alone.
        if (list.entries_.size() >= kMaxEntries) return fail(QCoreApplication::translate("PriceList", "записей больше %1").arg(kMaxEntries));
        const std::optional<QStringList> fields = splitFields(line, error);
        // fail puts the line number, counted from 1, before the reason that splitFields or
        // parseFields left in error.
        if (!fields) return fail(*error);
        std::optional<PriceEntry> entry = parseFields(*fields, error);
        if (!entry) return fail(*error);
        // The first entry must be the header and no later entry may be one; comment lines before
        // the header are allowed.
        if (list.entries_.isEmpty() != (entry->kind == Kind::Header))
            return fail(list.entries_.isEmpty() ? QCoreApplication::translate("PriceList", "первая запись не «morvane-prices | 1»")
                                                : QCoreApplication::translate("PriceList", "заголовок повторён"));
        // A quadratic check bounded by kMaxEntries. sameKey compares kind, name and thickness, so
        // the same material priced in another unit is still a repeat.
        for (const PriceEntry& earlier : std::as_const(list.entries_))
            if (earlier.sameKey(*entry)) return fail(QCoreApplication::translate("PriceList", "повтор цены: %1").arg(fields->join(QStringLiteral(" | ")).left(80)));
        entry->leading = pending;
        entry->source = line;
        pending.clear();
        list.entries_.append(*entry);
    }
    // An empty file, or one of only comments and blank lines, is refused.
    if (list.entries_.isEmpty()) {
        *error = QCoreApplication::translate("PriceList", "нет записи «morvane-prices | 1»: это не прайс-лист");
        return std::nullopt;
    }
    // The lines after the last entry, kept so that toBytes writes them back.
    list.trailing_ = pending;
    return list;
}

std::optional<PriceList> PriceList::read(const QString& path, QString* error) {
    QString ignored;
    if (!error) error = &ignored;
    QFile file(path);
    // isFile turns away directories and missing paths before the open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("PriceList", "%1: файл не открывается (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    // Reading one byte past the limit lets parse see that the file is too large and refuse it,
    // without reading the rest.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    std::optional<PriceList> list = parse(bytes, error);
    // The path goes before parse's message, giving "path: строка N: reason".
    if (!list) *error = QStringLiteral("%1: %2").arg(path, *error);
    return list;
}

// Each entry is written as its leading text followed by its line. The stored source is parsed
// again and kept only when it still gives an entry sameAs the current one, so an unchanged entry
// keeps its spacing and number style ("20" rather than "20.00"). A new or changed entry is rebuilt
// from its escaped fields joined with " | ".
QByteArray PriceList::toBytes() const {
    const QString end = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const auto withEnds = [&](QString lines) {
        if (crlf_) lines.replace(QLatin1Char('\n'), end);
        return lines;
    };
    QString text;
    for (const PriceEntry& entry : entries_) {
        text += withEnds(entry.leading);
        QString line = entry.source;
        QString unused;
        const std::optional<QStringList> sourceFields = line.isEmpty() ? std::nullopt : splitFields(line, &unused);
        const std::optional<PriceEntry> original = sourceFields ? parseFields(*sourceFields, &unused) : std::nullopt;
        if (!original || !original->sameAs(entry)) {
            QStringList parts;
            for (const QString& field : fields(entry)) parts << escaped(field);
            line = parts.join(QStringLiteral(" | "));
        }
        text += line + end;
    }
    text += withEnds(trailing_);
    // When the file read had no final line end, the last end written is removed, whether it
    // followed an entry or a trailing comment.
    if (!finalNewline_ && text.endsWith(end)) text.chop(end.size());
    QByteArray bytes = text.toUtf8();
    if (byteOrderMark_) bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

bool PriceList::write(const QString& path, QString* error) const {
    QString reason;
    // The whole of toBytes is built before SafeSaveFile::replace is called. error is set only on
    // failure, and only when it is not null.
    if (SafeSaveFile::replace(path, toBytes(), &reason)) return true;
    if (error) *error = reason;
    return false;
}

// Checks the same header and repeat rules as parse over the whole vector before storing anything,
// so a refusal leaves entries_ as it was. Names, units and numbers are not checked here.
bool PriceList::setEntries(const QVector<PriceEntry>& entries, QString* error) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if ((i == 0) != (entries[i].kind == Kind::Header)) {
            if (error) *error = QCoreApplication::translate("PriceList", "заголовок «morvane-prices | 1» должен быть первой записью, и только один");
            return false;
        }
        for (qsizetype j = 0; j < i; ++j) {
            if (entries[j].sameKey(entries[i])) {
                if (error) *error = QCoreApplication::translate("PriceList", "повтор цены: %1").arg(fields(entries[i]).join(QStringLiteral(" | ")));
                return false;
            }
        }
    }
    // An empty vector passes the loop untouched and is refused here.
    if (entries.isEmpty()) {
        if (error) *error = QCoreApplication::translate("PriceList", "нет заголовка «morvane-prices | 1»");
        return false;
    }
    entries_ = entries;
    return true;
}

// Returns the first entry with the same key; since parse and setEntries refuse repeats, there is
// at most one. The default name and thickness suit the settings, which have neither.
const PriceEntry* PriceList::find(Kind kind, const QString& name, qint64 thickness) const {
    for (const PriceEntry& entry : entries_)
        if (entry.kind == kind && entry.name == name && entry.thickness == thickness) return &entry;
    return nullptr;
}

qint64 PriceList::percent(Kind kind) const {
    if (const PriceEntry* entry = find(kind)) return entry->value;
    // A missing VAT gives kDefaultVat (20 %), and a missing markup, waste or assembly gives 0.
    return kind == Kind::Vat ? kDefaultVat : 0;
}

// Returns the sign from the currency entry, or the rouble sign when the list has none.
QString PriceList::currency() const {
    for (const PriceEntry& entry : entries_)
        if (entry.kind == Kind::Currency) return entry.name;
    return QStringLiteral("₽");
}

QString PriceList::listFile(const QString& userFolder, const QString& applicationFolder) {
    const QString user = userListFile(userFolder);
    // Falls back to Resources/Prices.txt under applicationFolder whether or not that file exists;
    // read then reports a missing file.
    return QFileInfo::exists(user) ? user : QDir(applicationFolder).filePath(QStringLiteral("Resources/") + kFileName);
}

QString PriceList::userListFile(const QString& userFolder) { return QDir(userFolder).filePath(kFileName); }
