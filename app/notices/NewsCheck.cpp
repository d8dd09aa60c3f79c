// The news check.
#include "notices/NewsCheck.h"

#include "notices/CappedDownload.h"
#include "notices/NewsDialog.h"
#include "notices/NoticePicture.h"
#include "notices/NoticeText.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QWidget>

#include <utility>

NewsCheck::NewsCheck(QNetworkAccessManager& network, QWidget* dialogParent, NoticeClock clock)
    : network_(network), parentWidget_(dialogParent), clock_(std::move(clock)) {}

NewsCheck::~NewsCheck() = default;

bool NewsCheck::start() {
    // A check whose downloads are still pending cannot be started again.
    if (pending_ > 0) return false;
    NoticeSettings stored;
    if (!stored.newsWatched()) return false;
    const std::optional<QDateTime> last = stored.lastNewsCheck();
    // With no stored check the check is due. Otherwise, for example, a last check counted as 1
    // whole day ago gives 1 < 2, so nothing is started.
    const qint64 days = last ? wholeDaysBetween(*last, clock_()) : kDaysBetweenChecks;
    if (days < kDaysBetweenChecks) return false;
    // The time is stored before anything is downloaded, so even a failed check counts and the next
    // one waits its full interval.
    stored.setLastNewsCheck(clock_());
    stored.sync();

    // Both downloads share one OnlineSettings, which the copies of the lambda keep alive.
    const auto allowed = [settings = std::make_shared<OnlineSettings>()](const QUrl& url) {
        return settings->isAllowed(url);
    };
    textDownload_ = std::make_unique<CappedDownload>(network_, allowed);
    pictureDownload_ = std::make_unique<CappedDownload>(network_, allowed);
    connect(textDownload_.get(), &CappedDownload::finished, this, &NewsCheck::onTextDownloaded);
    connect(pictureDownload_.get(), &CappedDownload::finished, this, &NewsCheck::onPictureDownloaded);
    text_.clear();
    picture_.clear();
    // Both downloads report from the event loop, never from inside start(), so setting the count
    // before starting lets each report count it down from 2.
    pending_ = 2;
    const OnlineSettings settings;
    textDownload_->start(settings.address(OnlineSettings::Address::NewsText), NoticeText::kByteCap, settings.timeoutMs());
    pictureDownload_->start(settings.address(OnlineSettings::Address::NewsPicture), NoticePicture::kByteCap,
                            settings.timeoutMs());
    return true;
}

void NewsCheck::onTextDownloaded(const QByteArray& data, const QString& error) {
    if (!error.isEmpty()) qInfo("News text not downloaded: %s", qPrintable(error));
    text_ = data;
    showWhenBothArrived();
}

void NewsCheck::onPictureDownloaded(const QByteArray& data, const QString& error) {
    if (!error.isEmpty()) qInfo("News picture not downloaded: %s", qPrintable(error));
    picture_ = data;
    showWhenBothArrived();
}

void NewsCheck::showWhenBothArrived() {
    // Only the second report goes on. A failed download contributes empty data.
    if (--pending_ > 0) return;
    // A text of a byte or less is no news; its picture goes with it.
    const bool shown = text_.size() > 1 && showNews();
    text_.clear();
    picture_.clear();
    emit finished(shown);
}

bool NewsCheck::showNews() {
    const QStringList lines = NoticeText::lines(NoticeText::decodeUtf16(text_));
    const QImage picture = NoticePicture::decode(picture_);
    NewsDialog dialog([settings = std::make_shared<OnlineSettings>()](int id) { return settings->newsDetails(id); },
                      parentWidget_);
    // When fill finds no item to show, the dialog is never shown and nothing is stored.
    if (!dialog.fill(lines, picture)) return false;
    dialog.exec();
    NoticeSettings settings;
    // The last shown id and the watching choice are stored only after the dialog has closed.
    settings.setLastNewsId(dialog.lastShownId());
    settings.setNewsWatched(dialog.keepWatching());
    settings.sync();
    return true;
}
