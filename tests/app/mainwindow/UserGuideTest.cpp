// The user guide from the Help menu, from F1 in the main window and in dialogs, and in place of the
// web pages while the shipped placeholder address is in force: the URLs handed to the desktop are
// recorded and must be pages (and anchors) of the built guide.
#include "app/mainwindow/UserGuideTest.h"

#include "app/support/StoredSettings.h"
#include "app/support/TestEnvironment.h"
#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "core/UserGuide.h"
#include "cutlist/CutListDialog.h"
#include "mainwindow/AboutDialog.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "picture/ImageSizeDialog.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kStartTimeoutMs = 20000;

// The guide's page of url exists and, when url names an anchor, has an element with that id.
bool isGuidePage(const QUrl& url) {
    if (!url.isLocalFile()) return false;
    QFile page(url.toLocalFile());
    if (!page.open(QIODevice::ReadOnly)) return false;
    if (!page.fileName().startsWith(UserGuide::folder())) return false;
    return !url.hasFragment() ||
           QString::fromUtf8(page.readAll()).contains(QStringLiteral("id=\"%1\"").arg(url.fragment()));
}

QString pageOf(const QUrl& url) {
    QString page = QFileInfo(url.toLocalFile()).fileName();
    if (url.hasFragment()) page += QLatin1Char('#') + url.fragment();
    return page;
}
}  // namespace

UserGuideTest::UserGuideTest() = default;
UserGuideTest::~UserGuideTest() = default;

void UserGuideTest::initTestCase() {
    UserGuide::setFolder(QDir(TestEnvironment::runDir()).filePath(QStringLiteral("Guide")));
    QVERIFY2(QFileInfo::exists(UserGuide::chapter(UserGuide::kContents).toLocalFile()), "the guide is not built");
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

void UserGuideTest::cleanupTestCase() {
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void UserGuideTest::init() {
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    opened_.clear();
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
}

void UserGuideTest::cleanup() {
    window_.reset();
    engine_.reset();
}

void UserGuideTest::createWindow() {
    window_ = std::make_unique<MainWindow>(*engine_, QString());
    QVERIFY2(window_->startupError().isEmpty(), qPrintable(window_->startupError()));
    QSignalSpy firstActivation(window_.get(), &MainWindow::firstActivationHandled);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(firstActivation.wait(kStartTimeoutMs));
}

// F1 opens the contents; every help item that used to lead to the web opens its chapter instead.
void UserGuideTest::f1AndHelpItemsOpenTheGuideOffline() {
    createWindow();
    QVERIFY(opened_.isEmpty());
    QTest::keyClick(window_.get(), Qt::Key_F1);
    QCOMPARE(opened_.size(), 1);
    QVERIFY2(isGuidePage(opened_[0]), qPrintable(opened_[0].toString()));
    QCOMPARE(pageOf(opened_[0]), QStringLiteral("index.html"));

    const MenuActions& m = window_->menuActions();
    const QList<std::pair<QAction*, QString>> items{
        {m.userGuide, "index.html"},           {m.webHelp, "index.html"},
        {m.buttonHelp, "index.html"},          {m.webSite, "index.html"},
        {m.webSamples, "first-design.html"},   {m.webSupport, "main-window.html#menu-help"},
        {m.newFeatures, "main-window.html#menu-help"}};
    for (const auto& [action, page] : items) {
        opened_.clear();
        action->trigger();
        QCOMPARE(opened_.size(), 1);
        QVERIFY2(isGuidePage(opened_[0]), qPrintable(opened_[0].toString()));
        QCOMPARE(pageOf(opened_[0]), page);
    }
}

// F1 in a dialog opens the dialog's own chapter.
void UserGuideTest::dialogsOpenTheirChapters() {
    createWindow();
    CutListDialog cutList(*engine_, window_->handles().project, QString(), window_.get());
    AboutDialog about(window_.get());
    ImageSizeDialog imageSize(QSize(800, 600), window_.get());
    const QList<std::pair<QDialog*, QString>> dialogs{{&cutList, "workshop.html#cut-list"},
                                                      {&about, "dialogs.html#about"},
                                                      {&imageSize, "dialogs.html#image-size"}};
    for (const auto& [dialog, page] : dialogs) {
        opened_.clear();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), dialog, kStartTimeoutMs);
        QTest::keyClick(dialog, Qt::Key_F1);
        QCOMPARE(opened_.size(), 1);
        QVERIFY2(isGuidePage(opened_[0]), qPrintable(opened_[0].toString()));
        QCOMPARE(pageOf(opened_[0]), page);
        dialog->hide();
    }
}

// The first start opens the first chapter, and no notice asks, fetches or records anything.
void UserGuideTest::firstStartShowsTheFirstChapterAndNoticesStayQuiet() {
    StoredSettings().clear();
    createWindow();
    QTest::qWait(500);
    QCOMPARE(opened_.size(), 1);
    QVERIFY2(isGuidePage(opened_[0]), qPrintable(opened_[0].toString()));
    QCOMPARE(pageOf(opened_[0]), QStringLiteral("first-design.html"));
    StoredSettings stored;
    for (const char* key : {"LastReviewDate", "QueltNewsLast", "CheckUpdates"}) {
        QVERIFY2(!stored.contains(QString::fromLatin1(key)), key);
    }
}

// With a real address configured the help items lead to the web as before.
void UserGuideTest::configuredAddressOpensTheWebPages() {
    {
        StoredSettings stored;
        stored.setValue(QStringLiteral("Online/Base"), QStringLiteral("http://127.0.0.1:9/"));
        stored.setValue(QStringLiteral("ReviewNoShow"), true);
        stored.setValue(QStringLiteral("QueltNewsCheck"), false);
        stored.setValue(QStringLiteral("CheckUpdates"), QDateTime::currentDateTime().toString(Qt::ISODate));
    }
    createWindow();
    const MenuActions& m = window_->menuActions();
    const QList<std::pair<QAction*, QString>> items{{m.webSite, "http://127.0.0.1:9/"},
                                                    {m.webHelp, "http://127.0.0.1:9/community"},
                                                    {m.webSupport, "http://127.0.0.1:9/support"},
                                                    {m.userGuide, ""}};
    for (const auto& [action, address] : items) {
        opened_.clear();
        action->trigger();
        QCOMPARE(opened_.size(), 1);
        if (address.isEmpty()) {
            QVERIFY(isGuidePage(opened_[0]));  // the guide itself never leaves the computer
        } else {
            QCOMPARE(opened_[0].toString(), address);
        }
    }
}
