/*
 * Turns a CutList's panels into CSV bytes in one of three column layouts and saves them. toCsv
 * writes the heading chosen by the preset, then one row per panel from the row builder of the same
 * preset. Every length goes through number, so the unit and decimal mark apply to all columns
 * alike. Only the panels are written; fittings and the summary are not.
 */
#include "cutlist/CutListCsv.h"

#include "core/CsvWriter.h"
#include "core/SafeSaveFile.h"
#include "cutlist/CutList.h"

#include <cmath>
#include <QCoreApplication>

namespace {
// number divides by this, so 600 mm becomes 23.622 in at three decimals.
constexpr double kMillimetresPerInch = 25.4;

// Fourteen columns in the Generic heading's order: finished sizes, the four bands as numbers even
// when zero, then the sizes to saw.
QStringList genericRow(const CutListPanel& p, const CutListCsv::Options& o) {
    auto n = [&](double mm) { return CutListCsv::number(mm, o); };
    return {QString::number(p.number), p.name, n(p.length), n(p.width), n(p.thickness), QString::number(p.quantity),
            p.material, p.grain ? QStringLiteral("да") : QStringLiteral("нет"),
            n(p.bands[CutListPanel::Top]), n(p.bands[CutListPanel::Left]), n(p.bands[CutListPanel::Bottom]),
            n(p.bands[CutListPanel::Right]), n(p.cutLength()), n(p.cutWidth())};
}

// Uses the sizes to saw, not the finished ones. Commas are stripped from label and material so
// these fields never hold one, whatever separator is chosen.
QStringList optimizerRow(const CutListPanel& p, const CutListCsv::Options& o) {
    QString label = QStringLiteral("%1 %2").arg(p.number).arg(p.name);
    label.remove(QLatin1Char(','));
    QString material = p.material;
    material.remove(QLatin1Char(','));
    return {CutListCsv::number(p.cutLength(), o), CutListCsv::number(p.cutWidth(), o), QString::number(p.quantity),
            label, QStringLiteral("true"), material};
}

// A band column: its thickness, empty for an unbanded edge.
QString bandField(double thickness, const CutListCsv::Options& o) {
    return thickness > 0 ? CutListCsv::number(thickness, o) : QString();
}

// Finished sizes, not cut sizes. Rotate is the inverse of grain: a panel whose grain must be kept
// is marked not rotatable.
QStringList edgeBandsRow(const CutListPanel& p, const CutListCsv::Options& o) {
    return {QStringLiteral("%1 %2").arg(p.number).arg(p.name), CutListCsv::number(p.length, o),
            CutListCsv::number(p.width, o), QString::number(p.quantity),
            p.grain ? QStringLiteral("false") : QStringLiteral("true"), p.material,
            bandField(p.bands[CutListPanel::Top], o), bandField(p.bands[CutListPanel::Left], o),
            bandField(p.bands[CutListPanel::Bottom], o), bandField(p.bands[CutListPanel::Right], o)};
}

// Optimizer and EdgeBands get fixed English headings without units; Generic breaks out of the
// switch to Russian headings that name the chosen unit in each length column.
QStringList heading(CutListCsv::Preset preset, CutListCsv::Unit unit) {
    switch (preset) {
    case CutListCsv::Preset::Optimizer:
        return QStringLiteral("Length,Width,Qty,Label,Enabled,Material").split(QLatin1Char(','));
    case CutListCsv::Preset::EdgeBands:
        return QStringLiteral("Description,Length,Width,Qty,Rotate,Material,Top band,Left band,Bottom band,Right band")
            .split(QLatin1Char(','));
    case CutListCsv::Preset::Generic: break;
    }
    const QString u = unit == CutListCsv::Unit::Inches ? QStringLiteral("дюйм") : QStringLiteral("мм");
    return {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Длина, %1").arg(u),
            QStringLiteral("Ширина, %1").arg(u), QStringLiteral("Толщина, %1").arg(u), QStringLiteral("Кол-во"),
            QStringLiteral("Материал"), QStringLiteral("Текстура (не поворачивать)"),
            QStringLiteral("Кромка сверху, %1").arg(u), QStringLiteral("Кромка слева, %1").arg(u),
            QStringLiteral("Кромка снизу, %1").arg(u), QStringLiteral("Кромка справа, %1").arg(u),
            QStringLiteral("Длина в распил, %1").arg(u), QStringLiteral("Ширина в распил, %1").arg(u)};
}
}  // namespace

// Kept in the order of Preset, because the dialog casts the combo's index straight to the enum.
QStringList CutListCsv::presetNames() {
    return {QCoreApplication::translate("CutListCsv", "Все столбцы"), QCoreApplication::translate("CutListCsv", "Для программы раскроя (Length, Width, Qty...)"),
            QCoreApplication::translate("CutListCsv", "С кромками (Top band, Left band...)")};
}

QString CutListCsv::number(double millimetres, const Options& options) {
    const bool inches = options.unit == Unit::Inches;
    const double value = inches ? millimetres / kMillimetresPerInch : millimetres;
    // The text is formatted with a point, which is then swapped for the chosen mark, so 23.622
    // becomes 23,622 with a comma.
    QString text = CsvWriter::number(value, inches ? 3 : 1);
    return text.replace(QLatin1Char('.'), options.decimalMark);
}

QByteArray CutListCsv::toCsv(const CutList& list, const Options& options) {
    CsvWriter csv(options.separator);
    csv.addRow(heading(options.preset, options.unit));
    for (const CutListPanel& panel : list.panels()) {
        switch (options.preset) {
        case Preset::Generic: csv.addRow(genericRow(panel, options)); break;
        case Preset::Optimizer: csv.addRow(optimizerRow(panel, options)); break;
        case Preset::EdgeBands: csv.addRow(edgeBandsRow(panel, options)); break;
        }
    }
    return csv.bytes();
}

bool CutListCsv::save(const CutList& list, const QString& path, const Options& options, QString* error) {
    // The whole byte array is built before the file is touched.
    return SafeSaveFile::replace(path, toCsv(list, options), error);
}
