// Stored values of the online notices.
#include "notices/OnlineSettings.h"

#include <QUrlQuery>

#include <cstdlib>

namespace {
constexpr int kLongestTimeoutSeconds = 120;

struct AddressDefault {
    OnlineSettings::Address which;
    const char* key;
    const char* path;
};
constexpr AddressDefault kAddresses[] = {
    {OnlineSettings::Address::UpdateFile, "Online/UpdateFile", "update/morvane.txt"},
    {OnlineSettings::Address::NewsText, "Online/NewsText", "news/news.txt"},
    {OnlineSettings::Address::NewsPicture, "Online/NewsPicture", "news/news.png"},
    {OnlineSettings::Address::NewsDetails, "Online/NewsDetails", "news/"},
    {OnlineSettings::Address::SupportPage, "Online/SupportPage", "support"},
    {OnlineSettings::Address::DownloadPage, "Online/DownloadPage", "./"},
};

const AddressDefault& addressEntry(OnlineSettings::Address which) {
    for (const AddressDefault& entry : kAddresses) {
        if (entry.which == which) return entry;
    }
    std::abort();  // every enumerator has its row above
}

bool isWebScheme(const QString& scheme) { return scheme == QLatin1String("http") || scheme == QLatin1String("https"); }
}  // namespace

NoticeClock systemClock() {
    return [] { return QDateTime::currentDateTime(); };
}

qint64 wholeDaysBetween(const QDateTime& earlier, const QDateTime& later) {
    constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
    return std::llabs(earlier.secsTo(later)) / kSecondsPerDay;
}

const QString OnlineSettings::kDefaultBase = QStringLiteral("https://morvane.example/");
const QString OnlineSettings::kLastReviewDate = QStringLiteral("LastReviewDate");
const QString OnlineSettings::kReviewShow5Days = QStringLiteral("ReviewShow5Days");
const QString OnlineSettings::kReviewNoShow = QStringLiteral("ReviewNoShow");
const QString OnlineSettings::kNewsCheck = QStringLiteral("QueltNewsCheck");
const QString OnlineSettings::kNewsLast = QStringLiteral("QueltNewsLast");
const QString OnlineSettings::kNewsLastId = QStringLiteral("QueltNewsLastId");
const QString OnlineSettings::kCheckUpdates = QStringLiteral("CheckUpdates");
const QString OnlineSettings::kBase = QStringLiteral("Online/Base");
const QString OnlineSettings::kTimeoutSeconds = QStringLiteral("Online/TimeoutSeconds");

QString OnlineSettings::addressKey(Address which) { return QString::fromLatin1(addressEntry(which).key); }

QUrl OnlineSettings::base() const {
    QUrl url(settings_.store().value(kBase, kDefaultBase).toString(), QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url.scheme()) || url.host().isEmpty()) return {};
    if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

bool OnlineSettings::isAllowed(const QUrl& url) const {
    const QUrl home = base();
    if (home.isEmpty() || !url.isValid() || !isWebScheme(url.scheme())) return false;
    if (home.scheme() == QLatin1String("https") && url.scheme() != QLatin1String("https")) return false;
    return url.host().compare(home.host(), Qt::CaseInsensitive) == 0 &&
           url.port(url.scheme() == QLatin1String("https") ? 443 : 80) ==
               home.port(home.scheme() == QLatin1String("https") ? 443 : 80);
}

QUrl OnlineSettings::address(Address which) const {
    const AddressDefault& entry = addressEntry(which);
    const QString path = settings_.store().value(QString::fromLatin1(entry.key), QString::fromLatin1(entry.path)).toString();
    const QUrl relative(path, QUrl::StrictMode);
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
    url.setQuery(query);
    return url;
}

int OnlineSettings::timeoutMs() const {
    return settings_.boundedInt(kTimeoutSeconds, 1, kLongestTimeoutSeconds, kDefaultTimeoutSeconds) * 1000;
}

std::optional<QDateTime> OnlineSettings::date(const QString& key) const {
    const QDateTime when = QDateTime::fromString(settings_.store().value(key).toString(), Qt::ISODate);
    if (!when.isValid()) return std::nullopt;
    return when;
}

void OnlineSettings::setDate(const QString& key, const QDateTime& when) {
    settings_.store().setValue(key, when.toString(Qt::ISODate));
}

bool OnlineSettings::contains(const QString& key) const { return settings_.store().contains(key); }

bool OnlineSettings::flag(const QString& key, bool fallback) const {
    const QVariant value = settings_.store().value(key);
    if (!value.isValid()) return fallback;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    return fallback;
}

void OnlineSettings::setFlag(const QString& key, bool value) { settings_.store().setValue(key, value); }

int OnlineSettings::integer(const QString& key, int fallback) const {
    bool ok = false;
    const int value = settings_.store().value(key).toInt(&ok);
    return ok ? value : fallback;
}

void OnlineSettings::setInteger(const QString& key, int value) { settings_.store().setValue(key, value); }

void OnlineSettings::sync() { settings_.sync(); }
