// The door maker's sheet on paper: per door its size, rail, profiles and infills, then the
// wardrobe's rails, fittings and totals, painted in millimetres onto a printer or an A4 PDF.
#pragma once

#include <QString>

class DoorSheet;
class QPagedPaintDevice;

class DoorSheetPrint final {
public:
    // Paints onto a device whose page is already set up; the number of pages painted.
    static int paint(QPagedPaintDevice& device, const DoorSheet& sheet, const QString& title);
    // An A4 portrait PDF file; false with the reason when it cannot be written.
    static bool writePdf(const QString& path, const DoorSheet& sheet, const QString& title, QString* error = nullptr);
};
