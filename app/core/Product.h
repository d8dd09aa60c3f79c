// The product's name and version; the build passes the version from the project's own.
#pragma once

#include <QString>

namespace Product {
// The product name, the main window's caption.
inline const QString kName = QStringLiteral("Morvane");
// The version the about box, --version, the update check and the package report.
inline const QString kVersion = QStringLiteral(MORVANE_VERSION);
}  // namespace Product
