// The cut list on paper: the list itself (panels, fittings, summary, footnote) and the part labels,
// painted at true scale in millimetres onto a printer or a PDF file, A4 or Letter.
#pragma once

#include <QPageSize>
#include <QString>

class CutList;
class QPagedPaintDevice;

class CutListPrint final {
public:
    enum class Content { List, Labels };

    // Paints onto a device whose page is already set up; the number of pages painted.
    static int paint(QPagedPaintDevice& device, const CutList& list, Content content, const QString& title);
    // A PDF file of the given paper; false when it cannot be written.
    static bool writePdf(const QString& path, QPageSize::PageSizeId paper, const CutList& list, Content content,
                         const QString& title);
};
