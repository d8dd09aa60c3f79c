// A QSaveFile that replaces its target only when every write, the flush and the sync to disk
// succeeded: QSaveFile itself renames a truncated file over the target after a short write or a
// failed flush (a full disk, a file-size limit).
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class SafeSaveFile final : public QSaveFile {
public:
    explicit SafeSaveFile(const QString& name);

    // Replaces the target when everything written reached the disk; otherwise removes the
    // temporary file, leaves the target as it was and returns false with reason() set. Hides
    // QSaveFile::commit, which would not check.
    bool commit();
    // Why opening or writing failed, in the system's words.
    QString reason() const;

    // Replaces path with bytes through a SafeSaveFile; false with the reason in error.
    static bool replace(const QString& path, const QByteArray& bytes, QString* error = nullptr);

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    void noteFailure(int error);

    QString reason_;
};
