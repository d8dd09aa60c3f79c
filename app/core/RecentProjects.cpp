// Recent projects list.
#include "core/RecentProjects.h"

#include <QFileInfo>

namespace {
// canonicalFilePath resolves links and dot segments but is empty for a missing file, so the
// absolute path is used then.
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
        // At most kCapacity entries are kept; empty names and missing files are skipped and do not
        // count.
        if (files_.size() >= kCapacity) break;
        if (!file.isEmpty() && QFileInfo(file).isFile()) files_ << file;
    }
}

int RecentProjects::indexIn(const QStringList& files, const QString& fileName) {
    for (int i = 0; i < files.size(); ++i) {
        if (sameFile(files.at(i), fileName)) return i;
    }
    return -1;
}

int RecentProjects::indexOf(const QString& fileName) const { return indexIn(files_, fileName); }

QStringList RecentProjects::mergedWith(const QStringList& stored) const {
    QStringList merged;
    for (const QString& file : files_) {
        // Files added in this run lead, in files_' order; loaded entries not added again must
        // compete with the newly stored list.
        if (indexIn(addedHere_, file) >= 0) merged << file;
    }
    for (const QString& file : stored) {
        if (merged.size() >= kCapacity) break;
        // Stored entries follow while there is room, each skipped when missing or naming a file
        // already in merged.
        if (!file.isEmpty() && QFileInfo(file).isFile() && indexIn(merged, file) < 0) merged << file;
    }
    return merged;
}

void RecentProjects::add(const QString& fileName) {
    // Each file is recorded once, so mergedWith can tell this run's files from loaded ones.
    if (indexIn(addedHere_, fileName) < 0) addedHere_ << fileName;
    const int found = indexOf(fileName);
    if (found >= 0) {
        // Moving the found entry keeps its stored spelling rather than fileName's.
        files_.move(found, 0);
    } else {
        files_.prepend(fileName);
    }
    while (files_.size() > kCapacity) files_.removeLast();
}
