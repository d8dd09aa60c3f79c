// Web pages or the guide's chapters.
#include "core/WebPages.h"

#include "core/NoticeSettings.h"
#include "core/UserGuide.h"

#include <QStringList>

namespace WebPages {

namespace {
struct PageEntry {
    Page page;
    const char* webPath;
    // A reference to one of UserGuide's inline constants, which live for the whole run.
    const QString& guidePage;
    const char* anchor;
};
// A null webPath takes the support page's path from NoticeSettings; an empty anchor opens the
// chapter at its top.
const PageEntry kPages[] = {
    {Page::Product, "./", UserGuide::kContents, ""},
    {Page::Community, "community", UserGuide::kContents, ""},
    {Page::Samples, "./", UserGuide::kFirstDesign, ""},
    {Page::Support, nullptr, UserGuide::kMainWindow, "menu-help"},
    {Page::NewFeatures, nullptr, UserGuide::kMainWindow, "menu-help"},
    {Page::Welcome, "welcome", UserGuide::kFirstDesign, ""},
};

// RFC 2606 keeps these names for examples: no address under them is ever live.
bool isPlaceholderHost(const QString& host) {
    // The host is lower-cased by the caller; "example" itself and any subdomain of it match.
    if (host == QLatin1String("example") || host.endsWith(QLatin1String(".example"))) return true;
    for (const QString& domain : {QStringLiteral("example.com"), QStringLiteral("example.net"), QStringLiteral("example.org")}) {
        if (host == domain || host.endsWith(QLatin1Char('.') + domain)) return true;
    }
    return false;
}
}  // namespace

bool isConfigured() {
    const QUrl base(NoticeSettings().base());
    // A URL without a host, such as a bare relative path, does not count as a configured base.
    return base.isValid() && !base.host().isEmpty() && !isPlaceholderHost(base.host().toLower());
}

QUrl address(Page page) {
    for (const PageEntry& entry : kPages) {
        if (entry.page != page) continue;
        // The guide chapter is returned in place of the web page until a real base is set.
        if (!isConfigured()) return UserGuide::chapter(entry.guidePage, QString::fromLatin1(entry.anchor));
        const NoticeSettings settings;
        const QString path = entry.webPath ? QString::fromLatin1(entry.webPath)
                                           : settings.path(NoticeSettings::Address::SupportPage);
        // The path resolves against the base by URL rules: with a base path ending in '/',
        // "community" is appended to it and "./" gives the base itself.
        return QUrl(settings.base()).resolved(QUrl(path));
    }
    // A page with no entry in kPages gives an empty URL.
    return {};
}

}  // namespace WebPages
