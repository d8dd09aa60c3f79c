// The order of the online notices.
#include "notices/OnlineNotices.h"

#include "core/WebPages.h"
#include "notices/NewsCheck.h"
#include "notices/ReviewPrompt.h"
#include "notices/UpdateCheck.h"
#include "notices/UpdateDialog.h"

#include <QNetworkAccessManager>
#include <QWidget>

#include <utility>

OnlineNotices::OnlineNotices(QWidget* window, NoticeClock clock)
    : window_(window), clock_(std::move(clock)), network_(std::make_unique<QNetworkAccessManager>()) {}

OnlineNotices::~OnlineNotices() {
    // Dialogs and downloads go before the network they use.
    automaticUpdate_.reset();
    news_.reset();
}

void OnlineNotices::runAtFirstActivation(bool firstRun) {
    // The shipped placeholder address has no service behind it: nothing to ask, fetch or review.
    if (!WebPages::isConfigured()) return;
    if (ReviewPrompt(clock_).run(window_)) return;
    if (!firstRun) {
        news_ = std::make_unique<NewsCheck>(*network_, window_, clock_);
        if (news_->start()) return;
    }
    startAutomaticUpdateCheck();
}

void OnlineNotices::startAutomaticUpdateCheck() {
    if (!UpdateCheck::isAutomaticCheckDue(clock_())) return;
    automaticUpdate_ = std::make_unique<UpdateDialog>(*network_, UpdateDialog::Mode::Automatic, window_, clock_);
    automaticUpdate_->startCheck();
}

void OnlineNotices::checkUpdatesNow() {
    UpdateDialog dialog(*network_, UpdateDialog::Mode::Manual, window_, clock_);
    dialog.exec();
}

UpdateDialog* OnlineNotices::automaticUpdateDialog() const { return automaticUpdate_.get(); }
