// The "Обновление" dialog: a checking panel while the update information is fetched (and for
// the messages "Вы используете самую последнюю версию." and "Не удалось проверить
// обновления..."), and a result panel describing a newer version.
#pragma once

#include "notices/OnlineSettings.h"
#include "notices/UpdateInfo.h"

#include <QDialog>

#include <array>

class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QStackedWidget;
class UpdateCheck;

class UpdateDialog final : public QDialog {
    Q_OBJECT
public:
    // The application's version (Product::kVersion) is the one compared.
    // Automatic: created hidden, shown only for a newer version. Manual: shown modally by the
    // caller; its first showing starts the check.
    enum class Mode { Automatic, Manual };

    UpdateDialog(QNetworkAccessManager& network, Mode mode, QWidget* parent, NoticeClock clock = systemClock());
    ~UpdateDialog() override;

    void startCheck();
    bool isChecking() const { return checking_; }

signals:
    // A check ended with this outcome (not sent after "Отмена").
    void checkFinished(UpdateInfo::Outcome outcome);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createCheckingPanel();
    QWidget* createResultPanel();
    void onCheckFinished(const QString& text, const QString& error);
    void showMessage(const QString& message);
    void showNewerVersion(const UpdateInfo& info);
    void onCancelOrClose();

    Mode mode_;
    NoticeClock clock_;
    UpdateCheck* check_ = nullptr;
    bool checking_ = false;
    bool cancelled_ = false;
    bool startedByShowing_ = false;

    QStackedWidget* panels_ = nullptr;
    QWidget* checkingPanel_ = nullptr;
    QWidget* resultPanel_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* version_ = nullptr;
    std::array<QLabel*, UpdateInfo::kChangeLineCount> changes_{};
};
