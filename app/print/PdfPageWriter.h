// Pages into one PDF file, each page as large as its picture at 300 dpi. The file appears under its
// name only when complete.
#pragma once

#include "core/SafeSaveFile.h"
#include "print/PageSink.h"


#include <memory>

class QPainter;
class QPdfWriter;

class PdfPageWriter final : public PageSink {
public:
    explicit PdfPageWriter(const QString& file);
    ~PdfPageWriter() override;

    bool addPage(const QImage& page) override;
    bool finish() override;
    void abandon() override;

    // A page's size in points: its pixels at 300 dpi, rounded.
    static QSize pageSizeInPoints(QSize pixels);

private:
    SafeSaveFile file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
};
