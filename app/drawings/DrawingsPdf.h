// The drawings of a wardrobe as one vector PDF: the front with and without doors with their
// dimension chains, the plan and a side section through the deepest compartment, each sheet with a
// title block; then the panel sheets (PanelSheets). Millimetres; scales 1:10 to 1:25 where the
// wardrobe fits the sheet, coarser standard ones only where it does not.
#pragma once

#include "cutlist/CutList.h"
#include "drawings/PanelDrilling.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

class DrawingCanvas;

class DrawingsPdf final {
public:
    struct Options {
        QPageSize::PageSizeId paper = QPageSize::A4;
        QPageLayout::Orientation orientation = QPageLayout::Landscape;
        QString project;
        QString company;
        QDate date = QDate::currentDate();
    };
    // The sheet's title block.
    struct Title {
        QString project;
        QString drawing;
        QString company;
        QDate date;
        int scale = 0;
        int sheet = 0;
    };
    static constexpr double kMargin = 10;  // mm, the frame from the paper's edge
    static constexpr QSizeF kTitleBlock{130, 24};

    // Writes the file; false with the reason when it cannot be written.
    static bool write(const QString& file, const QVector<CutListPart>& parts, const PanelDrilling& drilling,
                      const Options& options, QString* reason);
    // The largest standard scale (its denominator) at which a drawing of size (mm, at 1:1) fits room.
    static int fittingScale(QSizeF drawing, QSizeF room, const QVector<int>& scales);
    // The frame and the title block of a sheet of size mm.
    static void frame(DrawingCanvas& canvas, QSizeF sheet, const Title& title);
};
