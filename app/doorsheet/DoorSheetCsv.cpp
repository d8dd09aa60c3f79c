#include "doorsheet/DoorSheetCsv.h"

#include "core/SafeSaveFile.h"
#include "doorsheet/DoorSheet.h"

#include <QStringList>

#include <cmath>

namespace {

QString number(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
QString mm(double value) { return number(value, 1); }
QString area(double value) { return number(value, 3); }

QString field(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Door, section, name, length, width, thickness, quantity, material, colour, area, metres.
struct Row {
    QString door, section, name, length, width, thickness, quantity, material, colour, squareMetres, metres;
    QStringList fields() const {
        return {door, section, name, length, width, thickness, quantity, material, colour, squareMetres, metres};
    }
};

}  // namespace

QByteArray DoorSheetCsv::toCsv(const DoorSheet& sheet) {
    QString text;
    auto add = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields) quoted << field(f);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    add({QStringLiteral("Дверь"), QStringLiteral("Раздел"), QStringLiteral("Наименование"), QStringLiteral("Длина, мм"),
         QStringLiteral("Ширина, мм"), QStringLiteral("Толщина, мм"), QStringLiteral("Кол-во"), QStringLiteral("Материал"),
         QStringLiteral("Цвет"), QStringLiteral("Площадь, м²"), QStringLiteral("Метры")});
    const DoorWardrobe& w = sheet.wardrobe();
    const QString colour = DoorSheet::colourName(w.profileColour);
    const QString system = QString::fromStdString(w.system.name);
    for (const DoorSheetDoor& door : sheet.doors()) {
        const QString which = QString::number(door.number);
        add(Row{which, QStringLiteral("Дверь"), DoorSheet::railName(door.rail), mm(door.height), mm(door.width), {},
                QStringLiteral("1"), system, colour, area(door.width * door.height / 1e6), {}}
                .fields());
        for (const DoorProfileCut& p : door.profiles)
            add(Row{which, QStringLiteral("Профиль"), DoorSheet::profileName(p.profile), mm(p.length), {}, {},
                    QString::number(p.quantity), {}, colour, {}, number(p.length * p.quantity / 1000, 3)}
                    .fields());
        for (const DoorInfillCut& c : door.infills)
            add(Row{which, QStringLiteral("Заполнение %1").arg(c.panel), DoorSheet::infillName(c.infill, c.tint),
                    mm(c.height), mm(c.width), mm(c.thickness), QString::number(c.quantity), c.material, {},
                    area(c.squareMetres()), {}}
                    .fields());
    }
    if (!sheet.doors().isEmpty()) {
        add(Row{{}, QStringLiteral("Фурнитура"), QStringLiteral("Ролики (комплект)"), {}, {}, {},
                QString::number(sheet.rollerSets()), {}, {}, {}, {}}
                .fields());
        add(Row{{}, QStringLiteral("Фурнитура"), QStringLiteral("Стопор"), {}, {}, {}, QString::number(sheet.stoppers()),
                {}, {}, {}, {}}
                .fields());
    }
    for (const DoorProfileTotal& t : sheet.profileTotals())
        add(Row{{}, QStringLiteral("Итого"), DoorSheet::profileName(t.profile), {}, {}, {}, QString::number(t.pieces), {},
                colour, {}, number(t.metres, 3)}
                .fields());
    for (const DoorGlassTotal& t : sheet.glassTotals())
        add(Row{{}, QStringLiteral("Итого"), DoorSheet::infillName(t.infill, t.tint), {}, {}, {}, QString::number(t.pieces),
                {}, {}, area(t.squareMetres), {}}
                .fields());
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool DoorSheetCsv::save(const DoorSheet& sheet, const QString& path, QString* error) {
    return SafeSaveFile::replace(path, toCsv(sheet), error);
}
