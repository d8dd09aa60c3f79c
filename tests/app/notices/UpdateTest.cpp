// The update check against a real HTTP server on the loopback interface: the outcomes of the
// update information file, the addresses it may use, a server that never answers, and the
// automatic check at the main window's first activation.
#include "app/notices/UpdateTest.h"

#include "core/EngineBinding.h"
#include "app/notices/LoopbackHttpServer.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "app/support/ModalAnswer.h"
#include "app/notices/NoticeTestSupport.h"
#include "app/support/TestEnvironment.h"
#include "notices/NoticeText.h"
#include "notices/OnlineNotices.h"
#include "notices/UpdateDialog.h"

#include <QAction>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>

using namespace NoticeTestSupport;

namespace {
// Each wait gives up after 30 s; a test that reaches this limit fails at its QVERIFY.
constexpr int kNetworkTimeoutMs = 30000;  // never reached when all is well
// The path the checks request from the server's base; tests serve files here and count the
// requests for it.
const QString kUpdatePath = QStringLiteral("/update/morvane.txt");
// The status texts the dialog shows for the Latest and Failed outcomes.
const QString kLatest = QStringLiteral("Вы используете самую последнюю версию.");
const QString kFailed = QStringLiteral("Не удалось проверить обновления...");

// Builds an update file of CRLF lines: the version, a fixed date, then changeLines numbered
// changes; updateFile("1.3", 2) gives four lines.
QString updateFile(const QString& version, int changeLines) {
    QString text = version + QStringLiteral("\r\n14.02.2026\r\n");
    for (int i = 1; i <= changeLines; ++i) text += QStringLiteral("Изменение %1\r\n").arg(i);
    return text;
}

QString statusOf(const UpdateDialog& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("LabelStatus"))->text(); }

// True when the dialog's stacked widget shows the panel named PanelResult rather than the status
// page.
bool showsResultPanel(const UpdateDialog& dialog) {
    return dialog.findChild<QStackedWidget*>()->currentWidget()->objectName() == QLatin1String("PanelResult");
}
}  // namespace

// Defined out of line so the unique_ptr destroys a complete LoopbackHttpServer.
UpdateTest::UpdateTest() = default;
UpdateTest::~UpdateTest() = default;

// A fresh server for every test slot; the slot fails at once if it cannot listen.
void UpdateTest::init() {
    server_ = startServer();
    QVERIFY(server_->isListening());
}

void UpdateTest::cleanup() { server_.reset(); }

// The running version is 1.25 here, as the "same version" rows show. Rows with an empty status
// expect the result panel, the others that status text, and dateStored whether the check date is
// kept.
void UpdateTest::manualCheckOutcomes_data() {
    QTest::addColumn<QByteArray>("file");  // empty: nothing served
    QTest::addColumn<QString>("status");    // empty: the result panel shows
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("dateStored");

    const QStringList none;
    QTest::newRow("same version") << utf16File(updateFile(QStringLiteral("1.25"), 3)) << kLatest << none << true;
    // Blanks around the version are ignored before comparing.
    QTest::newRow("same version, blanks") << utf16File(updateFile(QStringLiteral(" 1.25 "), 1)) << kLatest << none << true;
    QTest::newRow("older version") << utf16File(updateFile(QStringLiteral("1.2"), 2)) << kLatest << none << true;
    // 1.3 is above 1.25 numerically; of six change lines only the first five show.
    QTest::newRow("newer, five changes of six")
        << utf16File(updateFile(QStringLiteral("1.3"), 6)) << QString()
        << QStringList{"• Изменение 1", "• Изменение 2", "• Изменение 3", "• Изменение 4", "• Изменение 5"} << true;
    QTest::newRow("newer, one change") << utf16File(updateFile(QStringLiteral("2.0"), 1)) << QString()
                                       << QStringList{"• Изменение 1"} << true;
    // A newer version with no lines after it counts as the latest, and the date is still stored.
    QTest::newRow("newer, no line after the date") << utf16File(QStringLiteral("2.0\r\n")) << kLatest << none << true;
    QTest::newRow("version not a number") << utf16File(updateFile(QStringLiteral("новая"), 3)) << kFailed << none << false;
    QTest::newRow("decimal comma") << utf16File(updateFile(QStringLiteral("1,3"), 3)) << kFailed << none << false;
    // "nan" fails like any other word, and no date is stored.
    QTest::newRow("not a number: nan") << utf16File(updateFile(QStringLiteral("nan"), 3)) << kFailed << none << false;
    // An empty text leaves only the byte-order mark, which decodes to nothing and fails.
    QTest::newRow("only the byte-order mark") << utf16File(QString()) << kFailed << none << false;
    // An empty array means nothing is served at the path, and the check fails.
    QTest::newRow("not found") << QByteArray() << kFailed << none << false;
    // 33 × 1024 added blanks at two bytes each in UTF-16 make 67584 bytes, above 65536, so the
    // file is refused.
    QTest::newRow("more than 64 KiB") << utf16File(updateFile(QStringLiteral("1.3"), 3) + QString(33 * 1024, QLatin1Char(' ')))
                                      << kFailed << none << false;
}

void UpdateTest::manualCheckOutcomes() {
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    QFETCH(QStringList, changes);
    QFETCH(bool, dateStored);
    // Rows with an empty file serve nothing, so the server answers the request as not found.
    if (!file.isEmpty()) server_->serve(kUpdatePath, file);
    TestClock clock;
    QNetworkAccessManager network;
    // The check starts at the first showing, not at construction, which is why isChecking is false
    // before show.
    UpdateDialog dialog(network, UpdateDialog::Mode::Manual, nullptr, clock.clock());
    QSignalSpy finished(&dialog, &UpdateDialog::checkFinished);
    QVERIFY(!dialog.isChecking());
    dialog.show();  // the first showing starts the check
    QVERIFY(finished.wait(kNetworkTimeoutMs));
    // Exactly one request per check, whatever the outcome.
    QCOMPARE(server_->requests(kUpdatePath), 1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Обновление"));
    QCOMPARE(showsResultPanel(dialog), status.isEmpty());
    if (status.isEmpty()) {
        // The version label must show the served file's first line, decoded and split the same way
        // the reader does it.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("LabelVersion"))->text(),
                 NoticeText::lines(NoticeText::decodeUtf16(file)).first());
        QStringList shown;
        // Label1 to Label5 hold the changes as plain text, so a change line is never read as
        // markup; labels beyond the change count stay hidden.
        for (int i = 1; i <= 5; ++i) {
            auto* line = dialog.findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
            QCOMPARE(line->textFormat(), Qt::PlainText);
            if (line->isVisibleTo(&dialog)) shown << line->text();
        }
        QCOMPARE(shown, changes);
    } else {
        QCOMPARE(statusOf(dialog), status);
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
        // After the check the cancel button reads as a close button, and clicking it hides the
        // dialog.
        QCOMPARE(button->text(), QStringLiteral("Закрыть"));
        button->click();
        QVERIFY(!dialog.isVisible());
    }
    // The check date is stored only for outcomes that read a version, and equals the injected
    // clock's now.
    const std::optional<QDateTime> stored = NoticeSettings().lastUpdateCheck();
    QCOMPARE(stored.has_value(), dateStored);
    if (stored) QCOMPARE(*stored, clock.now());
}

void UpdateTest::addressesOffTheBaseAreNeverFetched_data() {
    // Each row sends the check to an address off the server's base, by the setting or by a
    // redirect; the check must fail without fetching /elsewhere.txt.
    QTest::addColumn<QString>("setting");   // "Online/UpdateFile"; %1 the server's port
    QTest::addColumn<QString>("redirect");  // a redirect of the update path; %1 the server's port
    QTest::newRow("local file") << QStringLiteral("file:///etc/hostname") << QString();
    QTest::newRow("another host") << QStringLiteral("http://localhost:%1/elsewhere.txt") << QString();
    // An address without a scheme still names another host.
    QTest::newRow("another host, no scheme") << QStringLiteral("//localhost:%1/elsewhere.txt") << QString();
    // Port 1 on the same host differs from the server's port.
    QTest::newRow("another port") << QStringLiteral("http://127.0.0.1:1/elsewhere.txt") << QString();
    // The update path itself is requested once, but its redirect to another host is not followed.
    QTest::newRow("redirect to another host") << QString() << QStringLiteral("http://localhost:%1/elsewhere.txt");
}

void UpdateTest::addressesOffTheBaseAreNeverFetched() {
    QFETCH(QString, setting);
    QFETCH(QString, redirect);
    const QUrl base(server_->base());
    // Puts the server's own port where a row has %1, so those addresses differ from the base only
    // in what the row changes.
    const auto withPort = [&base](const QString& address) {
        return address.contains(QLatin1String("%1")) ? address.arg(base.port()) : address;
    };
    if (!setting.isEmpty()) setValue(QStringLiteral("Online/UpdateFile"), withPort(setting));
    if (!redirect.isEmpty()) server_->redirect(kUpdatePath, withPort(redirect));
    // /elsewhere.txt offers a newer version, so any fetch of it would show in the request count.
    server_->serve(QStringLiteral("/elsewhere.txt"), utf16File(updateFile(QStringLiteral("9.0"), 3)));
    QNetworkAccessManager network;
    // Automatic mode, started directly without show; a failed automatic check must stay hidden.
    UpdateDialog dialog(network, UpdateDialog::Mode::Automatic, nullptr);
    QSignalSpy finished(&dialog, &UpdateDialog::checkFinished);
    dialog.startCheck();
    QVERIFY(finished.wait(kNetworkTimeoutMs));
    // The first argument of the first checkFinished emission is the outcome.
    QCOMPARE(finished.first().first().value<UpdateInfo::Outcome>(), UpdateInfo::Outcome::Failed);
    QCOMPARE(server_->requests(QStringLiteral("/elsewhere.txt")), 0);
    QCOMPARE(server_->requests(kUpdatePath), redirect.isEmpty() ? 0 : 1);
    QVERIFY(!dialog.isVisible());
}

// A silent server takes the request and never answers, so the manual check must end by its own
// time limit while the event loop keeps running.
void UpdateTest::silentServerFailsTheManualCheckWithoutFreezing() {
    server_->setSilent(true);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    OnlineNotices notices(&window);
    // A timer of the window's event loop keeps running while the check waits.
    int ticks = 0;
    // The ticker counts 10 ms ticks; ticks above 0 show the event loop kept running during the
    // check.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    QString firstStatus;
    QString lastStatus;
    QString buttonCaption;
    // The handler runs inside the modal dialog: it reads the status while checking, waits for the
    // check to end, then closes the dialog.
    const auto answer = ModalAnswer::next<UpdateDialog>([&](UpdateDialog* dialog) {
        firstStatus = statusOf(*dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isChecking(), kNetworkTimeoutMs);
        lastStatus = statusOf(*dialog);
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
        buttonCaption = button->text();
        button->click();
    });
    // The spy exists before the check starts, so its single request is counted.
    QSignalSpy requested(server_.get(), &LoopbackHttpServer::requested);
    // The dialog runs modally inside this call, so by its return the handler has already answered
    // it.
    notices.checkUpdatesNow();
    QCOMPARE(answer->answered(), 1);
    QCOMPARE(firstStatus, QStringLiteral("Проверка наличия обновлений..."));
    QCOMPARE(lastStatus, kFailed);
    QCOMPARE(buttonCaption, QStringLiteral("Закрыть"));
    QCOMPARE(requested.size(), 1);  // the server did get the request and kept silent
    QVERIFY(ticks > 0);
    // A failed manual check leaves no CheckUpdates setting.
    QVERIFY(!contains(QStringLiteral("CheckUpdates")));
}

void UpdateTest::cancelEndsTheDownloadAndStoresNothing() {
    server_->setSilent(true);
    // With 120 s set, the download cannot end by its own time limit within the 30 s wait.
    setValue(QStringLiteral("Online/TimeoutSeconds"), 120);  // only the cancel can end the download in time
    QNetworkAccessManager network;
    UpdateDialog dialog(network, UpdateDialog::Mode::Manual, nullptr);
    QSignalSpy finished(&dialog, &UpdateDialog::checkFinished);
    QSignalSpy requested(server_.get(), &LoopbackHttpServer::requested);
    QSignalSpy closed(server_.get(), &LoopbackHttpServer::connectionClosed);
    dialog.show();
    // Waits until the server holds the request, so the cancel hits a running download.
    QVERIFY(requested.wait(kNetworkTimeoutMs));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
    // While the check runs the button reads as cancel.
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    cancel->click();
    QVERIFY(!dialog.isVisible());
    // The cancel aborts the download, and the server sees its connection close.
    QVERIFY(closed.wait(kNetworkTimeoutMs));
    // A cancelled check never emits checkFinished.
    QVERIFY(finished.isEmpty());
    QVERIFY(!contains(QStringLiteral("CheckUpdates")));
}

void UpdateTest::automaticCheckShowsOnlyANewerVersion_data() {
    QTest::addColumn<QByteArray>("file");   // empty: nothing served
    QTest::addColumn<int>("daysSinceLastCheck");  // -1: never checked
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("shown");
    const QByteArray newer = utf16File(updateFile(QStringLiteral("1.3"), 3));
    QTest::newRow("newer version") << newer << -1 << true << true;
    QTest::newRow("same version") << utf16File(updateFile(QStringLiteral("1.25"), 3)) << -1 << true << false;
    QTest::newRow("not found") << QByteArray() << -1 << true << false;
    // A check four days ago means no check is due: no dialog and no request; five days is enough.
    QTest::newRow("checked four days ago") << newer << 4 << false << false;
    QTest::newRow("checked five days ago") << newer << 5 << true << true;
}

void UpdateTest::automaticCheckShowsOnlyANewerVersion() {
    QFETCH(QByteArray, file);
    QFETCH(int, daysSinceLastCheck);
    QFETCH(bool, checked);
    QFETCH(bool, shown);
    if (!file.isEmpty()) server_->serve(kUpdatePath, file);
    TestClock clock;
    // The stored date is set back by the row's number of days from the clock's now.
    if (daysSinceLastCheck >= 0) NoticeSettings().setLastUpdateCheck(clock.now().addDays(-daysSinceLastCheck));
    QWidget window;
    OnlineNotices notices(&window, clock.clock());
    // The first start: the review prompt only records its date, the news wait for the next start.
    notices.runAtFirstActivation(true);
    QVERIFY(contains(QStringLiteral("LastReviewDate")));
    UpdateDialog* dialog = notices.automaticUpdateDialog();
    // automaticUpdateDialog is null when no check was due.
    QCOMPARE(dialog != nullptr, checked);
    if (dialog) {
        QSignalSpy finished(dialog, &UpdateDialog::checkFinished);
        QVERIFY(finished.wait(kNetworkTimeoutMs));
        // The automatic dialog becomes visible only for a newer version, and then on its result
        // panel.
        QCOMPARE(dialog->isVisible(), shown);
        if (shown) QVERIFY(showsResultPanel(*dialog));
    }
    QCOMPARE(server_->requests(kUpdatePath), checked ? 1 : 0);
    // No news request is made on a first start.
    QCOMPARE(server_->requests(QStringLiteral("/news/news.txt")), 0);
}

// Runs the whole main window on the real engine: the automatic check at first activation, then a
// manual check from the Help menu.
void UpdateTest::mainWindowChecksAtFirstActivationAndFromItsHelpMenu() {
    server_->serve(kUpdatePath, utf16File(updateFile(QStringLiteral("1.3"), 3)));
    OpenedPages opened;  // the first start opens the welcome page
    EngineBinding engine;
    // The engine is loaded from the test run folder; on failure its message is reported.
    QVERIFY2(engine.load(TestEnvironment::runDir()), qPrintable(engine.failureMessage()));
    MainWindow window(engine, QString());
    QVERIFY2(window.startupError().isEmpty(), qPrintable(window.startupError()));
    // Waits until the window has done its first-activation work, which starts the automatic check.
    QSignalSpy firstActivation(&window, &MainWindow::firstActivationHandled);
    window.show();
    window.activateWindow();
    QVERIFY(firstActivation.wait(kNetworkTimeoutMs));

    // The first start: no review, no news, the automatic check shows the newer version.
    const auto automaticDialog = [&window]() -> UpdateDialog* {
        for (auto* dialog : window.findChildren<UpdateDialog*>()) {
            if (dialog->isVisible()) return dialog;
        }
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(automaticDialog() != nullptr, kNetworkTimeoutMs);
    QVERIFY(showsResultPanel(*automaticDialog()));
    // The Later button closes the automatic dialog.
    automaticDialog()->findChild<QPushButton*>(QStringLiteral("ButtonLater"))->click();
    QCOMPARE(server_->requests(kUpdatePath), 1);
    QCOMPARE(server_->requests(QStringLiteral("/news/news.txt")), 0);

    // The menu item must be enabled after the automatic check; triggering it runs a manual check
    // in a modal dialog that the handler answers.
    QAction* item = window.menuActions().checkUpdates;
    QVERIFY(item->isEnabled());
    bool resultShown = false;
    const auto answer = ModalAnswer::next<UpdateDialog>([&resultShown](UpdateDialog* dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isChecking(), kNetworkTimeoutMs);
        resultShown = showsResultPanel(*dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("ButtonLater"))->click();
    });
    item->trigger();
    QCOMPARE(answer->answered(), 1);
    QVERIFY(resultShown);
    // The manual check makes its own request rather than reusing the automatic one, which brings
    // the count to 2.
    QCOMPARE(server_->requests(kUpdatePath), 2);
}
