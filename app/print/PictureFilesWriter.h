// Pages as numbered picture files (PNG or JPEG): the first under the chosen name, page n >= 2
// beside it as name_n with the same extension. The files take their names only when every page
// has been written.
#pragma once

#include "print/PageSink.h"

#include <QStringList>

class PictureFilesWriter final : public PageSink {
public:
    // format: "png" or "jpg"; quality: JPEG quality 0 … 100, -1 for the writer's default.
    PictureFilesWriter(const QString& file, const QByteArray& format, int quality);
    ~PictureFilesWriter() override;

    bool addPage(const QImage& page) override;
    bool finish() override;
    void abandon() override;

    // The file of page (1-based) when the first page is file.
    static QString pageFile(const QString& file, int page);

private:
    QString file_;
    QByteArray format_;
    int quality_;
    QStringList temporaries_;
    bool failed_ = false;
};
