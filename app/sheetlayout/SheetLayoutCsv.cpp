// Writing the placements as CSV.
#include "sheetlayout/SheetLayoutCsv.h"

#include "core/SafeSaveFile.h"
#include "sheetlayout/SheetLayoutPlan.h"

#include <QStringList>

namespace {

// A field is quoted only when it holds a comma, a quote or a newline, and inner quotes are
// doubled: a"b,c becomes "a""b,c".
QString field(QString text) {
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// Converts layout units to millimetres with one decimal. QString::number writes a decimal point
// whatever the locale.
QString mm(int units) {
    return QString::number(SheetLayoutPlan::millimetres(units), 'f', 1);
}

}  // namespace

QByteArray SheetLayoutCsv::toCsv(const QVector<MaterialSheets>& groups) {
    QStringList lines;
    lines << QStringLiteral("Материал,Толщина мм,Лист,Деталь,Наименование,X мм,Y мм,Длина мм,Ширина мм,Повёрнута");
    int sheetNumber = 0;
    for (const MaterialSheets& group : groups) {
        for (const SheetPlan& sheet : group.layout.sheets) {
            // Sheet numbers continue across boards, so the first sheet of a second board follows
            // on from the last sheet of the first.
            ++sheetNumber;
            for (const SheetPlacement& p : sheet.placements) {
                const CutListPanel* panel = group.panel(p.piece);
                // X and Y are the laid position. For a turned placement the two size columns swap
                // back, so they give the piece's own length and width.
                QStringList row{field(group.material), QString::number(group.thickness, 'g', 6),
                                QString::number(sheetNumber), QString::number(p.piece),
                                field(panel ? panel->name : QString()), mm(p.rect.x), mm(p.rect.y),
                                mm(p.rotated ? p.rect.width : p.rect.length), mm(p.rotated ? p.rect.length : p.rect.width),
                                p.rotated ? QStringLiteral("да") : QStringLiteral("нет")};
                lines << row.join(QLatin1Char(','));
            }
        }
    }
    // The rows are prefixed with the UTF-8 byte-order mark, and every row ends with CRLF, the last
    // one included.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool SheetLayoutCsv::save(const QVector<MaterialSheets>& groups, const QString& path, QString* error) {
    return SafeSaveFile::replace(path, toCsv(groups), error);
}
