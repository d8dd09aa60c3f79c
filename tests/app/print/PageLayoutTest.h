#pragma once
#include <QObject>

// Page layout of the print dialog: page sizes per mode, placement, grid, pages and crop marks.
class PageLayoutTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a4LandscapeFitsOneCopyAtTheTopLeft();
    void printedPageIsThePrintableArea_data();
    void printedPageIsThePrintableArea();
    void threeCopiesTwicePerPageMakeTwoPages();
    void previewIsScaledToTheScreen();
    void marginsWithoutRoomGiveNoPages();
    void cropMarks_data();
    void cropMarks();
};
