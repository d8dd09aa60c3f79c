// Addresses of the online notices.
#include "notices/OnlineSettings.h"

#include "core/AppSettings.h"

#include <QUrlQuery>

#include <cstdlib>

namespace {
bool isWebScheme(const QString& scheme) { return scheme == QLatin1String("http") || scheme == QLatin1String("https"); }
}  // namespace

NoticeClock systemClock() {
    // Every call of the returned clock reads the local time afresh.
    return [] { return QDateTime::currentDateTime(); };
}

qint64 wholeDaysBetween(const QDateTime& earlier, const QDateTime& later) {
    constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
    // Integer division truncates: 1 day and 23 hours counts as 1, and swapping the two dates gives
    // the same result.
    return std::llabs(earlier.secsTo(later)) / kSecondsPerDay;
}

QUrl OnlineSettings::base() const {
    // In strict mode, characters that are not allowed make the URL invalid instead of being
    // corrected.
    QUrl url(stored_.base(), QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url.scheme()) || url.host().isEmpty()) return {};
    if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

bool OnlineSettings::isAllowed(const QUrl& url) const {
    const QUrl home = base();
    if (home.isEmpty() || !url.isValid() || !isWebScheme(url.scheme())) return false;
    // From an https base an http URL is refused; an http base may still lead to an https URL.
    if (home.scheme() == QLatin1String("https") && url.scheme() != QLatin1String("https")) return false;
    return url.host().compare(home.host(), Qt::CaseInsensitive) == 0 &&
           url.port(url.scheme() == QLatin1String("https") ? 443 : 80) ==
               home.port(home.scheme() == QLatin1String("https") ? 443 : 80);
}

QUrl OnlineSettings::address(Address which) const {
    const QUrl relative(stored_.path(which), QUrl::StrictMode);
    // An absolute stored path resolves to itself and still has to pass isAllowed below.
    if (!relative.isValid()) return {};
    const QUrl url = base().resolved(relative);
    return isAllowed(url) ? url : QUrl();
}

QUrl OnlineSettings::newsDetails(int newsId) const {
    const QUrl folder = address(Address::NewsDetails);
    if (folder.isEmpty()) return {};
    QUrl url = folder.resolved(QUrl(QString::number(newsId) + QStringLiteral(".php")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("utm_source"), QStringLiteral("softnews"));
    query.addQueryItem(QStringLiteral("utm_medium"), AppSettings::kApplication.toLower());
    query.addQueryItem(QStringLiteral("utm_campaign"), QStringLiteral("full"));
    // The query gets utm_source=softnews, utm_medium with the lower-cased application name, and
    // utm_campaign=full.
    url.setQuery(query);
    return url;
}

// Stored seconds become milliseconds: 30 gives 30000.
int OnlineSettings::timeoutMs() const { return stored_.timeoutSeconds() * 1000; }
