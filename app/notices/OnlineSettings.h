// The addresses of the online notices' web services and the download time-out, from the stored
// values. Every address is a path resolved against the base address; only http(s) addresses on
// the base's host are ever handed out.
#pragma once

#include "core/NoticeSettings.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>

// The current time; tests put a clock of their own in its place.
using NoticeClock = std::function<QDateTime()>;
NoticeClock systemClock();

// Whole days from earlier to later, either order; the days between two stored dates.
qint64 wholeDaysBetween(const QDateTime& earlier, const QDateTime& later);

class OnlineSettings final {
public:
    using Address = NoticeSettings::Address;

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

    int timeoutMs() const;

private:
    QUrl base() const;

    NoticeSettings stored_;
};
