// Pages to a printer: one print job, each page at its natural 300 dpi size at the top-left corner
// of the printable area.
#pragma once

#include "print/PageSink.h"

#include <QPainter>

class QPrinter;

class PrinterPageWriter final : public PageSink {
public:
    explicit PrinterPageWriter(QPrinter& printer);
    ~PrinterPageWriter() override;

    bool addPage(const QImage& page) override;
    bool finish() override;
    void abandon() override;

private:
    bool sentToCups() const;

    QPrinter& printer_;
    int jobBefore_ = 0;
    QPainter painter_;
    bool started_ = false;
    bool failed_ = false;
};
