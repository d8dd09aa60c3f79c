#include "doorsheet/DoorSheetPrint.h"

#include "core/QtTranslation.h"
#include "core/SafeSaveFile.h"
#include "doorsheet/DoorSheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {
constexpr double kMargin = 15;  // mm
constexpr double kRowHeight = 5;
constexpr double kFontPoints = 8;

QString tr(const char* text) { return QCoreApplication::translate("DoorSheetPrint", text); }
QString mm(double value) { return QtTranslation::numberLocale().toString(std::round(value * 10) / 10, 'g', 8); }
QString rounded3(double value) { return QtTranslation::numberLocale().toString(std::round(value * 1000) / 1000, 'g', 8); }

// Rows of text columns top-down in millimetres, new pages at the bottom margin.
class RowPainter final {
public:
    RowPainter(QPainter& painter, QPagedPaintDevice& device) : painter_(painter), device_(device) {
        scale_ = device.logicalDpiX() / 25.4;
        pageHeight_ = device.pageLayout().paintRect(QPageLayout::Millimeter).height();
        pageWidth_ = device.pageLayout().paintRect(QPageLayout::Millimeter).width();
        y_ = kMargin;
    }

    void heading(const QString& text, double points) {
        setFont(points, true);
        room(kRowHeight * 2);
        painter_.drawText(rect(kMargin, y_, pageWidth_ - 2 * kMargin, kRowHeight * 2), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += kRowHeight * 2;
        setFont(kFontPoints, false);
    }

    void row(const QStringList& cells, const QVector<double>& widths, bool bold = false) {
        setFont(kFontPoints, bold);
        room(kRowHeight);
        double x = kMargin;
        for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
            painter_.drawText(rect(x + 0.5, y_, widths[i] - 1, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, cells[i]);
            x += widths[i];
        }
        painter_.drawLine(QPointF(kMargin * scale_, (y_ + kRowHeight) * scale_), QPointF(x * scale_, (y_ + kRowHeight) * scale_));
        y_ += kRowHeight;
        setFont(kFontPoints, false);
    }

    void gap() { y_ += kRowHeight / 2; }
    int pages() const { return pages_; }

private:
    void setFont(double points, bool bold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
    }
    QRectF rect(double x, double y, double w, double h) const { return {x * scale_, y * scale_, w * scale_, h * scale_}; }
    void room(double height) {
        if (y_ + height <= pageHeight_ - kMargin) return;
        device_.newPage();
        ++pages_;
        y_ = kMargin;
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    double scale_ = 1;
    double pageWidth_ = 0, pageHeight_ = 0;
    double y_ = 0;
    int pages_ = 1;
};

void paintDoor(RowPainter& out, const DoorSheetDoor& door, const QString& colour) {
    out.heading(QCoreApplication::translate("DoorSheetPrint", "Дверь %1: %2 × %3 мм, направляющая %4")
                    .arg(door.number)
                    .arg(mm(door.width), mm(door.height), DoorSheet::shownName(DoorSheet::railName(door.rail))),
                10);
    const QVector<double> profileWidths{70, 40, 30, 40};
    out.row({QCoreApplication::translate("DoorSheetPrint", "Профиль"), QCoreApplication::translate("DoorSheetPrint", "Длина, мм"), QCoreApplication::translate("DoorSheetPrint", "Кол."), QCoreApplication::translate("DoorSheetPrint", "Цвет")}, profileWidths, true);
    for (const DoorProfileCut& p : door.profiles)
        out.row({DoorSheet::shownName(DoorSheet::profileName(p.profile)), mm(p.length), QString::number(p.quantity), colour},
                profileWidths);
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

int DoorSheetPrint::paint(QPagedPaintDevice& device, const DoorSheet& sheet, const QString& title) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    RowPainter out(painter, device);
    const DoorWardrobe& w = sheet.wardrobe();
    const QString colour = DoorSheet::shownName(DoorSheet::colourName(w.profileColour));
    out.heading(title, 14);
    out.row({tr("Система: %1; цвет профиля: %2; проём %3 × %4 мм")
                 .arg(QString::fromStdString(w.system.name), colour, mm(w.openingWidth), mm(w.openingHeight))},
            {180});
    out.gap();
    for (const DoorSheetDoor& door : sheet.doors()) paintDoor(out, door, colour);
    out.heading(tr("Шкаф"), 11);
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
    painter.end();
    return out.pages();
}

bool DoorSheetPrint::writePdf(const QString& path, const DoorSheet& sheet, const QString& title, QString* error) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Morvane"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        if (paint(writer, sheet, title) == 0) {
            if (error) *error = tr("не удалось нарисовать страницы");
            return false;
        }
    }
    return SafeSaveFile::replace(path, bytes.data(), error);
}
