// The stored values of the online notices: the web services' addresses under "Online" (the base
// address and one path per service), the download time-out, and the dates and flags the review
// prompt, the news check and the update check keep between runs. Dates are stored as ISO 8601 text.
#pragma once

#include "core/AppSettings.h"

#include <QDateTime>
#include <QString>

#include <optional>

class NoticeSettings final {
public:
    static const QString kDefaultBase;  // "https://morvane.example/"
    static constexpr int kDefaultTimeoutSeconds = 15;

    // Which web service: each has a path of its own under "Online", relative to "Online/Base".
    enum class Address { UpdateFile, NewsText, NewsPicture, NewsDetails, SupportPage, DownloadPage };

    // Opens the application's settings store.
    NoticeSettings() = default;

    // "Online/Base" as stored, unchecked.
    QString base() const;
    // The service's stored path, or its default path.
    QString path(Address which) const;
    // "Online/TimeoutSeconds", 1 … 120.
    int timeoutSeconds() const;

    // "LastReviewDate", "ReviewShow5Days" (present once the first prompt was shown), "ReviewNoShow"
    // (present: never prompt again).
    std::optional<QDateTime> lastReviewDate() const;
    void setLastReviewDate(const QDateTime& when);
    bool firstReviewShown() const;
    void setFirstReviewShown();
    bool reviewRefused() const;
    void setReviewRefused();

    // "QueltNewsCheck" (default on), "QueltNewsLast" (last download), "QueltNewsLastId" (-1: none).
    bool newsWatched() const;
    void setNewsWatched(bool watched);
    std::optional<QDateTime> lastNewsCheck() const;
    void setLastNewsCheck(const QDateTime& when);
    int lastNewsId() const;
    void setLastNewsId(int id);

    // "CheckUpdates": the last successful update check.
    std::optional<QDateTime> lastUpdateCheck() const;
    void setLastUpdateCheck(const QDateTime& when);

    void sync();

private:
    std::optional<QDateTime> date(const QString& key) const;
    void setDate(const QString& key, const QDateTime& when);

    AppSettings settings_;
};
