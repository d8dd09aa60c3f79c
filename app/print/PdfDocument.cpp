/*
 * Paints the whole PDF into a memory buffer through the caller's paint function at 300 dpi and
 * only then hands the bytes to SafeSaveFile::replace, so nothing reaches disk unless at least one
 * page was painted; zero pages returns false with the caller's `unpainted` reason.
 */
#include "print/PdfDocument.h"

#include "core/SafeSaveFile.h"

#include <QBuffer>
#include <QPdfWriter>

bool PdfDocument::save(const QString& path, const QString& title, const QPageLayout& layout,
                       const std::function<int(QPagedPaintDevice&)>& paint, const QString& unpainted, QString* error) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&bytes);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Morvane"));
        writer.setPageLayout(layout);
        pages = paint(writer);
    }
    if (pages == 0) {
        if (error) *error = unpainted;
        return false;
    }
    return SafeSaveFile::replace(path, bytes.data(), error);
}
