// Printing the sheet layout.
#include "sheetlayout/SheetLayoutPrint.h"

#include "sheetlayout/SheetDrawing.h"
#include "sheetlayout/SheetLayoutPlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {
// The layout here is in millimetres; paint turns every figure into device pixels through its
// scale.
constexpr double kMargin = 10;  // mm
constexpr double kLine = 5;     // mm, one line of the heading
constexpr double kSmallestText = 2.2;  // mm, part numbers stay readable
}  // namespace

int SheetLayoutPrint::paint(QPagedPaintDevice& device, const QVector<MaterialSheets>& groups, const QString& title) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    // Device pixels per millimetre: at the 300 dpi that writePdf sets, 300 / 25.4 is about 11.8
    // pixels to the millimetre.
    const double scale = device.logicalDpiX() / 25.4;
    // The printable area in millimetres; with the zero page margins of writePdf it is the whole A4
    // landscape page, 297 by 210.
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    // Takes a box in millimetres and gives it in device pixels, so the code below can lay out the
    // page in millimetres.
    auto rect = [scale](double x, double y, double w, double h) { return QRectF(x * scale, y * scale, w * scale, h * scale); };
    int pages = 0;
    for (const MaterialSheets& group : groups) {
        for (int i = 0; i < group.sheets(); ++i) {
            // The painter's begin already opened the first page, so a new page is started for
            // every sheet but the first.
            if (pages > 0) device.newPage();
            ++pages;
            QFont font = painter.font();
            // The font size is given in device pixels, so 3.2 mm of text stays the same height at
            // any resolution.
            font.setPixelSize(int(3.2 * scale));
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const double width = page.width() - 2 * kMargin;
            // The heading line holds the title, the board, and the sheet's number out of the
            // group's count.
            painter.drawText(rect(kMargin, kMargin, width, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                             QCoreApplication::translate("SheetLayoutPrint", "%1 — %2, лист %3 из %4")
                                 .arg(title, SheetDrawing::board(group))
                                 .arg(i + 1)
                                 .arg(group.sheets()));
            font.setPixelSize(int(2.6 * scale));
            font.setBold(false);
            painter.setFont(font);
            painter.drawText(rect(kMargin, kMargin + kLine, width, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                             SheetDrawing::figures(group, i));
            painter.drawText(rect(kMargin, kMargin + 2 * kLine, width, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                             SheetDrawing::totals(group));
            // The drawing starts under the three heading lines plus a 2 mm gap: 10 + 15 + 2 = 27
            // mm, which leaves 210 - 27 - 10 = 173 mm of height on the page.
            const double top = kMargin + 3 * kLine + 2;
            SheetDrawing::paint(painter, rect(kMargin, top, width, page.height() - top - kMargin), group, i,
                                kSmallestText * scale);
        }
    }
    painter.end();
    // Zero when the painter cannot begin, and also when no group has any sheet.
    return pages;
}

bool SheetLayoutPrint::writePdf(const QString& path, const QVector<MaterialSheets>& groups, const QString& title,
                                QString* error) {
    {
        // The writer lives in its own block, so it is destroyed before the error is set on the
        // failing path.
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Morvane"));
        // No page margins, so the paint rectangle is the whole page and kMargin alone sets the
        // border.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        // Success means at least one page was painted; a list with no sheets therefore also
        // returns false with the message.
        if (paint(writer, groups, title) > 0) return true;
    }
    if (error) {
        *error = QCoreApplication::translate("SheetLayoutPrint", "Не удалось записать файл «%1».")
                     .arg(QDir::toNativeSeparators(path));
    }
    return false;
}
