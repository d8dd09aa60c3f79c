/*
 * Puts the cut list or its labels on a paged device. paint opens a painter and either passes it to
 * CutListLabels or to paintList. paintList uses TablePainter to lay out, in order, the title, the
 * panel table, the fittings table, the summary rows and the banding footnote. writePdf sets up a
 * margin-free PDF page of the chosen paper and counts it a success when any page was painted.
 */
#include "cutlist/CutListPrint.h"
#include "core/QtTranslation.h"

#include "cutlist/CutList.h"
#include "cutlist/CutListLabels.h"
#include "print/TablePainter.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QCoreApplication>

#include <cmath>

namespace {
constexpr TablePainter::Metrics kMetrics{5, 8, 1};  // mm, points, mm

// Up to 8 significant digits in the app's number locale, trailing zeros dropped.
QString mm(double value) { return QtTranslation::numberLocale().toString(value, 'g', 8); }

// pages is filled from the TablePainter once everything is laid out.
void paintList(QPainter& painter, QPagedPaintDevice& device, const CutList& list, const QString& title, int& pages) {
    TablePainter out(painter, device, kMetrics);
    out.heading(title, 14);
    // The eight widths line up with the eight cells of the header and of each panel row.
    const QVector<double> panelWidths{6, 40, 34, 9, 26, 11, 24, 30};  // 180 mm, A4 and Letter less margins
    out.heading(QCoreApplication::translate("CutListPrint", "Панели"), 11);
    out.row({QStringLiteral("№"), QCoreApplication::translate("CutListPrint", "Наименование"), QCoreApplication::translate("CutListPrint", "Д × Ш × Т, мм"), QCoreApplication::translate("CutListPrint", "Кол."),
             QCoreApplication::translate("CutListPrint", "Материал"), QCoreApplication::translate("CutListPrint", "Текст."), QCoreApplication::translate("CutListPrint", "Кромка В/Л/Н/П"),
             QCoreApplication::translate("CutListPrint", "В распил")},
            panelWidths, true);
    for (const CutListPanel& p : list.panels()) {
        QStringList bands;
        // Bands appear in Edge order, matching the header's four letters, with a dash where there
        // is none: {2, 0, 0.4, 0} shows "2/–/0.4/–".
        for (double band : p.bands) bands << (band > 0 ? mm(band) : QStringLiteral("–"));
        // The last cell is the finished size less the bands. 600 × 300 with 2 on Top and 0.4 on
        // Bottom cuts 600 × 297.6.
        out.row({QString::number(p.number), CutList::shownName(p.name),
                 QStringLiteral("%1 × %2 × %3").arg(mm(p.length), mm(p.width), mm(p.thickness)),
                 QString::number(p.quantity), CutList::shownName(p.material), p.grain ? QCoreApplication::translate("CutListPrint", "да") : QCoreApplication::translate("CutListPrint", "нет"),
                 bands.join(QLatin1Char('/')), QStringLiteral("%1 × %2").arg(mm(p.cutLength()), mm(p.cutWidth()))},
                panelWidths);
    }
    out.gap();
    out.heading(QCoreApplication::translate("CutListPrint", "Фурнитура"), 11);
    // These four also add up to 180 mm.
    const QVector<double> fittingWidths{70, 40, 60, 10};
    out.row({QCoreApplication::translate("CutListPrint", "Наименование"), QCoreApplication::translate("CutListPrint", "Длина, мм"), QCoreApplication::translate("CutListPrint", "Размер, мм"), QCoreApplication::translate("CutListPrint", "Кол.")},
            fittingWidths, true);
    for (const CutListFitting& f : list.fittings())
        out.row({CutList::shownName(f.name), f.length > 0 ? mm(f.length) : QString(), f.size, QString::number(f.quantity)}, fittingWidths);
    out.gap();
    out.heading(QCoreApplication::translate("CutListPrint", "Итого"), 11);
    const CutListSummary& s = list.summary();
    const QVector<double> summaryWidths{110, 70};
    // Areas and lengths are rounded to three decimals before formatting: 1.23456 m² shows as
    // 1.235.
    for (const CutListSummary::Board& b : s.boards)
        out.row({QCoreApplication::translate("CutListPrint", "Плита: %1, %2 мм").arg(CutList::shownName(b.material), mm(b.thickness)),
                 QCoreApplication::translate("CutListPrint", "%1 м²").arg(mm(std::round(b.squareMetres * 1000) / 1000))},
                summaryWidths);
    for (const CutListSummary::Band& b : s.bands)
        out.row({QCoreApplication::translate("CutListPrint", "Кромка %1 мм").arg(mm(b.thickness)),
                 QCoreApplication::translate("CutListPrint", "%1 м").arg(mm(std::round(b.metres * 1000) / 1000))},
                summaryWidths);
    for (const CutListSummary::Glass& g : s.glass)
        out.row({CutList::shownName(g.name), QCoreApplication::translate("CutListPrint", "%1 м², %2 шт.")
                                                 .arg(mm(std::round(g.squareMetres * 1000) / 1000))
                                                 .arg(g.pieces)},
                summaryWidths);
    // These rows are printed even when their value is zero.
    out.row({QCoreApplication::translate("CutListPrint", "Штанги для вешалок"), QCoreApplication::translate("CutListPrint", "%1 м").arg(mm(std::round(s.hangingRailMetres * 1000) / 1000))},
            summaryWidths);
    out.row({QCoreApplication::translate("CutListPrint", "Площадь полок"), QCoreApplication::translate("CutListPrint", "%1 м²").arg(mm(std::round(s.shelfSquareMetres * 1000) / 1000))},
            summaryWidths);
    out.row({QCoreApplication::translate("CutListPrint", "Обувь (пар)"), QString::number(s.shoePairs)}, summaryWidths);
    out.row({QCoreApplication::translate("CutListPrint", "Ящиков"), QString::number(s.drawers)}, summaryWidths);
    out.gap();
    out.paragraph(list.footnote());
    pages = out.pages();
}
}  // namespace

int CutListPrint::paint(QPagedPaintDevice& device, const CutList& list, Content content, const QString& title) {
    QPainter painter;
    // When the device cannot be painted on, the result is 0 pages, which writePdf reads as
    // failure.
    if (!painter.begin(&device)) return 0;
    int pages = 0;
    if (content == Content::Labels)
        pages = CutListLabels::paint(painter, device, list);
    else
        paintList(painter, device, list, title, pages);
    // Ending the painter finishes the device's output.
    painter.end();
    return pages;
}

bool CutListPrint::writePdf(const QString& path, QPageSize::PageSizeId paper, const CutList& list, Content content,
                            const QString& title) {
    QPdfWriter writer(path);
    // This resolution sets the device units per millimetre that the list and label code scale by.
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Morvane"));
    // With zero margins the paint rect is the whole sheet; the list and label code apply their own
    // margins inside it.
    writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    return paint(writer, list, content, title) > 0;
}
