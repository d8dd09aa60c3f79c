// Addresses of the user guide's chapters.
#include "core/UserGuide.h"

#include "core/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace UserGuide {

namespace {
// Empty until setFolder is called; empty means the "Guide" folder beside the executable.
QString chosenFolder;
}

QString folder() {
    return chosenFolder.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Guide"))
                                  : chosenFolder;
}

void setFolder(const QString& folder) { chosenFolder = folder; }

QUrl chapter(const QString& page, const QString& anchor) {
    const QString language = QtTranslation::activeLanguage();
    const QDir guide(folder());
    QString file = guide.filePath(language + QLatin1Char('/') + page);
    // Russian pages sit at the guide's top level, not in a "ru" folder, and every other language
    // falls back to them when its page is missing.
    if (language == QLatin1String("ru") || !QFileInfo::exists(file)) file = guide.filePath(page);
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

}  // namespace UserGuide
