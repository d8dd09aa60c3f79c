// The nine most recently used project files, most recent first. Entries are compared by the
// canonical absolute path of the file (exactly: file names are case-sensitive here) and keep the
// spelling under which they were first added.
#pragma once

#include <QString>
#include <QStringList>

class RecentProjects final {
public:
    static constexpr int kCapacity = 9;

    const QStringList& files() const { return files_; }
    // Loads the stored list, dropping empty slots and files that no longer exist.
    void load(const QStringList& stored);

    // Moves fileName to the front (a stored entry for the same file keeps its spelling) and drops
    // the oldest beyond the capacity.
    void add(const QString& fileName);
    // The index of the entry naming the same file as fileName; -1 when there is none.
    int indexOf(const QString& fileName) const;
    // The list to store when the stored one is now stored (another run may have written it since
    // this list was loaded): the files added in this run, most recent first, then the stored
    // entries that name other existing files, up to the capacity.
    QStringList mergedWith(const QStringList& stored) const;

    // Whether two names designate the same file: equal canonical paths, or equal absolute paths
    // when a file does not exist.
    static bool sameFile(const QString& a, const QString& b);

private:
    static int indexIn(const QStringList& files, const QString& fileName);

    QStringList files_;
    QStringList addedHere_;
};
