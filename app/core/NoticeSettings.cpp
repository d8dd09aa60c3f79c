// Stored values of the online notices.
#include "core/NoticeSettings.h"

#include <cstdlib>

namespace {
// Values are read under these exact key names; renaming one loses whatever is already stored under
// the old name.
const QString kLastReviewDate = QStringLiteral("LastReviewDate");
const QString kReviewShow5Days = QStringLiteral("ReviewShow5Days");
const QString kReviewNoShow = QStringLiteral("ReviewNoShow");
const QString kNewsCheck = QStringLiteral("QueltNewsCheck");
const QString kNewsLast = QStringLiteral("QueltNewsLast");
const QString kNewsLastId = QStringLiteral("QueltNewsLastId");
const QString kCheckUpdates = QStringLiteral("CheckUpdates");
const QString kBase = QStringLiteral("Online/Base");
const QString kTimeoutSeconds = QStringLiteral("Online/TimeoutSeconds");
constexpr int kLongestTimeoutSeconds = 120;
// Returned when no news id is stored or the stored text is not an integer.
constexpr int kNoNewsId = -1;

struct AddressEntry {
    NoticeSettings::Address which;
    const char* key;
    const char* path;
};
// One row per Address: its settings key, and the default path path() returns when that key is
// absent.
constexpr AddressEntry kAddresses[] = {
    {NoticeSettings::Address::UpdateFile, "Online/UpdateFile", "update/morvane.txt"},
    {NoticeSettings::Address::NewsText, "Online/NewsText", "news/news.txt"},
    {NoticeSettings::Address::NewsPicture, "Online/NewsPicture", "news/news.png"},
    {NoticeSettings::Address::NewsDetails, "Online/NewsDetails", "news/"},
    {NoticeSettings::Address::SupportPage, "Online/SupportPage", "support"},
    {NoticeSettings::Address::DownloadPage, "Online/DownloadPage", "./"},
};

// A linear search over the rows; it aborts the process when an enumerator has no row, so a new
// Address needs a row in kAddresses.
const AddressEntry& addressEntry(NoticeSettings::Address which) {
    for (const AddressEntry& entry : kAddresses) {
        if (entry.which == which) return entry;
    }
    std::abort();  // every enumerator has its row above
}
}  // namespace

const QString NoticeSettings::kDefaultBase = QStringLiteral("https://morvane.example/");

// Returned as stored, with kDefaultBase only when the key is absent.
QString NoticeSettings::base() const { return settings_.store().value(kBase, kDefaultBase).toString(); }

QString NoticeSettings::path(Address which) const {
    const AddressEntry& entry = addressEntry(which);
    return settings_.store().value(QString::fromLatin1(entry.key), QString::fromLatin1(entry.path)).toString();
}

int NoticeSettings::timeoutSeconds() const {
    return settings_.boundedInt(kTimeoutSeconds, 1, kLongestTimeoutSeconds, kDefaultTimeoutSeconds);
}

std::optional<QDateTime> NoticeSettings::date(const QString& key) const {
    // Missing or unparseable text gives an invalid QDateTime, reported as no date.
    const QDateTime when = QDateTime::fromString(settings_.store().value(key).toString(), Qt::ISODate);
    if (!when.isValid()) return std::nullopt;
    return when;
}

void NoticeSettings::setDate(const QString& key, const QDateTime& when) {
    // Stored as ISO 8601 text so date() can parse it back.
    settings_.store().setValue(key, when.toString(Qt::ISODate));
}

std::optional<QDateTime> NoticeSettings::lastReviewDate() const { return date(kLastReviewDate); }
void NoticeSettings::setLastReviewDate(const QDateTime& when) { setDate(kLastReviewDate, when); }
// Only the key's presence counts, so even a stored false reads as shown.
bool NoticeSettings::firstReviewShown() const { return settings_.store().contains(kReviewShow5Days); }
void NoticeSettings::setFirstReviewShown() { settings_.store().setValue(kReviewShow5Days, true); }
// As with the first prompt, presence alone means refused.
bool NoticeSettings::reviewRefused() const { return settings_.store().contains(kReviewNoShow); }
void NoticeSettings::setReviewRefused() { settings_.store().setValue(kReviewNoShow, true); }

// On by default when never stored.
bool NoticeSettings::newsWatched() const { return settings_.flag(kNewsCheck, true); }
void NoticeSettings::setNewsWatched(bool watched) { settings_.store().setValue(kNewsCheck, watched); }
std::optional<QDateTime> NoticeSettings::lastNewsCheck() const { return date(kNewsLast); }
void NoticeSettings::setLastNewsCheck(const QDateTime& when) { setDate(kNewsLast, when); }

int NoticeSettings::lastNewsId() const {
    bool ok = false;
    // The ok flag separates a missing or non-numeric value from a stored 0.
    const int value = settings_.store().value(kNewsLastId).toInt(&ok);
    return ok ? value : kNoNewsId;
}
void NoticeSettings::setLastNewsId(int id) { settings_.store().setValue(kNewsLastId, id); }

std::optional<QDateTime> NoticeSettings::lastUpdateCheck() const { return date(kCheckUpdates); }
void NoticeSettings::setLastUpdateCheck(const QDateTime& when) { setDate(kCheckUpdates, when); }

// Setters change only the store in memory; sync() writes pending values out now.
void NoticeSettings::sync() { settings_.sync(); }
