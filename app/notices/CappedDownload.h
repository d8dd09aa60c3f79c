// One download into memory from an address the online settings allow: asynchronous on the
// caller's QNetworkAccessManager, redirects followed only to allowed addresses, the body capped
// in size and the whole transfer in time. Reports once, on the thread that started it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class CappedDownload final : public QObject {
    Q_OBJECT
public:
    // Decides whether a redirect target may be followed.
    using AddressRule = std::function<bool(const QUrl&)>;

    CappedDownload(QNetworkAccessManager& network, AddressRule allowed, QObject* parent = nullptr);
    ~CappedDownload() override;

    // Starts fetching url; an invalid url fails at once (reported from the event loop).
    void start(const QUrl& url, qint64 byteCap, int timeoutMs);
    // Stops a running download without reporting.
    void abort();

signals:
    // data is empty when error is set; error names the reason.
    void finished(const QByteArray& data, const QString& error);

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString& error);

    QNetworkAccessManager& network_;
    AddressRule allowed_;
    QPointer<QNetworkReply> reply_;
    QByteArray data_;
    qint64 byteCap_ = 0;
    QTimer deadline_;
    bool done_ = false;
};
