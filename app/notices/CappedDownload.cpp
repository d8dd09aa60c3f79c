// Capped downloads.
#include "notices/CappedDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

// The deadline fires once; on timeout the download fails.
CappedDownload::CappedDownload(QNetworkAccessManager& network, AddressRule allowed, QObject* parent)
    : QObject(parent), network_(network), allowed_(std::move(allowed)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { fail(tr("no answer in time")); });
}

CappedDownload::~CappedDownload() { abort(); }

void CappedDownload::start(const QUrl& url, qint64 byteCap, int timeoutMs) {
    // Any earlier transfer is dropped without a report. done_ is reset after that because abort()
    // sets it.
    abort();
    done_ = false;
    data_.clear();
    byteCap_ = byteCap;
    if (!url.isValid() || !allowed_(url)) {
        // The rejection is deferred, so finished always arrives after start() returns, just as a
        // network failure would.
        QTimer::singleShot(0, this, [this] { fail(tr("address not allowed")); });
        return;
    }
    QNetworkRequest request(url);
    // With this policy each redirect waits for redirectAllowed, which is emitted only when the
    // rule accepts the target. At most 5 redirects are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (allowed_(target)) {
            emit reply_->redirectAllowed();
        } else {
            fail(tr("redirect to an address not allowed"));
        }
    });
    connect(reply_, &QNetworkReply::readyRead, this, &CappedDownload::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &CappedDownload::onFinished);
    deadline_.start(timeoutMs);
}

void CappedDownload::abort() {
    deadline_.stop();
    done_ = true;
    if (QNetworkReply* reply = reply_.data()) {
        // The reply is forgotten and disconnected before it is aborted, so the finished signal
        // caused by the abort reaches no handler here.
        reply_.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void CappedDownload::onReadyRead() {
    if (!reply_) return;
    // Reads at most one byte past the cap. For example, with a cap of 100 and 90 bytes held, it
    // reads up to 11 bytes, and the 101st byte is enough to show the body is too large.
    data_ += reply_->read(byteCap_ + 1 - data_.size());
    if (data_.size() > byteCap_) fail(tr("more than %1 bytes").arg(byteCap_));
}

void CappedDownload::onFinished() {
    if (!reply_ || done_) return;
    // Takes in bytes still buffered, which can itself fail the download.
    onReadyRead();
    if (done_) return;
    const QNetworkReply::NetworkError error = reply_->error();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error != QNetworkReply::NoError) {
        fail(reply_->errorString());
        return;
    }
    // A status of 0 means the reply carried no HTTP status. Any other status but 200 fails.
    if (status != 0 && status != 200) {
        fail(tr("HTTP status %1").arg(status));
        return;
    }
    // The data is taken out before abort(). abort() sets done_, which makes later fail() calls do
    // nothing.
    QByteArray data = std::exchange(data_, {});
    abort();
    emit finished(data, {});
}

void CappedDownload::fail(const QString& error) {
    // done_ ensures that finished is emitted at most once per start.
    if (done_) return;
    abort();
    data_.clear();
    emit finished({}, error);
}
