/*
 * Turns a DoorSheet into CSV text of eleven columns: a header row, then for each door one door row
 * followed by its profile rows and its infill rows, then the roller-set and stopper rows, then one
 * row per profile total and per glass total. Every data row is built as a Row, so its fields come
 * out in the header's order and unused fields become empty cells. save() only hands the finished
 * bytes to SafeSaveFile::replace.
 */
#include "doorsheet/DoorSheetCsv.h"

#include "core/CsvWriter.h"
#include "core/SafeSaveFile.h"
#include "doorsheet/DoorSheet.h"

#include <QStringList>

namespace {

// Lengths keep one decimal and areas three, both formatted through CsvWriter::number.
QString mm(double value) { return CsvWriter::number(value, 1); }
QString area(double value) { return CsvWriter::number(value, 3); }

// Door, section, name, length, width, thickness, quantity, material, colour, area, metres.
struct Row {
    // The member order must match the header row written in toCsv, and fields() returns the
    // members in that order, so adding a column means changing the header, this struct and every
    // Row built below.
    QString door, section, name, length, width, thickness, quantity, material, colour, squareMetres, metres;
    QStringList fields() const {
        return {door, section, name, length, width, thickness, quantity, material, colour, squareMetres, metres};
    }
};

}  // namespace

QByteArray DoorSheetCsv::toCsv(const DoorSheet& sheet) {
    CsvWriter csv;
    csv.addRow({QStringLiteral("Дверь"), QStringLiteral("Раздел"), QStringLiteral("Наименование"), QStringLiteral("Длина, мм"),
                QStringLiteral("Ширина, мм"), QStringLiteral("Толщина, мм"), QStringLiteral("Кол-во"), QStringLiteral("Материал"),
                QStringLiteral("Цвет"), QStringLiteral("Площадь, м²"), QStringLiteral("Метры")});
    const DoorWardrobe& w = sheet.wardrobe();
    const QString colour = DoorSheet::colourName(w.profileColour);
    const QString system = QString::fromStdString(w.system.name);
    for (const DoorSheetDoor& door : sheet.doors()) {
        const QString which = QString::number(door.number);
        // The door row puts the door's height under length and its width under width, the system
        // name under material, and the face area under area, e.g. 900 × 2400 mm gives 2.160 m².
        csv.addRow(Row{which, QStringLiteral("Дверь"), DoorSheet::railName(door.rail), mm(door.height), mm(door.width), {},
                       QStringLiteral("1"), system, colour, area(door.width * door.height / 1e6), {}}
                       .fields());
        // The metres column is the piece length times the count, e.g. 2380 mm × 2 gives 4.760.
        for (const DoorProfileCut& p : door.profiles)
            csv.addRow(Row{which, QStringLiteral("Профиль"), DoorSheet::profileName(p.profile), mm(p.length), {}, {},
                           QString::number(p.quantity), {}, colour, {}, CsvWriter::number(p.length * p.quantity / 1000, 3)}
                           .fields());
        // An infill row carries its panel number in the section text and leaves the colour empty;
        // the half flag is not written.
        for (const DoorInfillCut& c : door.infills)
            csv.addRow(Row{which, QStringLiteral("Заполнение %1").arg(c.panel), DoorSheet::infillName(c.infill, c.tint),
                           mm(c.height), mm(c.width), mm(c.thickness), QString::number(c.quantity), c.material, {},
                           area(c.squareMetres()), {}}
                           .fields());
    }
    // The fittings rows are left out when there are no doors, since both counts would be zero.
    if (!sheet.doors().isEmpty()) {
        csv.addRow(Row{{}, QStringLiteral("Фурнитура"), QStringLiteral("Ролики (комплект)"), {}, {}, {},
                       QString::number(sheet.rollerSets()), {}, {}, {}, {}}
                       .fields());
        csv.addRow(Row{{}, QStringLiteral("Фурнитура"), QStringLiteral("Стопор"), {}, {}, {}, QString::number(sheet.stoppers()),
                       {}, {}, {}, {}}
                       .fields());
    }
    // The totals rows have no door number; profile totals give pieces and metres in the profile
    // colour, and glass totals give pieces and area.
    for (const DoorProfileTotal& t : sheet.profileTotals())
        csv.addRow(Row{{}, QStringLiteral("Итого"), DoorSheet::profileName(t.profile), {}, {}, {}, QString::number(t.pieces), {},
                       colour, {}, CsvWriter::number(t.metres, 3)}
                       .fields());
    for (const DoorGlassTotal& t : sheet.glassTotals())
        csv.addRow(Row{{}, QStringLiteral("Итого"), DoorSheet::infillName(t.infill, t.tint), {}, {}, {}, QString::number(t.pieces),
                       {}, {}, area(t.squareMetres), {}}
                       .fields());
    return csv.bytes();
}

bool DoorSheetCsv::save(const DoorSheet& sheet, const QString& path, QString* error) {
    return SafeSaveFile::replace(path, toCsv(sheet), error);
}
