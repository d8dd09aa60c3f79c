// Checked atomic file replacement.
#include "core/SafeSaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <QCoreApplication>

SafeSaveFile::SafeSaveFile(const QString& name) : QSaveFile(name) {}

void SafeSaveFile::noteFailure(int error) {
    // Only the first failure is kept, so a later flush error does not hide the cause of a short
    // write; errno 0 means the system gave no reason.
    if (!reason_.isEmpty()) return;
    reason_ = error != 0 ? qt_error_string(error) : QCoreApplication::translate("SafeSaveFile", "записаны не все данные");
}

qint64 SafeSaveFile::writeData(const char* data, qint64 length) {
    // Cleared so that a value left by an earlier call is not taken for this write's cause.
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, length);
    // QFileDevice reports a short write as success and forgets why the rest failed.
    if (written != length) noteFailure(errno);
    return written;
}

bool SafeSaveFile::commit() {
    if (!isOpen()) {
        // When the file is not open, QSaveFile's own error string is the reason.
        if (reason_.isEmpty()) reason_ = errorString();
        return false;
    }
    if (reason_.isEmpty()) {
        errno = 0;
        // Flushing and then syncing makes a full disk fail here, before the rename, instead of
        // after it.
        if (!flush()) {
            noteFailure(errno);
        } else if (handle() >= 0 && ::fsync(handle()) != 0) {
            noteFailure(errno);
        }
    }
    if (!reason_.isEmpty()) {
        // Without cancelWriting, the QSaveFile::commit below would rename the incomplete file over
        // the target.
        cancelWriting();
        QSaveFile::commit();  // after cancelWriting this only removes the temporary file
        return false;
    }
    if (!QSaveFile::commit()) {
        // Only the rename itself can have failed here; errorString holds its reason.
        reason_ = errorString();
        return false;
    }
    return true;
}

QString SafeSaveFile::reason() const { return reason_.isEmpty() ? errorString() : reason_; }

bool SafeSaveFile::replace(const QString& path, const QByteArray& bytes, QString* error) {
    SafeSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The result is not checked: a short write is recorded by writeData and makes commit fail.
        file.write(bytes);
        if (file.commit()) return true;
    }
    if (error) *error = file.reason();
    return false;
}
