// The main window with the real engine under a real X server: start-up, pages, notifications,
// menus and the command-line project.
#include "app/mainwindow/MainWindowTest.h"
#include "app/support/ModalAnswer.h"

#include "mainwindow/AboutDialog.h"
#include "core/AppSettings.h"
#include "core/DesignSession.h"
#include "app/support/StoredSettings.h"
#include "core/EngineBinding.h"
#include "mainwindow/GuiActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "mainwindow/ProjectActions.h"
#include "widgets/ScenePanel.h"
#include "app/support/TestEnvironment.h"
#include "platform/Xcb.h"
#include "pages/EditorPage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
// Upper bound for each polling wait below; the QTRY macros return as soon as their condition
// holds, so a passing run never waits this long.
constexpr int kDrawTimeoutMs = 20000;  // llvmpipe on a loaded machine; never reached when all is well
// Only an exact match with this value, after the alpha byte is masked off, counts as background in
// showsDrawing.
constexpr QRgb kSilver = 0xC0C0C0;

// The panel as it is on the screen, the scene's window included.
QImage grabPanel(ScenePanel* panel) {
    // Grabbing by the panel's native window id takes in the engine's child window drawn inside it;
    // the conversion to RGB32 lets showsDrawing read scan lines directly as QRgb values.
    return panel->screen()->grabWindow(panel->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A wardrobe is drawn when the panel shows more than the background: many pixels away from the
// panel's silver and several distinct colours (a clear colour alone is one).
bool showsDrawing(ScenePanel* panel) {
    // A failed grab yields a null image, which counts as nothing drawn, so a QTRY wait keeps
    // polling.
    const QImage image = grabPanel(panel);
    if (image.isNull()) return false;
    qsizetype notBackground = 0;
    QSet<QRgb> colours;
    // Only every second row and column is sampled, a quarter of the pixels, to keep the repeated
    // polling cheap.
    for (int y = 0; y < image.height(); y += 2) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            // The mask drops the alpha byte so that the comparison and the colour set see only
            // RGB.
            const QRgb pixel = row[x] & 0xFFFFFF;
            if (pixel != kSilver) ++notBackground;
            // Collection stops at 64 colours, since the test only needs to know whether there are
            // at least 8.
            if (colours.size() < 64) colours.insert(pixel);
        }
    }
    // The expected sample count; for a 200 by 100 grab it is 100 * 50 = 5000, so more than 2500
    // non-silver samples and at least 8 colours are needed.
    const qsizetype sampled = (image.width() / 2) * (image.height() / 2);
    return notBackground > sampled / 2 && colours.size() >= 8;
}


// The window that has the X input focus.
xcb_window_t inputFocus() {
    xcb_connection_t* c = Xcb::connection();
    // Passing nullptr as the error out-parameter means a failed request simply returns a null
    // reply.
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    // A missing reply is reported as XCB_NONE, which matches no real window, so a QTRY comparison
    // keeps waiting.
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    // The xcb reply is allocated with malloc and must be released with free; free on nullptr does
    // nothing.
    std::free(reply);
    return focus;
}

// A real click (XTest) at a global position.
bool clickAt(const QPoint& global) {
    // With --sync the command waits until the pointer has arrived before clicking button 1; a
    // non-zero exit code, including a missing xdotool, is returned as false.
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                              QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

// Pixels on the image's border (two deep) that are not the scene's background (0.3, 0.3, 0.4).
int borderModelPixels(const QImage& image) {
    // True when any channel differs by more than 2 from (77, 77, 102), that is 0.3 and 0.4 of 255
    // rounded, so small rendering differences still count as background.
    const auto model = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return std::abs(qRed(p) - 77) > 2 || std::abs(qGreen(p) - 77) > 2 || std::abs(qBlue(p) - 102) > 2;
    };
    int n = 0;
    // The top two and bottom two rows cover every column, including the corners.
    for (int x = 0; x < image.width(); ++x)
        for (int y : {0, 1, image.height() - 2, image.height() - 1}) n += model(x, y) ? 1 : 0;
    // The side columns start at row 2 and stop before the last two rows, so no corner pixel is
    // counted twice; a 100 by 80 grab checks 400 + 76 * 4 = 704 pixels.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x : {0, 1, image.width() - 2, image.width() - 1}) n += model(x, y) ? 1 : 0;
    return n;
}

// Reads the engine's current wardrobe width; the call fills all four sizes, but only the width is
// used by the checks.
double wardrobeWidth(const EngineBinding& engine, tess_project project) {
    double width = 0, height = 0, depth = 0, thickness = 0;
    engine->wardrobe_get_size(project, &width, &height, &depth, &thickness);
    return width;
}
}  // namespace

MainWindowTest::MainWindowTest() = default;
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::init() {
    // Every window starts from no stored settings (and opens no welcome page).
    StoredSettings().clear();
    // Marking the first run done keeps the welcome page from opening when the window starts.
    AppSettings().setFirstRunDone();
    engine_ = std::make_unique<EngineBinding>();
    // Each test gets a freshly loaded engine from the run directory; on failure the engine's own
    // message is shown.
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
}

void MainWindowTest::cleanup() {
    // The window goes first: it was built over this engine and may still use it while it is being
    // destroyed.
    window_.reset();
    engine_.reset();
}

void MainWindowTest::createWindow(const QString& commandLineProject) {
    // An empty commandLineProject starts with the new design; a non-empty one names a file to
    // open.
    window_ = std::make_unique<MainWindow>(*engine_, commandLineProject);
    // A non-empty startup error means the window could not set up its engine state, and the test
    // stops there.
    QVERIFY2(window_->startupError().isEmpty(), qPrintable(window_->startupError()));
    // At the screen's origin, global positions computed with mapToGlobal land on the window for
    // the real clicks and screen grabs.
    window_->move(0, 0);
    window_->show();
    window_->activateWindow();
    // Pixels can only be grabbed and real clicks sent after the window is actually exposed on the
    // X server.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MainWindowTest::startupShowsThreePagesWithTheWardrobeDrawn() {
    createWindow();
    QTabWidget* pages = window_->pageControl();
    // Three pages, one per scene; their captions are checked in Russian, the default interface
    // language.
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), QStringLiteral("Основные параметры"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Конфигурация шкафа"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Редактор дверей"));
    QCOMPARE(pages->currentIndex(), 0);
    // Each tab must be at least 32 pixels tall and wide enough for its full caption, so no caption
    // is elided.
    for (int i = 0; i < 3; ++i) {
        const QRect tab = pages->tabBar()->tabRect(i);
        QVERIFY(tab.height() >= 32);
        QVERIFY(tab.width() >= pages->tabBar()->fontMetrics().horizontalAdvance(pages->tabText(i)));
    }
    // At start-up the base page is the active one, and every scene the window holds is already
    // initialised in the engine.
    QCOMPARE(window_->handles().activeScene, window_->handles().scene(PageIndex::Base));
    for (tess_scene scene : window_->handles().scenes) QVERIFY(engine_->api().scene_is_initialized(scene));

    ScenePanel* panel = window_->scenePanel(PageIndex::Base);
    // The first frame may take a while under software rendering, hence the long polling timeout.
    QTRY_VERIFY_WITH_TIMEOUT(showsDrawing(panel), kDrawTimeoutMs);
    // The scene window fills its panel, also after the panel changes size.
    window_->resize(1100, 760);
    // This passes only when the scene has a native window and the grab matches the panel in device
    // pixels; for example, an 800 by 600 panel at ratio 2 gives a 1600 by 1200 grab.
    QTRY_COMPARE_WITH_TIMEOUT(
        engine_->api().scene_get_hwnd(panel->scene()) != 0 &&
            grabPanel(panel).size() == panel->size() * panel->devicePixelRatio(),
        true, kDrawTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(showsDrawing(panel), kDrawTimeoutMs);
}

void MainWindowTest::switchingPagesRendersOnlyTheVisibleScene() {
    createWindow();
    const EngineHandles& handles = window_->handles();
    // The order 1, 2, 0 visits every page and ends on the start page, each step leaving a
    // different page.
    for (int page : {1, 2, 0}) {
        window_->pageControl()->setCurrentIndex(page);
        QCOMPARE(handles.activeScene, handles.scenes[page]);
        QTRY_VERIFY_WITH_TIMEOUT(showsDrawing(window_->scenePanel(static_cast<PageIndex>(page))), kDrawTimeoutMs);
        // The page items in the menu act as an exclusive group, so only the current page's item is
        // checked.
        for (int i = 0; i < 3; ++i) QCOMPARE(window_->menuActions().pages[i]->isChecked(), i == page);
    }
    // The menu items switch pages too.
    window_->menuActions().pages[2]->trigger();
    QCOMPARE(window_->pageControl()->currentIndex(), 2);
    QCOMPARE(handles.activeScene, handles.scenes[2]);
    QVERIFY(window_->menuActions().pages[2]->isChecked());
    QVERIFY(!window_->menuActions().pages[0]->isChecked());
}

void MainWindowTest::undoAndRedoFollowTheEngine() {
    createWindow();
    MenuActions& menu = window_->menuActions();
    const tess_project project = window_->handles().project;
    QVERIFY(!menu.undo->isEnabled());
    QVERIFY(!menu.redo->isEnabled());
    QVERIFY(!window_->projectActions().isModified());

    // The engine posts its notification through the window's event loop, so the menu state is
    // polled rather than read at once.
    engine_->api().wardrobe_resize(project, 2400, 2100, 16);  // notifies the window from the engine
    // Undo becomes available and the project counts as modified only once that notification has
    // been handled.
    QTRY_VERIFY_WITH_TIMEOUT(menu.undo->isEnabled(), kDrawTimeoutMs);
    QVERIFY(menu.buttonUndo->isEnabled());
    QVERIFY(!menu.redo->isEnabled());
    QVERIFY(window_->projectActions().isModified());

    menu.undo->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(menu.redo->isEnabled(), kDrawTimeoutMs);
    QVERIFY(menu.buttonRedo->isEnabled());
    QVERIFY(!menu.undo->isEnabled());
    QVERIFY(!menu.buttonUndo->isEnabled());
    // Undoing the resize brings back the width the new design starts with.
    QCOMPARE(wardrobeWidth(*engine_, project), 3000.0);

    // The tool-bar redo action is used here, so both the menu action and the button action are
    // exercised.
    menu.buttonRedo->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(menu.undo->isEnabled() && !menu.redo->isEnabled(), kDrawTimeoutMs);
    QCOMPARE(wardrobeWidth(*engine_, project), 2400.0);
}

void MainWindowTest::helperTimerRecordsOneUndoStep() {
    createWindow();
    MenuActions& menu = window_->menuActions();
    QVERIFY(!menu.undo->isEnabled());
    // A run of restarts before the delay is over records one state.
    for (int i = 0; i < 3; ++i) window_->session().deferSnapshot();
    QTRY_VERIFY_WITH_TIMEOUT(menu.undo->isEnabled(), kDrawTimeoutMs);
    menu.undo->trigger();
    // One undo step removes everything the three calls recorded, so undo switches off again.
    QTRY_VERIFY_WITH_TIMEOUT(!menu.undo->isEnabled(), kDrawTimeoutMs);
    QVERIFY(menu.redo->isEnabled());
}

void MainWindowTest::viewModeItems() {
    createWindow();
    MenuActions& menu = window_->menuActions();
    // In the order 3, 0, 2, 1 every trigger changes the mode, and each mode must reach every
    // scene, not only the active one.
    for (int mode : {3, 0, 2, 1}) {
        menu.viewModes[mode]->trigger();
        for (tess_scene scene : window_->handles().scenes) QCOMPARE(engine_->api().scene_get_viewmode(scene), mode);
        for (int i = 0; i < 4; ++i) QCOMPARE(menu.viewModes[i]->isChecked(), i == mode);
    }
}

// The view buttons beside the tool bar, clicked for real after a real middle-button pan: each
// turns or fits the active scene's camera, and afterwards the whole wardrobe lies inside the
// picture (background all round).
void MainWindowTest::viewButtonsTurnAndFitTheActiveScene() {
    createWindow();
    window_->resize(1280, 800);  // room for both tool bars in one row
    ScenePanel* panel = window_->scenePanel(PageIndex::Base);
    QTRY_VERIFY_WITH_TIMEOUT(showsDrawing(panel), kDrawTimeoutMs);
    // Dragged aside with the middle button, the wardrobe is cut at the picture's edge.
    const QPoint centre = panel->mapToGlobal(panel->rect().center());
    const auto xdotool = [](const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments); };
    const auto at = [](const QPoint& p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    // Presses the middle button at the panel's centre; xdotool exits with 0 on success.
    QCOMPARE(xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + at(centre) +
                     QStringList{QStringLiteral("mousedown"), QStringLiteral("2")}),
             0);
    // Four moves of (80, 40) leave the pointer 320 by 160 pixels off the centre before the button
    // is released.
    for (int step = 1; step <= 4; ++step)
        QCOMPARE(xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} +
                         at(centre + QPoint(step * 80, step * 40))),
                 0);
    QCOMPARE(xdotool({QStringLiteral("mouseup"), QStringLiteral("2")}), 0);
    // After the pan, model pixels reach the picture's border, which the view buttons must then
    // clear.
    QTRY_VERIFY_WITH_TIMEOUT(borderModelPixels(grabPanel(panel)) > 0, kDrawTimeoutMs);
    MenuActions& menu = window_->menuActions();
    // The fit item also answers the Home key.
    QCOMPARE(menu.fitView->shortcut(), QKeySequence(Qt::Key_Home));
    QImage previous = grabPanel(panel);
    // Fit comes first, then the presets in an order where each click has to change the picture
    // compared with the previous one.
    for (const char* name : {"ViewBarFitView", "ViewBarViewPreset2", "ViewBarViewPreset3", "ViewBarViewPreset1"}) {
        auto* button = window_->findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(button && button->isVisible(), name);
        QVERIFY(clickAt(button->mapToGlobal(button->rect().center())));
        // Waiting for the grab to change shows that the click reached the scene and it drew again.
        QTRY_VERIFY2_WITH_TIMEOUT(grabPanel(panel) != previous, name, kDrawTimeoutMs);
        QTest::qWait(300);  // the frame after the change is complete
        const QImage now = grabPanel(panel);
        // A clean border means the whole wardrobe fits inside the picture after this button.
        QVERIFY2(borderModelPixels(now) == 0, name);
        QVERIFY2(showsDrawing(panel), name);
        previous = now;
    }
}

void MainWindowTest::unitItems_data() {
    // Tags 0 to 2 index showUnits; any negative tag stands for the hide item.
    QTest::addColumn<QList<int>>("clicks");  // item tags in order: -1 hides, 0..2 show in a unit
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("unit");
    // Showing in centimetres alone leaves the units visible with unit 1.
    QTest::newRow("centimetres") << QList<int>{1} << true << 1;
    // Hiding after inches keeps the unit at 2 while the dimensions are invisible.
    QTest::newRow("inches then hidden") << QList<int>{2, -1} << false << 2;
    // Showing millimetres after hiding makes the dimensions visible again with unit 0.
    QTest::newRow("hidden then millimetres") << QList<int>{-1, 0} << true << 0;
}

void MainWindowTest::unitItems() {
    QFETCH(QList<int>, clicks);
    QFETCH(bool, visible);
    QFETCH(int, unit);
    createWindow();
    MenuActions& menu = window_->menuActions();
    // Tags are applied in the row's order, so the last one decides visibility, while hiding leaves
    // the chosen unit as it was.
    for (int tag : clicks) (tag < 0 ? menu.hideUnits : menu.showUnits[tag])->trigger();
    for (tess_scene scene : window_->handles().scenes) {
        QCOMPARE(engine_->api().scene_get_dim_visible(scene) != 0, visible);
        QCOMPARE(engine_->api().scene_get_measure_unit(scene), unit);
    }
    QCOMPARE(menu.hideUnits->isChecked(), !visible);
    // A show item is checked only for the current unit, and only while dimensions are visible.
    for (int i = 0; i < 3; ++i) QCOMPARE(menu.showUnits[i]->isChecked(), visible && i == unit);
    // The design session keeps the same unit as the engine's scenes.
    QCOMPARE(window_->session().units(), unit);
}

void MainWindowTest::unitChangeKeepsTheFocusedEditAndItsCaret() {
    createWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The edit belongs to a widget inside the window, so it is destroyed with the window in
    // cleanup.
    auto* edit = new QLineEdit(QStringLiteral("2400"), window_->findChild<QWidget*>(QStringLiteral("PanelLeftEditor1")));
    edit->show();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    // The caret sits between the second and third characters of "2400".
    edit->setCursorPosition(2);
    window_->menuActions().showUnits[1]->trigger();
    // Changing the unit must not take the focus from the edit or move its caret.
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->cursorPosition(), 2);
    QCOMPARE(engine_->api().scene_get_measure_unit(window_->handles().scene(PageIndex::Base)), 1);
}

void MainWindowTest::notificationsAboveFiveChangeNothing() {
    createWindow();
    MenuActions& menu = window_->menuActions();
    const tess_project project = window_->handles().project;
    // An edit the window has not heard of: the engine could undo, the menu does not know yet.
    engine_->api().project_enable_snapshots(project, 1);
    // With target 0 the resize below reaches no window, so the menu still shows nothing to undo.
    engine_->api().project_set_notification_target(project, 0, 1081);
    engine_->api().wardrobe_resize(project, 2500, 2000, 16);
    // The window becomes the target again before the test codes are sent through it.
    engine_->api().project_set_notification_target(project, window_->winId(), 1081);
    QVERIFY(engine_->api().project_can_undo(project));
    QVERIFY(!menu.undo->isEnabled());
    QVERIFY(!window_->projectActions().isModified());

    // The session reports each handled code through this signal, which proves the notification
    // arrived even when nothing changed.
    QSignalSpy handled(&window_->session(), &DesignSession::notificationHandled);
    // Codes above five, up to 255, are received but must neither enable undo nor mark the project
    // modified.
    for (int code : {6, 7, 255}) {
        TestEnvironment::sendNotification(window_->winId(), code);
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, kDrawTimeoutMs);
        // takeFirst empties the spy again, so the next code waits for exactly one new emission.
        QCOMPARE(handled.takeFirst().at(0).toInt(), code);
        QVERIFY(!menu.undo->isEnabled());
        QVERIFY(!window_->projectActions().isModified());
    }
    // The same path with code 1 does refresh: the channel itself works.
    TestEnvironment::sendNotification(window_->winId(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(menu.undo->isEnabled(), kDrawTimeoutMs);
    QVERIFY(window_->projectActions().isModified());
}

void MainWindowTest::commandLineProjectOpens() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The Cyrillic file name checks that a non-ASCII path survives the journey to the engine and
    // back.
    const QString file = dir.filePath(QStringLiteral("проект.wprj"));
    {
        // Written by the engine itself, in a project of its own.
        const tess_project writer = engine_->api().workspace_create_project();
        engine_->api().wardrobe_resize(writer, 2345, 2100, 16);
        engine_->api().project_save_wardrobe(writer, EngineBinding::utf16(file));
        QVERIFY(QFileInfo::exists(file));
    }
    // The window gets the name as main() passes it: made absolute from a relative argument.
    const QString previous = QDir::currentPath();
    // The relative name is resolved in the temporary folder, as it would be from the shell's
    // working folder.
    QDir::setCurrent(dir.path());
    const QString absolute = QFileInfo(QStringLiteral("проект.wprj")).absoluteFilePath();
    // The previous folder is restored at once, so later tests do not run inside a folder that is
    // about to be deleted.
    QDir::setCurrent(previous);
    window_ = std::make_unique<MainWindow>(*engine_, absolute);
    // The spy is connected before show() so that the signal cannot be emitted before anything is
    // listening.
    QSignalSpy firstActivation(window_.get(), &MainWindow::firstActivationHandled);
    window_->show();
    window_->activateWindow();
    // The command-line project is handled on first activation; waiting for the signal means the
    // open has finished.
    QVERIFY(firstActivation.wait(kDrawTimeoutMs));
    QCOMPARE(window_->projectActions().projectName(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(wardrobeWidth(*engine_, window_->handles().project), 2345.0);
    QVERIFY(!window_->projectActions().isModified());
    QCOMPARE(window_->pageControl()->currentIndex(), 0);

    // The title names the file and shows unsaved changes until they are saved.
    QCOMPARE(window_->windowTitle(), QStringLiteral("проект.wprj — Morvane"));
    // An edit made through the engine marks the project modified, which adds the asterisk to the
    // title once the notification has been handled.
    engine_->api().wardrobe_resize(window_->handles().project, 2400, 2100, 16);
    QTRY_COMPARE(window_->windowTitle(), QStringLiteral("проект.wprj* — Morvane"));
    // Saving clears the modified state, and the title loses its asterisk straight away without
    // polling.
    QVERIFY(window_->projectActions().saveProject(false));
    QCOMPARE(window_->windowTitle(), QStringLiteral("проект.wprj — Morvane"));
}

// A command-line project that does not exist is reported as Open reports it; the window starts
// with the new design.
void MainWindowTest::missingCommandLineProjectIsReported() {
    QTemporaryDir dir;
    // The file is missing because the temporary folder is empty.
    window_ = std::make_unique<MainWindow>(*engine_, dir.filePath(QStringLiteral("нет такого.wprj")));
    QSignalSpy firstActivation(window_.get(), &MainWindow::firstActivationHandled);
    QString failure;
    // The answer is registered before show(), so the message box raised during first activation is
    // answered with OK and its text is kept for the checks.
    const auto report = ModalAnswer::next<QMessageBox>([&failure](QMessageBox* box) {
        failure = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    window_->show();
    window_->activateWindow();
    QVERIFY(firstActivation.wait(kDrawTimeoutMs));
    // Exactly one message box was raised for the failed open.
    QCOMPARE(report->answered(), 1);
    QVERIFY2(failure.startsWith(QStringLiteral("Не удалось открыть проект")) &&
                 failure.contains(QStringLiteral("нет такого.wprj")),
             qPrintable(failure));
    QCOMPARE(window_->projectActions().projectName(), QString());
    // The window falls back to the new design, whose width is the starting one.
    QCOMPARE(wardrobeWidth(*engine_, window_->handles().project), 3000.0);
    QVERIFY(!window_->projectActions().isModified());
}

void MainWindowTest::captionsAndShortcuts() {
    // The program's theme where the desktop names none: its legacy icons have no 32-pixel size.
    const QString theme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // The scope guard restores the previous theme even when a check below returns from the test
    // early.
    const auto restoreTheme = qScopeGuard([&] { QIcon::setThemeName(theme); });
    createWindow();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Новый проект — Morvane"));
    struct Expected {
        const char* objectName;
        const char* caption;
        const char* shortcut;
        bool enabled;
    };
    // Each entry gives the action's object name, its caption, its portable shortcut text (empty
    // for none) and whether it starts enabled; undo and redo start disabled because nothing has
    // been done yet.
    const Expected items[] = {
        {"ItemNewProject", "Новый проект", "Ctrl+N", true},
        {"ItemOpenProject", "Открыть проект", "Ctrl+O", true},
        {"ItemSaveProject", "Сохранить проект", "Ctrl+S", true},
        {"ItemSaveProjectAs", "Сохранить проект как...", "", true},
        {"ItemSaveAsImage", "Сохранить как изображение...", "Ctrl+Alt+S", true},
        {"ItemExportCollada", "Экспорт в Collada", "", true},
        {"ItemExportGltf", "Экспорт в glTF…", "", true},
        {"ItemPrint", "Печать", "Ctrl+P", true},
        {"ItemCutList", "Список деталей...", "", true},
        {"ItemEstimate", "Смета...", "", true},
        {"ItemExit", "Выход", "Alt+F4", true},
        {"ItemUndo", "Отменить", "Ctrl+Z", false},
        {"ItemRedo", "Повторить", "Ctrl+Y", false},
        {"ItemHideUnits", "Не показывать", "", true},
        {"ItemShowUnits3", "В дюймах", "", true},
        {"ItemViewMode4", "Эскиз с материалами", "", true},
        {"ItemUserGuide", "Руководство пользователя", "F1", true},
        {"ItemWebHelp", "Сообщество", "", true},
        {"ItemCheckUpdates", "Проверить обновление...", "", true},
        {"ItemAbout", "О программе...", "", true},
    };
    for (const Expected& item : items) {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(item.objectName));
        QVERIFY2(action, item.objectName);
        QCOMPARE(action->text(), QString::fromUtf8(item.caption));
        // PortableText gives the same shortcut text whatever the locale, so the table's entries
        // can be compared directly.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(item.shortcut));
        QCOMPARE(action->isEnabled(), item.enabled);
    }
    QStringList menus;
    // Mnemonic markers are removed before the menu titles are compared.
    for (QAction* menu : window_->menuBar()->actions()) menus << menu->text().remove(QLatin1Char('&'));
    QCOMPARE(menus, (QStringList{"Файл", "Правка", "Вид", "Язык", "Справка"}));
    const QList<QAction*> fileItems = window_->menuBar()->actions().first()->menu()->actions();
    // The glTF export item must sit directly below the Collada one in the File menu.
    QCOMPARE(fileItems.indexOf(window_->menuActions().exportGltf), fileItems.indexOf(window_->menuActions().exportCollada) + 1);
    QStringList buttons;
    for (auto* button : window_->findChildren<QToolButton*>()) {
        // Only tool buttons whose object names start with "Button" are checked; view buttons such
        // as the ones named "ViewBar…" are left out.
        if (button->objectName().startsWith(QLatin1String("Button"))) {
            buttons << button->text();
            // Every such button has the same fixed height of 62 and is at least that wide.
            QCOMPARE(button->height(), 62);
            QVERIFY(button->width() >= 62);
            // The caption is shown whole, not elided.
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()), qPrintable(button->text()));
            // A caption sits under its icon's picture: a smaller picture would lift its caption
            // above the others.
            QVERIFY2(button->icon().pixmap(button->iconSize(), 1.0).size() == button->iconSize(), qPrintable(button->text()));
        }
    }
    QCOMPARE(buttons, (QStringList{"Новый", "Открыть", "Сохранить", "Картинка", "3D-модель", "Печать", "Детали", "Смета",
                                   "Отменить", "Повторить", "Сообщество"}));
}

void MainWindowTest::keyboardFocusMovesBetweenSceneAndEdits() {
    createWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    auto* edit = new QLineEdit(window_->findChild<QWidget*>(QStringLiteral("PanelLeftEditor1")));
    edit->show();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    ScenePanel* panel = window_->scenePanel(PageIndex::Base);
    QTRY_VERIFY_WITH_TIMEOUT(showsDrawing(panel), kDrawTimeoutMs);

    // A click in the scene gives it the X focus; the edit loses Qt's focus, so the keys the scene
    // passes back cannot type into it.
    QVERIFY(clickAt(panel->mapToGlobal(QPoint(20, 20))));
    // The scene's native window id from the engine, as an X window for comparison with the focus
    // reply.
    const xcb_window_t sceneWindow = static_cast<xcb_window_t>(engine_->api().scene_get_hwnd(panel->scene()));
    // X focus is polled because it changes asynchronously on the X server after the click.
    QTRY_COMPARE_WITH_TIMEOUT(inputFocus(), sceneWindow, kDrawTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != edit, kDrawTimeoutMs);

    // Back in the edit, the X focus returns to the main window, so typing never reaches the scene.
    edit->setFocus();
    // Focusing the edit must hand the X focus back to the main window's native window.
    QTRY_COMPARE_WITH_TIMEOUT(inputFocus(), static_cast<xcb_window_t>(window_->winId()), kDrawTimeoutMs);
    QTest::keyClicks(edit, QStringLiteral("12"));
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void MainWindowTest::aboutDialog() {
    createWindow();
    // The dialog is created on the stack with the window as its parent, and is destroyed when the
    // test returns.
    AboutDialog dialog(window_.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("О программе..."));
    QStringList texts;
    for (auto* label : dialog.findChildren<QLabel*>()) texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("Morvane")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(QStringLiteral("Версия: 1.25")), qPrintable(texts.join('|')));
    QVERIFY(texts.filter(QStringLiteral(">Сайт программы<")).size() == 1);
    QVERIFY(texts.filter(QStringLiteral(">Техническая поддержка<")).size() == 1);
    const auto buttons = dialog.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.front()->text(), QStringLiteral("Закрыть"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The only button is the close button, and clicking it hides the dialog.
    buttons.front()->click();
    QVERIFY(!dialog.isVisible());
    // Closing counts as rejection, since the dialog has nothing to accept.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}
