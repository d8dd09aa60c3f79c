// Downloads the update information file and hands its text to the caller, on the caller's
// thread; decides when the automatic check is due.
#pragma once

#include "notices/OnlineSettings.h"

#include <QObject>

#include <memory>

class CappedDownload;
class QNetworkAccessManager;

class UpdateCheck final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDaysBetweenAutomaticChecks = 4;  // due when more days than this passed

    explicit UpdateCheck(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Whether the automatic check is due: more than four days since the last successful check.
    static bool isAutomaticCheckDue(const QDateTime& now);

    void start();
    void abort();

signals:
    // The file's text (UTF-16 decoded), or the reason it could not be had.
    void finished(const QString& text, const QString& error);

private:
    QNetworkAccessManager& network_;
    std::unique_ptr<CappedDownload> download_;
};
