// Temporary names beside a target.
#include "core/TemporaryName.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace TemporaryName {

QString reserveBeside(const QString& target) {
    const QFileInfo info(target);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) return {};
    return file.fileName();
}

bool moveOver(const QString& from, const QString& to, QString* error) {
    // rename() replaces an existing target atomically; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

}  // namespace TemporaryName
