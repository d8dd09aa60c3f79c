// The material catalogue's folders and path table.
#include "catalogue/MaterialCatalogue.h"

#include "core/AppSettings.h"
#include "catalogue/NaturalOrder.h"
#include "catalogue/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {
// Backslashes become slashes and a trailing slash is added, so folders join directly with relative
// parts: "C:\Data" becomes "C:/Data/".
QString withSlash(QString folder) {
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}
// The comparison key: both separators made the same and case folded, so "..\Tex\A.JPG" and
// "../tex/a.jpg" match.
QString comparable(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')).toLower(); }
}  // namespace

MaterialCatalogue::MaterialCatalogue(const QString& applicationFolder, const QString& userDataFolder)
    : applicationFolder_(withSlash(applicationFolder)), userDataFolder_(withSlash(userDataFolder)) {
    // A missing or unreadable table leaves the mapping empty, and remap then returns every path
    // unchanged.
    const std::optional<QString> text = TextFile::read(applicationFolder_ + QStringLiteral("Data/SyncTextures.dat"));
    if (!text) return;
    // "<AppPath>" is replaced, without regard to case, by the application folder without its
    // trailing slash.
    const QString appPath = applicationFolder_.chopped(1);
    static const QString separator = QStringLiteral(" == ");
    for (const QString& rawLine : text->split(QLatin1Char('\n'))) {
        // Carriage returns are removed so files with CRLF line ends split the same as LF ones.
        const QString line = QString(rawLine).remove(QLatin1Char('\r'));
        const qsizetype at = line.indexOf(separator);
        // Lines without " == " are skipped; only the first occurrence splits a line, so a relative
        // part may contain it.
        if (at < 0) continue;
        QString stored = line.left(at);
        stored.replace(QStringLiteral("<AppPath>"), appPath, Qt::CaseInsensitive);
        const QString relative = line.mid(at + separator.size()).trimmed();
        if (stored.isEmpty() || relative.isEmpty()) continue;
        syncTextures_.emplace_back(comparable(stored), QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
}

std::shared_ptr<const MaterialCatalogue> MaterialCatalogue::standard() {
    // The path table is read once, when the first page asks for it.
    static const std::shared_ptr<const MaterialCatalogue> catalogue = [] {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        return std::make_shared<const MaterialCatalogue>(
            QCoreApplication::applicationDirPath(),
            withSlash(data) + AppSettings::kOrganisation + QLatin1Char('/') + AppSettings::kApplication);
    }();
    return catalogue;
}

QString MaterialCatalogue::categoryPath(int category) {
    // The category is clamped to 1 … kCategories and zero-padded to two digits: 3 gives
    // "Textures/Category03/", 0 gives Category01 and 9 gives Category04.
    return QStringLiteral("Textures/Category%1/").arg(std::clamp(category, 1, kCategories), 2, 10, QLatin1Char('0'));
}

QStringList MaterialCatalogue::groups(int category) const {
    // A missing category root gives an empty list; only folders are listed, without "." and "..".
    QStringList names = QDir(categoryRoot(category)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), NaturalOrder::less);
    return names;
}

QString MaterialCatalogue::displayName(const QString& group) {
    if (group == kUserGroup) return QCoreApplication::translate("MaterialCatalogue", "Мои материалы");
    const qsizetype at = group.indexOf(QStringLiteral(". "));
    // A name without ". " is shown as it is.
    return at < 0 ? group : group.mid(at + 2);
}

QString MaterialCatalogue::remap(const QString& path) const {
    const QString key = comparable(path);
    for (const auto& [stored, relative] : syncTextures_) {
        // The first matching entry wins, and the result is the application folder plus its
        // relative part.
        if (stored == key) return applicationFolder_ + relative;
    }
    return path;
}

QString MaterialCatalogue::remapRelative(const QString& path) const {
    return path.startsWith(QStringLiteral("..")) ? remap(path) : path;
}
