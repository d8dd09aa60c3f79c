// The user's own data folder of the application (XDG data home + "/Quelt Software/Morvane/"):
// made at start, with the list of files to delete ("DelList.txt") carried from start to end.
#pragma once

#include <QString>
#include <QStringList>

class AppDataFolder final {
public:
    static const QString kDeleteListFile;  // "DelList.txt"

    // root: the folder below which "Quelt Software/Morvane/" is made; empty: the XDG data home.
    explicit AppDataFolder(const QString& root = {});
    // Writes the delete list back when the folder exists; a failure is only logged.
    ~AppDataFolder();
    AppDataFolder(const AppDataFolder&) = delete;
    AppDataFolder& operator=(const AppDataFolder&) = delete;

    // The folder with a trailing '/'.
    const QString& directory() const { return directory_; }
    bool exists() const;
    // directory() + relativePath when all its folders exist or could be made, else directory().
    QString addPath(const QString& relativePath) const;
    const QStringList& deletingFiles() const { return deletingFiles_; }
    // Replaces "DelList.txt" with the list, one path a line; the old file stays unless the whole
    // list was written. False with the file and the reason in error.
    bool writeDeleteList(QString* error = nullptr) const;

private:
    QString directory_;
    QStringList deletingFiles_;
};
