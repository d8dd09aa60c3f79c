// A PDF file made in memory and put in place whole, so that a failure leaves an existing file as
// it was: 300 dots per inch, pages of the layout given, painted by the caller.
#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace PdfDocument {
// paint paints every page and returns how many; none is a failure with `unpainted` as the reason.
// False with the reason in error when nothing was painted or the file cannot be written.
bool save(const QString& path, const QString& title, const QPageLayout& layout,
          const std::function<int(QPagedPaintDevice&)>& paint, const QString& unpainted, QString* error = nullptr);
}  // namespace PdfDocument
