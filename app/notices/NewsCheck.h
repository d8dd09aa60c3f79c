// The news check: at most every two days, unless the user stopped it, downloads the news text and
// picture and shows a news item not shown before in NewsDialog.
#pragma once

#include "notices/OnlineSettings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>

class CappedDownload;
class QNetworkAccessManager;
class QWidget;

class NewsCheck final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDaysBetweenChecks = 2;

    // dialogParent: owner of the news dialog. The downloads end with this object.
    NewsCheck(QNetworkAccessManager& network, QWidget* dialogParent, NoticeClock clock = systemClock());
    ~NewsCheck() override;

    // Starts the downloads when the check is due; returns whether it started them.
    bool start();

signals:
    // After a started check: whether a news item was shown (the dialog is closed by then).
    void finished(bool shown);

private:
    void onTextDownloaded(const QByteArray& data, const QString& error);
    void onPictureDownloaded(const QByteArray& data, const QString& error);
    void showWhenBothArrived();
    bool showNews();

    QNetworkAccessManager& network_;
    QPointer<QWidget> parentWidget_;
    NoticeClock clock_;
    std::unique_ptr<CappedDownload> textDownload_;
    std::unique_ptr<CappedDownload> pictureDownload_;
    QByteArray text_;
    QByteArray picture_;
    int pending_ = 0;
};
