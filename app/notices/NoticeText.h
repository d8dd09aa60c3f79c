// Reading the text files of the web services: UTF-16 with a byte-order mark, split into lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace NoticeText {

inline constexpr qint64 kByteCap = 64 * 1024;

// UTF-16 after its byte-order mark; little-endian when the mark is missing. An odd last byte is
// dropped.
QString decodeUtf16(const QByteArray& data);

// The lines of text, without their line ends (CR LF, LF or CR).
QStringList lines(const QString& text);

}  // namespace NoticeText
