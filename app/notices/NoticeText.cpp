// Text files of the web services.
#include "notices/NoticeText.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace NoticeText {

QString decodeUtf16(const QByteArray& data) {
    QByteArrayView bytes(data);
    auto encoding = QStringConverter::Utf16LE;
    // FE FF selects big-endian and FF FE keeps the little-endian default; either mark is cut off,
    // and without a mark every byte is decoded as little-endian.
    if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        bytes = bytes.sliced(2);
    } else if (bytes.startsWith("\xFF\xFE")) {
        bytes = bytes.sliced(2);
    }
    // UTF-16 needs whole two-byte units: 7 bytes after the mark leave 6, which is three code
    // units.
    if (bytes.size() % 2 != 0) bytes.chop(1);
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QStringList lines(const QString& text) {
    // CR LF comes first in the alternation, so it counts as one line end and not two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList result = text.split(lineEnd);
    // Only one trailing empty entry is removed: "a\r\nb\r\n" gives ["a", "b"], but "a\n\n" gives
    // ["a", ""].
    if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
    return result;
}

}  // namespace NoticeText
