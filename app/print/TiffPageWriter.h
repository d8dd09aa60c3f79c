// Pages into one multi-page TIFF file, LZW-compressed, 300 dpi. The file appears under its name
// only when complete.
#pragma once

#include "print/PageSink.h"

#include <tiffio.h>

#include <memory>

class TiffPageWriter final : public PageSink {
public:
    explicit TiffPageWriter(const QString& file);
    ~TiffPageWriter() override;

    bool addPage(const QImage& page) override;
    bool finish() override;
    void abandon() override;

private:
    struct Closer {
        void operator()(TIFF* tiff) const { TIFFClose(tiff); }
    };
    bool writeDirectory(const QImage& page);

    QString target_;
    QString temporary_;
    std::unique_ptr<TIFF, Closer> tiff_;
    int pages_ = 0;
    bool failed_ = false;
};
