// Files named by bytes.
#include "core/RawFileName.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

RawFileName::RawFileName(QByteArray bytes) : bytes_(std::move(bytes)) {}

RawFileName::~RawFileName() {
    if (!standIn_.isEmpty()) ::unlinkat(folder_, standIn_.constData(), 0);
    if (file_ >= 0) ::close(file_);
    if (folder_ >= 0) ::close(folder_);
}

// The round trip gives back the same bytes only when they decode in the file-name encoding; a byte
// that decodes to U+FFFD encodes back to different bytes.
bool RawFileName::isText() const { return QFile::encodeName(QFile::decodeName(bytes_)) == bytes_; }

QString RawFileName::text() const { return QFileInfo(QFile::decodeName(bytes_)).absoluteFilePath(); }

// Opening this per-process link reaches whatever the descriptor has open, whatever bytes its own
// name holds.
QString RawFileName::linkOf(int descriptor) { return QStringLiteral("/proc/self/fd/%1").arg(descriptor); }

QString RawFileName::forReading(QString* error) {
    if (isText()) return text();
    // The file is opened once and kept open, so repeated calls return the same link, and the link
    // works only while this object lives.
    if (file_ < 0) file_ = ::open(bytes_.constData(), O_RDONLY | O_CLOEXEC);
    if (file_ < 0) {
        if (error) *error = qt_error_string(errno);
        return {};
    }
    return linkOf(file_);
}

QString RawFileName::forWriting(QString* error) {
    if (isText()) return text();
    const qsizetype slash = bytes_.lastIndexOf('/');
    // Splits at the last slash: "a/b" gives "a" and "b", "/b" gives "/" and "b", and a bare "b"
    // gives "." and "b", since slash -1 makes mid(0).
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : bytes_.left(slash);
    const QByteArray name = bytes_.mid(slash + 1);
    // An empty name (the bytes end in '/') or a dot entry names a folder, not a file to replace.
    if (name.isEmpty() || name == "." || name == "..") {
        if (error) *error = qt_error_string(EISDIR);
        return {};
    }
    if (folder_ < 0) folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        if (error) *error = qt_error_string(errno);
        return {};
    }
    // The writers choose the format by the extension, which the stand-in keeps.
    const QString suffix = QFileInfo(QFile::decodeName(name)).suffix();
    standIn_ = QFile::encodeName(QStringLiteral(".morvane-%1.%2").arg(::getpid()).arg(suffix));
    return linkOf(folder_) + QLatin1Char('/') + QFile::decodeName(standIn_);
}

bool RawFileName::finishWriting(QString* error) {
    if (standIn_.isEmpty()) return true;
    const QByteArray name = bytes_.mid(bytes_.lastIndexOf('/') + 1);
    if (::renameat(folder_, standIn_.constData(), folder_, name.constData()) != 0) {
        if (error) *error = qt_error_string(errno);
        return false;
    }
    standIn_.clear();
    return true;
}
