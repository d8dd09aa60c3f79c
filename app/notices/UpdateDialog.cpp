// The update dialog.
#include "notices/UpdateDialog.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"
#include "core/Product.h"

#include "notices/NoticeWidgets.h"
#include "widgets/Shell.h"
#include "notices/UpdateCheck.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
// This is only the starting size; the dialog can still be resized.
constexpr QSize kDesignSize(440, 300);
}  // namespace

UpdateDialog::UpdateDialog(QNetworkAccessManager& network, Mode mode, QWidget* parent, NoticeClock clock)
    : QDialog(parent), mode_(mode), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("FormUpdate"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("notices"));
    setWindowTitle(tr("Обновление"));
    resize(kDesignSize);
    // The check is a child of the dialog and is destroyed with it.
    check_ = new UpdateCheck(network, this);
    connect(check_, &UpdateCheck::finished, this, &UpdateDialog::onCheckFinished);

    panels_ = new QStackedWidget(this);
    // Creating the panels sets status_, cancel_, version_ and changes_, which startCheck and the
    // show methods rely on.
    checkingPanel_ = createCheckingPanel();
    resultPanel_ = createResultPanel();
    panels_->addWidget(checkingPanel_);
    panels_->addWidget(resultPanel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panels_);
}

UpdateDialog::~UpdateDialog() = default;

QWidget* UpdateDialog::createCheckingPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelChecking"));
    status_ = NoticeWidgets::plainLabel(QStringLiteral("LabelStatus"), panel);
    status_->setAlignment(Qt::AlignCenter);
    status_->setText(tr("Проверка наличия обновлений..."));
    cancel_ = NoticeWidgets::button(tr("Отмена"), QStringLiteral("ButtonCancel"), panel);
    connect(cancel_, &QPushButton::clicked, this, &UpdateDialog::onCancelOrClose);
    QHBoxLayout* buttons = NoticeWidgets::buttonRow({cancel_});
    // The stretch after the button balances the one buttonRow puts before it, so Cancel sits in
    // the centre.
    buttons->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->addStretch();
    layout->addWidget(status_);
    layout->addStretch();
    layout->addLayout(buttons);
    return panel;
}

QWidget* UpdateDialog::createResultPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelResult"));
    auto* product = NoticeWidgets::plainLabel(QStringLiteral("LabelProduct"), panel);
    product->setText(Product::kName);
    NoticeWidgets::makeHeading(product, 1.4);
    version_ = NoticeWidgets::plainLabel(QStringLiteral("LabelVersion"), panel);
    auto* available = NoticeWidgets::plainLabel(QStringLiteral("LabelAvailable"), panel);
    available->setText(tr("Доступна новая версия для скачивания..."));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(product);
    layout->addWidget(version_);
    layout->addWidget(available);
    for (int i = 0; i < UpdateInfo::kChangeLineCount; ++i) {
        // The labels are named Label1, Label2, …, one for each change line.
        changes_[i] = NoticeWidgets::plainLabel(QStringLiteral("Label%1").arg(i + 1), panel);
        layout->addWidget(changes_[i]);
    }
    layout->addStretch();
    auto* download = NoticeWidgets::button(tr("Скачать обновление"), QStringLiteral("ButtonDownload"), panel);
    download->setDefault(true);
    // The download page is looked up when the button is clicked, and the dialog stays open.
    connect(download, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(OnlineSettings().address(OnlineSettings::Address::DownloadPage));
    });
    auto* later = NoticeWidgets::button(tr("Напомнить позже"), QStringLiteral("ButtonLater"), panel);
    // The check date was already stored in onCheckFinished, so "Напомнить позже" only closes the
    // dialog.
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(NoticeWidgets::buttonRow({download, later}));
    return panel;
}

void UpdateDialog::startCheck() {
    // A call during a running check is ignored. Clearing cancelled_ lets a new check after a
    // cancel deliver its result.
    if (checking_) return;
    checking_ = true;
    cancelled_ = false;
    panels_->setCurrentWidget(checkingPanel_);
    status_->setText(tr("Проверка наличия обновлений..."));
    cancel_->setText(tr("Отмена"));
    check_->start();
}

void UpdateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing in Manual mode starts a check; in Automatic mode the owner calls
    // startCheck itself.
    if (mode_ != Mode::Manual || startedByShowing_) return;
    startedByShowing_ = true;
    // With a zero delay, the check starts from the event loop after showEvent returns, so the
    // dialog appears before the download begins.
    QTimer::singleShot(0, this, &UpdateDialog::startCheck);
}

void UpdateDialog::onCancelOrClose() {
    if (checking_) {
        // A result that still arrives is ignored.
        cancelled_ = true;
        checking_ = false;
        check_->abort();
    }
    // The same button serves as "Отмена" and "Закрыть"; after a finished check, checking_ is false
    // and only reject runs.
    reject();
}

void UpdateDialog::onCheckFinished(const QString& text, const QString& error) {
    // Results after a cancel, or arriving when no check is running, are dropped.
    if (cancelled_ || !checking_) return;
    checking_ = false;
    if (!error.isEmpty()) qInfo("Update information not downloaded: %s", qPrintable(error));
    // A download error skips parsing and uses a default-constructed UpdateInfo.
    const UpdateInfo info = error.isEmpty() ? UpdateInfo::read(text, Product::kVersion) : UpdateInfo{};
    switch (info.outcome) {
    case UpdateInfo::Outcome::Failed:
        showMessage(tr("Не удалось проверить обновления..."));
        break;
    case UpdateInfo::Outcome::Latest:
        // Only Latest and Newer store the check date, so after a failure the automatic check stays
        // due for the next activation.
        NoticeSettings().setLastUpdateCheck(clock_());
        showMessage(tr("Вы используете самую последнюю версию."));
        break;
    case UpdateInfo::Outcome::Newer:
        NoticeSettings().setLastUpdateCheck(clock_());
        showNewerVersion(info);
        break;
    }
    // This is emitted for all three outcomes, including a failure.
    emit checkFinished(info.outcome);
}

void UpdateDialog::showMessage(const QString& message) {
    // Messages reuse the checking panel, and its button is relabelled so that it closes the
    // dialog.
    panels_->setCurrentWidget(checkingPanel_);
    status_->setText(message);
    cancel_->setText(tr("Закрыть"));
}

void UpdateDialog::showNewerVersion(const UpdateInfo& info) {
    version_->setText(info.version);
    for (int i = 0; i < UpdateInfo::kChangeLineCount; ++i) {
        // Changes beyond kChangeLineCount are not shown; unused labels are cleared and hidden, so
        // with 2 changes only Label1 and Label2 stay visible.
        changes_[i]->setText(i < info.changes.size() ? info.changes.at(i) : QString());
        changes_[i]->setVisible(i < info.changes.size());
    }
    panels_->setCurrentWidget(resultPanel_);
    // An automatic dialog has been hidden until now, so only a newer version makes it appear, and
    // then without a modal loop; Latest and Failed leave it hidden.
    if (!isVisible()) show();
}
