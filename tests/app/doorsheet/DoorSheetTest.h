#pragma once
#include <QObject>

// The door maker's sheet: a wardrobe worked out by hand from the shipped system's deductions,
// its CSV read back and its PDF read by pdfinfo; the door systems file read, written back and
// refused with the line and the reason.
class DoorSheetTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handWorkedWardrobe();
    void csvAndPdfOfTheSheet();
    void doorSystemsFileReadsAndWritesBack();
    void badDoorSystemsFilesAreRefused_data();
    void badDoorSystemsFilesAreRefused();
    void doorTooSmallIsReported();
};
