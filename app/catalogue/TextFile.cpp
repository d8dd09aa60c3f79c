// Catalogue text files.
#include "catalogue/TextFile.h"

#include "core/SafeSaveFile.h"

#include <QFile>
#include <QStringDecoder>

namespace TextFile {

std::optional<QString> read(const QString& fileName, QChar expectedFirst, qint64 maxBytes) {
    QFile file(fileName);
    // A file larger than maxBytes is rejected before any byte is read, as is a file that cannot be
    // opened.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes) return std::nullopt;
    const QByteArray data = file.readAll();
    // The encoding comes from a byte-order mark or, when there is none, from expectedFirst
    // appearing as a UTF-16 first character. Otherwise encoding is empty and the data is decoded
    // as UTF-8.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(data, expectedFirst.unicode());
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(data);
    if (decoder.hasError()) {
        // Catalogue files written on Windows keep their names in its Cyrillic code page.
        if (encoding) return std::nullopt;
        QStringDecoder cyrillic("windows-1251");
        // The decoder is invalid when this Qt build has no Windows-1251 codec, and then the file
        // counts as unreadable.
        if (!cyrillic.isValid()) return std::nullopt;
        text = cyrillic.decode(data);
        if (cyrillic.hasError()) return std::nullopt;
    }
    // Any byte-order mark left at the front of the decoded text is removed, so callers see only
    // the content.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

bool writeUtf16(const QString& fileName, const QString& text, QString* error) {
    // WriteBom puts the mark at the start, so read() recognises the file as UTF-16 little endian
    // when it opens it later.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return SafeSaveFile::replace(fileName, encoder.encode(text), error);
}

}  // namespace TextFile
