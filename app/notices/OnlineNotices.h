// The online notices of the main window: at its first activation the review prompt, else the
// news, else the automatic update check; and the update check of the Help menu.
#pragma once

#include "notices/OnlineSettings.h"

#include <QObject>

#include <memory>

class NewsCheck;
class QNetworkAccessManager;
class QWidget;
class UpdateDialog;

class OnlineNotices final : public QObject {
    Q_OBJECT
public:
    // window: owner of the dialogs.
    explicit OnlineNotices(QWidget* window, NoticeClock clock = systemClock());
    ~OnlineNotices() override;

    // Runs once after the first activation; firstRun: this is the application's first start.
    void runAtFirstActivation(bool firstRun);
    // "Проверить обновление...": the update dialog, modally.
    void checkUpdatesNow();

    // The dialog of a running automatic check, or none.
    UpdateDialog* automaticUpdateDialog() const;

private:
    void startAutomaticUpdateCheck();

    QWidget* window_;
    NoticeClock clock_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<NewsCheck> news_;
    std::unique_ptr<UpdateDialog> automaticUpdate_;
};
