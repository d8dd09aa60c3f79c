/*
 * Paints the door sheet as table rows through TablePainter. It writes a title, then the system
 * line, then for each door a heading, a profiles table and an infills table, then the wardrobe's
 * rails and fittings, the totals, the boards and the warnings. writePdf supplies an A4 portrait
 * layout with no margins and reuses paint through PdfDocument::save, so the printed copy and the
 * PDF come from the same code. Text is translated in the "DoorSheetPrint" context.
 */
#include "doorsheet/DoorSheetPrint.h"

#include "core/QtTranslation.h"
#include "doorsheet/DoorSheet.h"
#include "print/PdfDocument.h"
#include "print/TablePainter.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {
// Units of the three metrics, as the trailing comment gives them.
constexpr TablePainter::Metrics kMetrics{5, 8, 1};  // mm, points, mm

// A translation helper with a fixed context; paintDoor calls QCoreApplication::translate with the
// same context directly.
QString tr(const char* text) { return QCoreApplication::translate("DoorSheetPrint", text); }
QString mm(double value) { return QtTranslation::numberLocale().toString(std::round(value * 10) / 10, 'g', 8); }
QString rounded3(double value) { return QtTranslation::numberLocale().toString(std::round(value * 1000) / 1000, 'g', 8); }

// Paints a door as a heading with its size and rail, a header row and one row per profile, a
// header row and one row per infill, then a gap.
void paintDoor(TablePainter& out, const DoorSheetDoor& door, const QString& colour) {
    out.heading(QCoreApplication::translate("DoorSheetPrint", "Дверь %1: %2 × %3 мм, направляющая %4")
                    .arg(door.number)
                    .arg(mm(door.width), mm(door.height), DoorSheet::shownName(DoorSheet::railName(door.rail))),
                10);
    // The four widths add up to 180 mm, the same width the one-column rows of paint use.
    const QVector<double> profileWidths{70, 40, 30, 40};
    out.row({QCoreApplication::translate("DoorSheetPrint", "Профиль"), QCoreApplication::translate("DoorSheetPrint", "Длина, мм"), QCoreApplication::translate("DoorSheetPrint", "Кол."), QCoreApplication::translate("DoorSheetPrint", "Цвет")}, profileWidths, true);
    for (const DoorProfileCut& p : door.profiles)
        out.row({DoorSheet::shownName(DoorSheet::profileName(p.profile)), mm(p.length), QString::number(p.quantity), colour},
                profileWidths);
    // These seven widths also add up to 180 mm; height and width share one column as "H × W".
    const QVector<double> infillWidths{24, 36, 38, 34, 11, 11, 26};
    out.row({QCoreApplication::translate("DoorSheetPrint", "Панель"), QCoreApplication::translate("DoorSheetPrint", "Заполнение"), QCoreApplication::translate("DoorSheetPrint", "Материал"), QCoreApplication::translate("DoorSheetPrint", "В × Ш, мм"), QCoreApplication::translate("DoorSheetPrint", "Т, мм"), QCoreApplication::translate("DoorSheetPrint", "Кол."), QCoreApplication::translate("DoorSheetPrint", "Площадь, м²")},
            infillWidths, true);
    for (const DoorInfillCut& c : door.infills)
        out.row({c.half ? QCoreApplication::translate("DoorSheetPrint", "%1, половины").arg(c.panel) : QString::number(c.panel),
                 DoorSheet::shownName(DoorSheet::infillName(c.infill, c.tint)), CutList::shownName(c.material),
                 QStringLiteral("%1 × %2").arg(mm(c.height), mm(c.width)), mm(c.thickness), QString::number(c.quantity),
                 rounded3(c.squareMetres())},
                infillWidths);
    out.gap();
}
}  // namespace

// Returns 0 when the painter cannot begin on the device, and otherwise the page count TablePainter
// reports.
int DoorSheetPrint::paint(QPagedPaintDevice& device, const DoorSheet& sheet, const QString& title) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    TablePainter out(painter, device, kMetrics);
    const DoorWardrobe& w = sheet.wardrobe();
    const QString colour = DoorSheet::shownName(DoorSheet::colourName(w.profileColour));
    out.heading(title, 14);
    out.row({tr("Система: %1; цвет профиля: %2; проём %3 × %4 мм")
                 .arg(QString::fromStdString(w.system.name), colour, mm(w.openingWidth), mm(w.openingHeight))},
            {180});
    out.gap();
    for (const DoorSheetDoor& door : sheet.doors()) paintDoor(out, door, colour);
    out.heading(tr("Шкаф"), 11);
    // 110 + 70 keeps the wardrobe and totals rows at the same 180 mm width.
    const QVector<double> widths{110, 70};
    out.row({tr("Направляющая верхняя"), tr("%1 мм").arg(mm(sheet.railLength()))}, widths);
    out.row({tr("Направляющая нижняя"), tr("%1 мм").arg(mm(sheet.railLength()))}, widths);
    out.row({tr("Ролики (комплектов)"), QString::number(sheet.rollerSets())}, widths);
    out.row({tr("Стопоры"), QString::number(sheet.stoppers())}, widths);
    out.gap();
    out.heading(tr("Итого"), 11);
    for (const DoorProfileTotal& t : sheet.profileTotals())
        out.row({tr("%1, %2 (%3 шт.)").arg(DoorSheet::shownName(DoorSheet::profileName(t.profile)), colour).arg(t.pieces),
                 tr("%1 м").arg(rounded3(t.metres))},
                widths);
    for (const DoorGlassTotal& t : sheet.glassTotals())
        out.row({tr("%1 (%2 шт.)").arg(DoorSheet::shownName(DoorSheet::infillName(t.infill, t.tint))).arg(t.pieces),
                 tr("%1 м²").arg(rounded3(t.squareMetres))},
                widths);
    for (const CutListPanel& b : sheet.boards())
        out.row({tr("Плита %1, %2 мм: %3 × %4 мм").arg(CutList::shownName(b.material), mm(b.thickness), mm(b.length), mm(b.width)),
                 tr("%1 шт.").arg(b.quantity)},
                widths);
    for (const QString& warning : sheet.warnings()) out.row({warning}, {180});
    // The painter is ended before the page count is read, which closes the last page on the
    // device.
    painter.end();
    return out.pages();
}

// PdfDocument::save is given the painting callback and the message to use when the painting fails.
bool DoorSheetPrint::writePdf(const QString& path, const DoorSheet& sheet, const QString& title, QString* error) {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return PdfDocument::save(
        path, title, a4, [&](QPagedPaintDevice& device) { return paint(device, sheet, title); },
        tr("не удалось нарисовать страницы"), error);
}
