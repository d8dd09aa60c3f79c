// PDF output.
#include "print/PdfPageWriter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

PdfPageWriter::PdfPageWriter(const QString& file) : file_(file) {}

// Ends a painter left open when neither finish() nor abandon() ran; the file is not committed
// here.
PdfPageWriter::~PdfPageWriter() {
    if (painter_) painter_->end();
}

QSize PdfPageWriter::pageSizeInPoints(QSize pixels) {
    // 72 points per inch over kDpi pixels per inch: a 2480-pixel width becomes lround(2480 × 72 /
    // 300) = 595 points.
    const auto points = [](int px) { return static_cast<int>(std::lround(px * 72.0 / kDpi)); };
    return {points(pixels.width()), points(pixels.height())};
}

bool PdfPageWriter::addPage(const QImage& page) {
    if (failed_) return false;
    const QPageSize size(pageSizeInPoints(page.size()), QPageSize::Point, QString(), QPageSize::ExactMatch);
    // The first page opens the file and creates the writer with this page's layout, so begin()
    // starts on a sheet of the right size; later pages set their layout before newPage(), so each
    // page can have its own size. Every failure sets failed_, which makes all later calls refuse.
    if (!writer_) {
        if (!file_.open(QIODevice::WriteOnly)) {
            failed_ = true;
            error_ = file_.reason();
            return false;
        }
        writer_ = std::make_unique<QPdfWriter>(&file_);
        writer_->setResolution(kDpi);
        writer_->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get())) {
            failed_ = true;
            error_ = QObject::tr("Не удалось начать запись PDF");
            return false;
        }
    } else {
        writer_->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        if (!writer_->newPage()) {
            failed_ = true;
            error_ = QObject::tr("Не удалось добавить страницу PDF");
            return false;
        }
    }
    // The page fills the sheet whatever rounding the points made.
    const QRect sheet = painter_->viewport();
    painter_->drawImage(QRectF(sheet), page);
    return true;
}

bool PdfPageWriter::finish() {
    // With no page added painter_ is null, so an empty output is refused and removed like a failed
    // one.
    if (failed_ || !painter_) return refuseToFinish();
    // Ending the painter completes the PDF in the file before commit() puts it under its name.
    painter_->end();
    painter_.reset();
    writer_.reset();
    if (!file_.commit()) {
        error_ = file_.reason();
        return false;
    }
    return true;
}

void PdfPageWriter::abandon() {
    // failed_ makes any later addPage refuse; abandon may run after a failed finish or on a file
    // never opened.
    failed_ = true;
    if (painter_) painter_->end();
    painter_.reset();
    writer_.reset();
    file_.cancelWriting();
    if (file_.isOpen()) file_.commit();  // after cancelWriting this only removes the temporary file
}
