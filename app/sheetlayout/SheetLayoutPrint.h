// The sheet layout on paper: one sheet a page, A4 landscape, drawn to true proportions with the
// board, the sheet's figures and the board's totals above it.
#pragma once

#include <QString>
#include <QVector>

struct MaterialSheets;
class QPagedPaintDevice;

class SheetLayoutPrint final {
public:
    // Paints onto a device whose page is already set up; the number of pages painted.
    static int paint(QPagedPaintDevice& device, const QVector<MaterialSheets>& groups, const QString& title);
    // A PDF file, A4 landscape; false with the reason in `error` when it cannot be written.
    static bool writePdf(const QString& path, const QVector<MaterialSheets>& groups, const QString& title,
                         QString* error = nullptr);
};
