// Temporary names beside a target.
#include "core/TemporaryName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kRandomLength = 6;  // QTemporaryFile's XXXXXX
// A writer keeps touching its temporary; one untouched this long belongs to a killed run.
constexpr qint64 kLeftoverAgeSeconds = 60;

bool isTemporaryOf(const QString& name, const QString& prefix) {
    // For a target "a.txt" only ".a.txt." followed by exactly six ASCII letters or digits matches,
    // such as ".a.txt.Ab12Cd"; longer names with that prefix are kept.
    if (name.size() != prefix.size() + kRandomLength || !name.startsWith(prefix)) return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() > 127 || !c.isLetterOrNumber()) return false;
    }
    return true;
}

void removeLeftovers(const QFileInfo& target) {
    const QString prefix = QStringLiteral(".") + target.fileName() + QLatin1Char('.');
    // A file modified within the last kLeftoverAgeSeconds may belong to a writer still running, so
    // only older ones are removed.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-kLeftoverAgeSeconds);
    const QDir folder(target.absolutePath());
    // Symbolic links are not listed, so removal never goes through a link.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (isTemporaryOf(file.fileName(), prefix) && file.lastModified() < old) QFile::remove(file.absoluteFilePath());
    }
}
}  // namespace

namespace TemporaryName {

QString reserveBeside(const QString& target) {
    const QFileInfo info(target);
    removeLeftovers(info);
    // Creating the file reserves the name, so no other process takes it before the writer opens
    // it.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The file stays after this QTemporaryFile is destroyed, since only its name is handed back.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    return file.fileName();
}

bool moveOver(const QString& from, const QString& to, QString* error) {
    // rename() replaces an existing target atomically; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    // errno is read right after the failed rename, before another call can change it.
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

}  // namespace TemporaryName
