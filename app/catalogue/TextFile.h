// Reading the small text files of the catalogue, written as UTF-16 with a byte-order mark by some
// tools and as UTF-8 by others.
#pragma once

#include <QString>

#include <optional>

namespace TextFile {

// The text of file decoded by its byte-order mark (UTF-16 little or big endian, UTF-8), else as
// UTF-8, and text that is not UTF-8 as Windows-1251; a file without a mark whose first character is
// expectedFirst is recognised as UTF-16 too.
// nullopt when it cannot be read or decoded. Files beyond maxBytes are not read.
std::optional<QString> read(const QString& fileName, QChar expectedFirst = QChar(), qint64 maxBytes = 1024 * 1024);

// Writes text as UTF-16 little endian with its byte-order mark, atomically; false with the reason
// in error on failure.
bool writeUtf16(const QString& fileName, const QString& text, QString* error = nullptr);

}  // namespace TextFile
