// Printer output.
#include "print/PrinterPageWriter.h"

#include "print/CupsJobs.h"

#include <QPrinter>

// Only a reference is kept, so the printer must outlive the writer.
PrinterPageWriter::PrinterPageWriter(QPrinter& printer) : printer_(printer) {}

PrinterPageWriter::~PrinterPageWriter() {
    // The painter is still active here only when finish() never ran or never ended it. The
    // half-built job is then aborted instead of being left running.
    if (painter_.isActive()) abandon();
}

bool PrinterPageWriter::addPage(const QImage& page) {
    // After any failure every later page is refused.
    if (failed_) return false;
    if (!started_) {
        started_ = true;
        // The newest job before this one is remembered so that finish() can tell whether the
        // scheduler added a job.
        if (sentToCups()) jobBefore_ = CupsJobs::newestJob(printer_.printerName());
        if (!painter_.begin(&printer_)) {
            failed_ = true;
            error_ = QObject::tr("Не удалось начать печать на принтере %1").arg(printer_.printerName());
            return false;
        }
    } else if (!printer_.newPage()) {
        failed_ = true;
        error_ = QObject::tr("Принтер %1 не принял новую страницу").arg(printer_.printerName());
        return false;
    }
    // The page was built at 300 dpi; the printer may work at another resolution.
    const double scale = static_cast<double>(printer_.resolution()) / kDpi;
    painter_.drawImage(QRectF(0, 0, page.width() * scale, page.height() * scale), page);
    return true;
}

bool PrinterPageWriter::finish() {
    if (failed_ || !started_) return refuseToFinish();
    // painter_.end() may report success while the printer is in its error state, so both are
    // checked.
    const bool ended = painter_.end() && printer_.printerState() != QPrinter::Error;
    // A job the scheduler refused leaves no new job in the queue.
    if (!ended || (sentToCups() && CupsJobs::newestJob(printer_.printerName()) <= jobBefore_)) {
        error_ = QObject::tr("Принтер %1 не принял задание: %2").arg(printer_.printerName(), CupsJobs::lastError());
        return false;
    }
    return true;
}

bool PrinterPageWriter::sentToCups() const {
    // Only native output to a named queue goes through the scheduler; PDF output to a file skips
    // the job check.
    return printer_.outputFormat() == QPrinter::NativeFormat && !printer_.printerName().isEmpty();
}

void PrinterPageWriter::abandon() {
    // Setting failed_ makes every later addPage refuse. abort() comes before end() so the partial
    // job is dropped and not sent.
    failed_ = true;
    if (painter_.isActive()) {
        printer_.abort();
        painter_.end();
    }
}
