// Page test support.
#include "app/pages/PageTestSupport.h"

#include "core/AppSettings.h"
#include "app/support/StoredSettings.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "app/support/TestEnvironment.h"
#include "platform/Xcb.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace PageTestSupport {

Application::Application() = default;

// The window is built on the engine, so it is destroyed before the engine.
Application::~Application() {
    window.reset();
    engine.reset();
}

// Each step returns false at its first failure; whatever was already made stays in application and
// is released by its destructor.
bool start(Application& application) {
    // Every window starts from no stored settings (units and view mode of earlier tests are gone).
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    application.engine = std::make_unique<EngineBinding>();
    if (!application.engine->load(TestEnvironment::runDir())) return false;
    application.window = std::make_unique<MainWindow>(*application.engine, QString());
    if (!application.window->startupError().isEmpty()) return false;
    // The wait needs the window both exposed and active, because the X input sent later goes
    // wherever the X pointer and focus are.
    application.window->move(0, 0);
    application.window->show();
    application.window->activateWindow();
    return QTest::qWaitForWindowExposed(application.window.get()) && QTest::qWaitForWindowActive(application.window.get());
}

// The timer fires every 10 ms inside the nested event loop that a modal box runs while action is
// still running. Each firing answers the current modal message box with Ok and keeps its text. If
// several boxes appear, the last one's text wins. The timer stops when it goes out of scope on
// return.
QString messageShownBy(const std::function<void()>& action) {
    QString text;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    answer.start();
    action();
    return text;
}

// The history is measured by undoing until nothing is left, then redoing the same count so the
// project ends as it began. For example, 3 steps give 3 undos, then 3 redos, and the result is 3.
// An empty history returns 0 without any redo.
int undoDepth(const EngineBinding& engine, tess_project project) {
    int depth = 0;
    while (engine->project_can_undo(project)) {
        engine->project_undo(project);
        ++depth;
    }
    for (int i = 0; i < depth; ++i) engine->project_redo(project);
    return depth;
}

namespace {
// QProcess::execute blocks until xdotool exits. Only an exit status of 0 counts as success, so a
// missing xdotool also gives false.
bool xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }
}  // namespace

bool pointerTo(const QPoint& global) {
    // --sync makes xdotool wait until the pointer has really moved before it returns.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                    QString::number(global.y())});
}
// Button 1 is the left mouse button.
bool buttonDown() { return xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}); }
bool buttonUp() { return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); }
bool keyPress(const QString& key) { return xdotool({QStringLiteral("key"), key}); }

namespace {
// The engine's drag tooltip: an override-redirect window of size on the screen (XCB_NONE if none).
xcb_window_t tooltipWindow(int size) {
    // The tooltip is found among the root window's direct children. The first match wins: a
    // viewable, override-redirect child exactly size by size pixels.
    xcb_connection_t* c = Xcb::connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return XCB_NONE;
    xcb_window_t found = XCB_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_NONE; ++i) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
        // A child whose attribute or geometry reply fails gives null and is skipped. Replies are
        // freed with std::free, as xcb allocates them with malloc.
        if (attributes && geometry && attributes->override_redirect &&
            attributes->map_state == XCB_MAP_STATE_VIEWABLE && geometry->width == size && geometry->height == size)
            found = children[i];
        std::free(attributes);
        std::free(geometry);
    }
    std::free(tree);
    return found;
}
}  // namespace

bool tooltipShown(int size) { return tooltipWindow(size) != XCB_NONE; }

QImage tooltipPicture(int size) {
    const xcb_window_t window = tooltipWindow(size);
    if (window == XCB_NONE) return {};
    // The grab is converted to RGB32 so callers compare opaque pixels.
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

bool focusAfterScene(QWidget* widget) {
    xcb_connection_t* c = Xcb::connection();
    const auto xFocus = [c] {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    };
    // This is the X id of the widget's top-level window, the value the X input focus must equal.
    const auto top = static_cast<xcb_window_t>(widget->window()->winId());
    // The scene's focus change reaches Qt as an event that clears its focus widget (queued): give
    // the focus again until both agree and stay so through a round of events.
    return QTest::qWaitFor(
        [&] {
            // Focus is given again on every round because a queued event from the scene can clear
            // it after it was set.
            if (!widget->hasFocus()) widget->setFocus();
            QCoreApplication::processEvents();
            // The sync makes the X server's focus current, and the second processEvents handles
            // any events the sync brought in. The wait ends true once Qt and X agree, or false
            // after kEngineTimeoutMs.
            Xcb::sync();
            QCoreApplication::processEvents();
            return widget->hasFocus() && xFocus() == top;
        },
        kEngineTimeoutMs);
}


}  // namespace PageTestSupport
