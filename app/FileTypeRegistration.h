// Registers the project file type with the desktop the freedesktop way, for the current user: a
// shared-mime-info package for *.wprj (and files that start with "<workspace"), the type's icon,
// and a desktop entry that opens such files with this executable. Failures are swallowed.
#pragma once

#include <QString>

namespace FileTypeRegistration {

inline const QString kMimeType = QStringLiteral("application/x-morvane-project");
inline const QString kDesktopFile = QStringLiteral("morvane.desktop");
inline const QString kMimePackageFile = QStringLiteral("morvane-project.xml");

// dataHome: the user's XDG data folder; empty: the standard one. executable: the program the
// desktop entry starts. Writes only what differs from what is installed, then runs
// update-mime-database and update-desktop-database when they are present. False when a file
// could not be written.
bool registerProjectType(const QString& executable, const QString& dataHome = {});

// The Exec= value of the desktop entry for executable: quoted as the desktop entry format
// requires, followed by " %f".
QString execLine(const QString& executable);

}  // namespace FileTypeRegistration
