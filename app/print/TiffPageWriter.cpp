// Multi-page TIFF output.
#include "print/TiffPageWriter.h"

#include "core/TemporaryName.h"

#include <QFile>

#include <cstdint>
#include <vector>

// Nothing is opened before the first page, so a writer that gets no pages never creates a file.
TiffPageWriter::TiffPageWriter(const QString& file) : target_(file) {}

TiffPageWriter::~TiffPageWriter() {
    // An unfinished writer removes its temporary file. After a successful finish, tiff_ is null
    // and temporary_ is empty, so nothing happens.
    if (tiff_ || !temporary_.isEmpty()) abandon();
}

bool TiffPageWriter::addPage(const QImage& page) {
    // Once a step fails, every later page is refused and error_ keeps the first message.
    if (failed_) return false;
    if (!tiff_) {
        // The TIFF is written under a reserved name beside the target and moved over it only in
        // finish(), so the target never holds a partial file. An empty name from the reservation
        // is reported as failure to create.
        temporary_ = TemporaryName::reserveBeside(target_);
        if (!temporary_.isEmpty()) tiff_.reset(TIFFOpen(QFile::encodeName(temporary_).constData(), "w"));
        if (!tiff_) {
            failed_ = true;
            error_ = QObject::tr("Не удалось создать файл %1").arg(target_);
            return false;
        }
    }
    if (!writeDirectory(page)) {
        failed_ = true;
        // pages_ + 1 is the one-based number of the failing page, e.g. 3 when two pages were
        // written.
        error_ = QObject::tr("Не удалось записать страницу %1 в файл %2").arg(pages_ + 1).arg(target_);
        return false;
    }
    ++pages_;
    return true;
}

bool TiffPageWriter::writeDirectory(const QImage& page) {
    // RGBA8888 gives four bytes a pixel in R, G, B, A order. This matches four samples a pixel
    // with one unassociated alpha extra sample.
    const QImage rgba = page.convertToFormat(QImage::Format_RGBA8888);
    TIFF* tiff = tiff_.get();
    const auto width = static_cast<std::uint32_t>(rgba.width());
    const auto height = static_cast<std::uint32_t>(rgba.height());
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    // Each directory is marked as one page of a multi-page file.
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(kDpi));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(kDpi));
    // With 0, libtiff chooses how many rows go into a strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        const uchar* line = rgba.constScanLine(static_cast<int>(y));
        row.assign(line, line + row.size());  // libtiff may encode in place
        if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) return false;
    }
    // Writing the directory ends this page, so the next addPage starts a new one.
    return TIFFWriteDirectory(tiff) == 1;
}

bool TiffPageWriter::finish() {
    if (failed_ || !tiff_) return refuseToFinish();
    // The last page's directory is written by the flush: a full disk shows here.
    if (TIFFFlush(tiff_.get()) != 1) {
        error_ = QObject::tr("Не удалось записать файл %1").arg(target_);
        abandon();
        return false;
    }
    // The TIFF is closed before the move, which releases the handle and writes out its data.
    tiff_.reset();
    // moveOver is given &error_, so its message is the one reported.
    if (!TemporaryName::moveOver(temporary_, target_, &error_)) {
        abandon();
        return false;
    }
    // With tiff_ null and temporary_ empty, the destructor has nothing to remove.
    temporary_.clear();
    return true;
}

void TiffPageWriter::abandon() {
    // Setting failed_ makes later addPage calls return false.
    failed_ = true;
    tiff_.reset();
    if (!temporary_.isEmpty()) QFile::remove(temporary_);
    temporary_.clear();
}
