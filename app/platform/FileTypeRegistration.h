// Registers the project file type with the desktop the freedesktop way, for the current user: a
// shared-mime-info package for *.wprj (and files that start with "<workspace"), the type's icon,
// and a desktop entry that opens such files with this executable. Failures are swallowed.
// An installed package registers the type system-wide; its program writes no per-user copies.
#pragma once

#include <QString>
#include <QStringList>

namespace FileTypeRegistration {

inline const QString kMimeType = QStringLiteral("application/x-morvane-project");
inline const QString kDesktopFile = QStringLiteral("morvane.desktop");
inline const QString kMimePackageFile = QStringLiteral("morvane-project.xml");

// dataHome: the user's XDG data folder; empty: the standard one. executable: the program the
// desktop entry starts. Writes only what differs from what is installed, then runs
// update-mime-database and update-desktop-database when they are present. False when a file
// could not be written. Writes nothing when registeredSystemWide(executable, systemDataDirs).
bool registerProjectType(const QString& executable, const QString& dataHome = {},
                         const QStringList& systemDataDirs = {});

// True when the desktop entry in one of systemDataDirs (empty: the standard XDG data folders other
// than the user's own) starts executable itself: by its path or through a link to it, or by a bare
// name that PATH resolves to it. That is how an installed package is told from a build run in place.
bool registeredSystemWide(const QString& executable, const QStringList& systemDataDirs = {});

// The Exec= value of the desktop entry for executable: quoted as the desktop entry format
// requires, followed by " %f".
QString execLine(const QString& executable);

}  // namespace FileTypeRegistration
