// Recent projects list.
#include "core/RecentProjects.h"

#include <QFileInfo>

namespace {
QString identity(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
}  // namespace

bool RecentProjects::sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return identity(a) == identity(b);
}

void RecentProjects::load(const QStringList& stored) {
    files_.clear();
    for (const QString& file : stored) {
        if (files_.size() >= kCapacity) break;
        if (!file.isEmpty() && QFileInfo(file).isFile()) files_ << file;
    }
}

int RecentProjects::indexOf(const QString& fileName) const {
    for (int i = 0; i < files_.size(); ++i) {
        if (sameFile(files_.at(i), fileName)) return i;
    }
    return -1;
}

void RecentProjects::add(const QString& fileName) {
    const int found = indexOf(fileName);
    if (found >= 0) {
        files_.move(found, 0);
    } else {
        files_.prepend(fileName);
    }
    while (files_.size() > kCapacity) files_.removeLast();
}
