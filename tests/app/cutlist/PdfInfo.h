// The page count and page size of a PDF file as pdfinfo reports them.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

struct PdfInfo {
    int pages = 0;
    QString pageSize;
};

inline PdfInfo pdfInfo(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    PdfInfo info;
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return info;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    info.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text).captured(1).toInt();
    info.pageSize = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]+)")).match(text).captured(1).trimmed();
    return info;
}

