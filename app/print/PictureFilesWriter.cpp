// Numbered picture files.
#include "print/PictureFilesWriter.h"

#include "core/TemporaryName.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

PictureFilesWriter::PictureFilesWriter(const QString& file, const QByteArray& format, int quality)
    : file_(file), format_(format), quality_(quality) {}

PictureFilesWriter::~PictureFilesWriter() {
    // Temporaries still listed mean finish() never completed, so their files are removed.
    if (!temporaries_.isEmpty()) abandon();
}

QString PictureFilesWriter::pageFile(const QString& file, int page) {
    // Page 1 keeps the name; later pages put _n before the extension: pageFile("a/cal.png", 3) is
    // "a/cal_3.png", and "cal" without a suffix gives "cal_3".
    if (page <= 1) return file;
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? file : file.left(file.size() - suffix.size() - 1);
    return stem + QLatin1Char('_') + QString::number(page) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool PictureFilesWriter::addPage(const QImage& page) {
    if (failed_) return false;
    // The page number is one past the count of temporaries reserved so far.
    const QString target = pageFile(file_, static_cast<int>(temporaries_.size()) + 1);
    const QString temporary = TemporaryName::reserveBeside(target);
    // A reserved name is listed before the write, so a failed write still leaves it for abandon()
    // to remove.
    if (!temporary.isEmpty()) temporaries_ << temporary;
    QImageWriter writer(temporary, format_);
    if (quality_ >= 0) writer.setQuality(quality_);
    // JPEG has no alpha: the page is written as the opaque picture it is.
    const QImage picture = format_ == "png" ? page : page.convertToFormat(QImage::Format_RGB32);
    if (temporary.isEmpty() || !writer.write(picture)) {
        failed_ = true;
        error_ = QObject::tr("Не удалось записать файл %1: %2").arg(target, writer.errorString());
        return false;
    }
    return true;
}

bool PictureFilesWriter::finish() {
    if (failed_ || temporaries_.isEmpty()) return refuseToFinish();
    // Temporaries move in page order; at the first failed move the pages already moved stay in
    // place, and only those from n on are removed by abandon().
    for (int n = 0; n < temporaries_.size(); ++n) {
        if (!TemporaryName::moveOver(temporaries_.at(n), pageFile(file_, n + 1), &error_)) {
            temporaries_ = temporaries_.mid(n);
            abandon();
            return false;
        }
    }
    temporaries_.clear();
    return true;
}

void PictureFilesWriter::abandon() {
    failed_ = true;
    for (const QString& temporary : temporaries_) QFile::remove(temporary);
    temporaries_.clear();
}
