// User data folder.
#include "core/AppDataFolder.h"

#include "core/AppSettings.h"
#include "core/SafeSaveFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

// An empty root falls back to the generic data location; the added slash keeps directory_ ending
// in '/', so the file names below can be appended directly.
const QString AppDataFolder::kDeleteListFile = QStringLiteral("DelList.txt");

AppDataFolder::AppDataFolder(const QString& root) {
    QString base = root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : root;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    directory_ = base + AppSettings::kOrganisation + QLatin1Char('/') + AppSettings::kApplication + QLatin1Char('/');
    // When the folder cannot be made, the list stays empty and exists() is later false, so the
    // destructor writes nothing back.
    if (!QDir().mkpath(directory_)) return;
    QFile list(directory_ + kDeleteListFile);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines are skipped, so the trailing newline that writeDeleteList puts after the
        // last path reads back without an empty entry.
        if (!line.isEmpty()) deletingFiles_ << line;
    }
}

AppDataFolder::~AppDataFolder() {
    QString error;
    if (exists() && !writeDeleteList(&error)) qWarning("%s", qPrintable(error));
}

bool AppDataFolder::writeDeleteList(QString* error) const {
    QString text;
    for (const QString& file : deletingFiles_) text += file + QLatin1Char('\n');
    const QString path = directory_ + kDeleteListFile;
    if (SafeSaveFile::replace(path, text.toUtf8(), error)) return true;
    // SafeSaveFile's reason is kept and prefixed with the path that failed.
    if (error) *error = QStringLiteral("%1: %2").arg(path, *error);
    return false;
}

bool AppDataFolder::exists() const { return QDir(directory_).exists(); }

QString AppDataFolder::addPath(const QString& relativePath) const {
    QString relative = relativePath;
    // Backslashes become '/', so "a\b" makes the folders a and b below directory().
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full = directory_ + relative;
    return QDir().mkpath(full) ? full : directory_;
}
