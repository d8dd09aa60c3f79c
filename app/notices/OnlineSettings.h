// The stored values of the online notices: the addresses of the web services under the "Online"
// group, the download time-out, and the dates and flags the review prompt, the news check and the
// update check keep between runs. Every address is a path resolved against the base address;
// only http(s) addresses on the base's host are ever handed out.
#pragma once

#include "core/AppSettings.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The current time; tests put a clock of their own in its place.
using NoticeClock = std::function<QDateTime()>;
NoticeClock systemClock();

// Whole days from earlier to later, either order; the days between two stored dates.
qint64 wholeDaysBetween(const QDateTime& earlier, const QDateTime& later);

class OnlineSettings final {
public:
    static const QString kDefaultBase;  // "https://morvane.example/"
    static constexpr int kDefaultTimeoutSeconds = 15;

    // Which address: each is a setting of its own under "Online", relative to "Online/Base".
    enum class Address { UpdateFile, NewsText, NewsPicture, NewsDetails, SupportPage, DownloadPage };

    // Opens the application's settings store.
    OnlineSettings() = default;

    // The address, or an invalid QUrl when the setting resolves to anything but http(s) on the
    // base's scheme family and host (a stored "file:" or foreign address is never opened).
    QUrl address(Address which) const;
    // The details page of a news item: "news/<id>.php" with the campaign parameters.
    QUrl newsDetails(int newsId) const;
    // Whether url is one this application may fetch or follow a redirect to: http(s) on the
    // base's host and port, never from https down to http.
    bool isAllowed(const QUrl& url) const;

    // "Online/TimeoutSeconds", 1 … 120.
    int timeoutMs() const;

    // Stored dates: absent or unreadable values give no date.
    std::optional<QDateTime> date(const QString& key) const;
    void setDate(const QString& key, const QDateTime& when);

    bool contains(const QString& key) const;
    bool flag(const QString& key, bool fallback) const;
    void setFlag(const QString& key, bool value);
    int integer(const QString& key, int fallback) const;
    void setInteger(const QString& key, int value);
    void sync();

    // Value names at the application's key.
    static const QString kLastReviewDate;
    static const QString kReviewShow5Days;
    static const QString kReviewNoShow;
    static const QString kNewsCheck;
    static const QString kNewsLast;
    static const QString kNewsLastId;
    static const QString kCheckUpdates;
    // Value names under "Online".
    static const QString kBase;
    static const QString kTimeoutSeconds;
    static QString addressKey(Address which);

private:
    QUrl base() const;

    mutable AppSettings settings_;  // QSettings reads through a non-const store()
};
