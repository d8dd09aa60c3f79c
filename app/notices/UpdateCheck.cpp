// The update information download.
#include "notices/UpdateCheck.h"

#include "notices/CappedDownload.h"
#include "notices/NoticeText.h"

UpdateCheck::UpdateCheck(QNetworkAccessManager& network, QObject* parent) : QObject(parent), network_(network) {}

UpdateCheck::~UpdateCheck() = default;

bool UpdateCheck::isAutomaticCheckDue(const QDateTime& now) {
    const std::optional<QDateTime> last = NoticeSettings().lastUpdateCheck();
    // With no stored date, the days count as 5, which makes the check due.
    const qint64 days = last ? wholeDaysBetween(*last, now) : kDaysBetweenAutomaticChecks + 1;
    // 4 days are not enough; 5 days make the check due.
    return days > kDaysBetweenAutomaticChecks;
}

void UpdateCheck::start() {
    const OnlineSettings settings;
    // The predicate owns its OnlineSettings through a shared pointer, so it does not depend on the
    // local settings, which are destroyed when start returns. Assigning to download_ destroys any
    // earlier download.
    download_ = std::make_unique<CappedDownload>(
        network_, [settings = std::make_shared<OnlineSettings>()](const QUrl& url) { return settings->isAllowed(url); });
    connect(download_.get(), &CappedDownload::finished, this, [this](const QByteArray& data, const QString& error) {
        // The data is decoded only when there is no error; after an error, the text is empty.
        emit finished(error.isEmpty() ? NoticeText::decodeUtf16(data) : QString(), error);
    });
    download_->start(settings.address(OnlineSettings::Address::UpdateFile), NoticeText::kByteCap, settings.timeoutMs());
}

void UpdateCheck::abort() {
    // Before start, nothing happens.
    if (download_) download_->abort();
}
