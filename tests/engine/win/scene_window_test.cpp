// Scene windows on a real X server: start-up inside a host panel, resizing, the scroll bars, input
// synthesised with XTest (clicks, keys, right double releases), the animation timer, frame pacing,
// the destroy sequence, a panel destroyed first, and repeated engine start-ups without leaks.
#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "api/workspace.h"
#include "base/log.h"
#include "base/text.h"
#include "document/project.h"
#include "engine/support/input_lock.h"
#include "engine/support/test_support.h"
#include "tessarine.h"
#include "win/glx_master.h"
#include "win/scrollbar.h"
#include "win/window.h"
#include "win/window_threads.h"
#include "win/x_display.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

// Tests that drive scene windows through the engine's C API, using a `Panel` that holds a plain X
// window as the host and a `ProbeWindow` subclass that records every callback its window thread
// makes. `wait_until` polls a condition every 5 ms until it holds or the timeout (5 s by default)
// passes; the tests use it for every state that the window thread changes later. Each
// `SceneWindowTest` first checks that the window subsystem is up. `start_probe` then adds a probe
// to the workspace under the panel and waits for it to initialise. Test code reads the recorded
// data under the probe's mutex or through its atomics, and `run_on_thread` runs checks on the
// window thread itself.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A plain top-level X window of the test that plays the host's panel, on the test's own
// connection. It receives the keys a scene forwards to it.
class Panel {
public:
    // `open_display_retrying` may give null; then no window is made, and `ok()` and the destructor
    // both test for it.
    Panel(int width, int height) : display_(open_display_retrying()) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 120, 90, width, height, 0, 0, 0x808080);
        // Only key presses are selected, so the events `next_key` reads here are the keys a scene
        // forwards plus anything sent to the panel directly.
        XSelectInput(display_, window_, KeyPressMask);
        XMapRaised(display_, window_);
        // The sync makes the window exist on the server before a scene in another connection tries
        // to create its child inside it.
        XSync(display_, False);
    }
    // `window_` is zero after `destroy()`, so a panel destroyed by the test is not destroyed
    // twice.
    ~Panel() {
        if (!display_) return;
        if (window_) XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    // The panel owns its display connection; a copy would close it a second time.
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    bool ok() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    unsigned long id() const { return window_; }
    // Zeroing `window_` keeps the destructor from destroying the window again. The sync makes sure
    // the server has destroyed it before the test waits for the scene to react.
    void destroy() {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
        window_ = 0;
    }
    void resize(int width, int height) {
        XResizeWindow(display_, window_, width, height);
        XSync(display_, False);
    }

    std::vector<Window> children() const { return children_of(window_); }
    // A failed `XQueryTree` leaves the result empty; the list the server returns is freed here in
    // either case.
    std::vector<Window> children_of(Window window) const {
        Window root = 0, parent = 0, *list = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(display_, window, &root, &parent, &list, &count)) result.assign(list, list + count);
        if (list) XFree(list);
        return result;
    }
    XWindowAttributes attributes(Window window) const {
        // Zero-initialised, so a call that fills nothing yields zeros rather than garbage.
        XWindowAttributes a{};
        XGetWindowAttributes(display_, window, &a);
        return a;
    }

    // The next key event that reached the panel, waiting at most timeout.
    std::optional<XKeyEvent> next_key(std::chrono::milliseconds timeout) {
        std::optional<XKeyEvent> key;
        wait_until(
            [&] {
                // Drains the queue until the first key press, dropping other events. Presses after
                // the first stay queued for a later call.
                while (!key && XPending(display_) > 0) {
                    XEvent event;
                    XNextEvent(display_, &event);
                    if (event.type == KeyPress) key = event.xkey;
                }
                return key.has_value();
            },
            timeout);
        return key;
    }

    // Synthesised input through the XTest extension, at a point of a window; the panel is raised
    // first, above windows that tests of other processes may have mapped meanwhile.
    void move_to(Window window, int x, int y) {
        XRaiseWindow(display_, window_);
        Window child = 0;
        int root_x = 0, root_y = 0;
        // Converts the point from the window's coordinates to root coordinates, because the fake
        // motion takes absolute screen positions.
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
        // Screen -1 means the pointer's current screen; a delay of 0 sends the event at once.
        XTestFakeMotionEvent(display_, -1, root_x, root_y, 0);
        XSync(display_, False);
    }
    void button(unsigned button, bool press) {
        // True presses the button and False releases it, with no delay.
        XTestFakeButtonEvent(display_, button, press, 0);
        XSync(display_, False);
    }
    void click(Window window, int x, int y, unsigned which = 1) {
        move_to(window, x, y);
        button(which, true);
        button(which, false);
    }
    void key(KeySym keysym) {
        // The keysym is mapped to this server's keycode, and then a press and a release are both
        // sent.
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        XSync(display_, False);
    }

private:
    Display* display_;
    Window window_ = 0;
};

// A window that records what its thread hands to it, and runs test code on its thread.
class ProbeWindow : public WINDOW {
public:
    using WINDOW::WINDOW;

    // One `scrolled` callback: which axis moved and its position right after the move.
    struct Scroll {
        bool horizontal;
        double pos;
    };

    // Tasks are swapped out under the lock and run after it is released, so a task may take
    // `mutex` itself. Tasks queued while these run wait for the next message.
    void before_message() override {
        WINDOW::before_message();
        std::vector<std::function<void(ProbeWindow&)>> tasks;
        {
            std::lock_guard guard(mutex);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) task(*this);
    }
    // Runs a function on the window thread before its next message and waits for it.
    void run_on_thread(std::function<void(ProbeWindow&)> task) {
        // The wrapper below captures `done` by reference; the caller keeps it alive by waiting
        // until the task has set it.
        std::atomic<bool> done{false};
        {
            std::lock_guard guard(mutex);
            tasks_.push_back([&, task](ProbeWindow& w) {
                task(w);
                done = true;
            });
        }
        // The wake message makes the thread enter `before_message` even when no other message is
        // pending.
        post(kMessageWake);
        ASSERT_TRUE(wait_until([&] { return done.load(); }));
    }
    // Tasks run before a message is handled, so the message under way when one ran (a frame, a
    // tick) may still end after it; once a second task has run, that message has ended too.
    void settle() {
        // Two empty tasks: the first may run while a frame or tick is still under way, and the
        // second can only run after that message has ended.
        run_on_thread([](ProbeWindow&) {});
        run_on_thread([](ProbeWindow&) {});
    }

    void draw(bool interactive) override {
        WINDOW::draw(interactive);
        ++frames;
    }
    void mouse_move(int x, int y) override {
        WINDOW::mouse_move(x, y);
        // The sleep makes each pointer move as slow as `move_cost`, which the pacing test sets to
        // 20 ms.
        std::this_thread::sleep_for(move_cost.load());
        ++moves;
    }
    void resized(int width, int height) override {
        // Every size the thread reports is appended under the lock; tests compare the last one.
        std::lock_guard guard(mutex);
        sizes.emplace_back(width, height);
    }
    void left_down(int x, int y) override {
        WINDOW::left_down(x, y);
        std::lock_guard guard(mutex);
        left_downs.emplace_back(x, y);
    }
    void right_up(int x, int y) override {
        WINDOW::right_up(x, y);
        ++right_ups;
    }
    // Only counted: the base handling is not called, so the tests see the bare callback count.
    void right_double(int, int) override { ++right_doubles; }
    bool key_down(unsigned long key) override {
        {
            std::lock_guard guard(mutex);
            keys.push_back(key);
        }
        // The base result decides whether the key counts as handled. Unhandled keys are the ones
        // the panel receives.
        return WINDOW::key_down(key);
    }
    void tick() override {
        WINDOW::tick();
        ++ticks;
    }
    void scrolled(bool horizontal, bool vertical) override {
        // Each callback is expected to report exactly one moved axis.
        EXPECT_NE(horizontal, vertical);
        std::lock_guard guard(mutex);
        scrolls.push_back({horizontal, scroll().axis(horizontal).pos});
    }
    // Set on the window thread as it ends; tests poll it after the panel is destroyed.
    void thread_ended() override { ended = true; }

    // Guards the vectors below and `tasks_`. The counters are atomics, so the test thread reads
    // them without taking it.
    std::mutex mutex;
    std::vector<std::pair<int, int>> sizes, left_downs;
    std::vector<unsigned long> keys;
    std::vector<Scroll> scrolls;
    std::atomic<int> frames{0}, right_ups{0}, right_doubles{0}, ticks{0}, moves{0};
    std::atomic<std::chrono::milliseconds> move_cost{std::chrono::milliseconds(0)};
    std::atomic<bool> ended{false};

private:
    // Filled by `run_on_thread` on the test thread and emptied by `before_message` on the window
    // thread.
    std::vector<std::function<void(ProbeWindow&)>> tasks_;
};

// A scene handle of the C API is the window's address as an integer, so a probe added directly can
// be driven through the same calls.
tess_scene handle_of(const WINDOW* scene) { return static_cast<tess_scene>(reinterpret_cast<intptr_t>(scene)); }

class SceneWindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without X and GLX every test stops here, and the log is printed to show why.
        ASSERT_TRUE(window_subsystem_started()) << "needs an X server with GLX\n" << log_text();
    }

    // A probe scene in the panel, initialised.
    std::shared_ptr<ProbeWindow> start_probe(Panel& panel) {
        auto probe = std::make_shared<ProbeWindow>(*workspace());
        // The panel's X id is the parent under which the window thread creates the scene's window.
        workspace()->add_scene(probe, panel.id());
        // EXPECT rather than ASSERT, since an ASSERT cannot return from a function that returns a
        // value.
        EXPECT_TRUE(wait_until([&] { return probe->is_initialized(); }));
        return probe;
    }
};

TEST_F(SceneWindowTest, StartsAsChildOfThePanelAndLogsItsStartUp) {
    Panel panel(400, 300);
    ASSERT_TRUE(panel.ok());
    const tess_scene scene = workspace_create_scene(panel.id());
    ASSERT_NE(scene, 0);
    // Creation returns before the window thread has built the window, so the scene first reads as
    // not initialised.
    EXPECT_EQ(scene_is_initialized(scene), 0) << "the thread has had no time to start";
    ASSERT_TRUE(wait_until([&] { return scene_is_initialized(scene) == 1; }));

    const unsigned long hwnd = scene_get_hwnd(scene);
    ASSERT_NE(hwnd, 0u);
    // The scene window is the panel's only child. It sits at 0,0 with the panel's full size and is
    // mapped.
    EXPECT_EQ(panel.children(), std::vector<Window>{hwnd});
    const XWindowAttributes a = panel.attributes(hwnd);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.width, 400);
    EXPECT_EQ(a.height, 300);
    EXPECT_EQ(a.map_state, IsViewable);

    const std::string log = log_text();
    // The window id as eight upper-case hex digits, for example 0x2A00005 as "02A00005", the form
    // the log uses.
    const std::string window = format("%08X", static_cast<unsigned>(hwnd));
    const std::string lines[] = {"Создаем окно (400, 300)\n",
                                 "Создан контекст визуализации 0x",
                                 "Создано окно " + window + " (LOCK ",
                                 "Выбран формат пикселей:\n",
                                 "- dwFlags: 00000025\n",
                                 "- iPixelType: rgba\n",
                                 "- rgba: 8888\n",
                                 "- dwVisibleMask: ",
                                 "Выбран текущий контекст ",
                                 "Создаем скроллбары для окна " + window + "\n",
                                 "Подгоняем размер скроллбаров для окна " + window + "\n",
                                 "Устанавливаем диапазон значений скроллбаров для окна " + window + "\n",
                                 "Проведена инициализация состояния окна " + window + "\n",
                                 "Окно " + window + " проинициализировано и готово к обработке сообщений (LOCK "};
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        // The next search starts where this fragment was found, so the fragments must appear in
        // this order, though they may be adjacent.
        at = found;
    }
    // A failure message of context set-up must not appear at all.
    EXPECT_EQ(log.find("Объединение контекстов отображения не удалось"), std::string::npos);
}

TEST_F(SceneWindowTest, NullAndUnknownHandlesGiveTheDefaults) {
    int not_a_scene = 0;
    // The second handle is the address of a local int, which is never a scene. Every call below
    // must treat both handles as unknown and change nothing.
    for (const tess_scene scene : {tess_scene{0}, handle_of(reinterpret_cast<WINDOW*>(&not_a_scene))}) {
        EXPECT_EQ(scene_get_hwnd(scene), 0u);
        EXPECT_EQ(scene_is_initialized(scene), 0);
        scene_resize(scene);
        scene_resize_ex(scene, 10, 10);
        scene_show_scrollbars(scene, 1);
        scene_output_enable(scene, 1);
        scene_destroy(scene);
    }
    // None of these calls added a scene.
    EXPECT_TRUE(workspace()->scenes.empty());
}

TEST_F(SceneWindowTest, ResizeFollowsThePanelOrTheGivenSize) {
    Panel panel(400, 300);
    auto probe = start_probe(panel);
    const tess_scene scene = handle_of(probe.get());

    // The panel grows first; `scene_resize` takes its new size from the panel.
    panel.resize(520, 380);
    scene_resize(scene);
    // The X window already has the new size on return, while the `resized` callback arrives later
    // on the window thread, hence the wait below.
    XWindowAttributes a = panel.attributes(probe->x_window());
    EXPECT_EQ(a.width, 520);
    EXPECT_EQ(a.height, 380);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_TRUE(wait_until([&] {
        std::lock_guard guard(probe->mutex);
        return probe->sizes.back() == std::make_pair(520, 380);
    }));

    // An explicit size independent of the panel, which stays 520 by 380.
    scene_resize_ex(scene, 320, 200);
    a = panel.attributes(probe->x_window());
    EXPECT_EQ(a.width, 320);
    EXPECT_EQ(a.height, 200);
    EXPECT_TRUE(wait_until([&] {
        std::lock_guard guard(probe->mutex);
        return probe->sizes.back() == std::make_pair(320, 200);
    }));
}

TEST_F(SceneWindowTest, ScrollBarsLayOutShowAndClamp) {
    Panel panel(400, 300);
    auto probe = start_probe(panel);
    const Window hbar = probe->scrollbar_window(true), vbar = probe->scrollbar_window(false);
    ASSERT_NE(hbar, 0u);
    ASSERT_NE(vbar, 0u);
    // The bars exist from start-up but stay unmapped until they are shown.
    EXPECT_EQ(panel.attributes(hbar).map_state, IsUnmapped);

    scene_show_scrollbars(handle_of(probe.get()), 1);
    ASSERT_TRUE(wait_until([&] { return panel.attributes(hbar).map_state == IsViewable; }));
    EXPECT_EQ(panel.attributes(vbar).map_state, IsViewable);
    const XWindowAttributes h = panel.attributes(hbar), v = panel.attributes(vbar);
    // Bars 15 pixels thick: the horizontal one at y = 300 - 15 = 285 spans the full width of 400,
    // and the vertical one at x = 385 is 285 high, so they do not overlap.
    EXPECT_EQ(std::vector<int>({h.x, h.y, h.width, h.height}), std::vector<int>({0, 285, 400, 15}));
    EXPECT_EQ(std::vector<int>({v.x, v.y, v.width, v.height}), std::vector<int>({385, 0, 15, 285}));
    {
        std::lock_guard guard(probe->mutex);
        // Showing the bars does not shrink the size reported to the scene.
        EXPECT_EQ(probe->sizes.back(), std::make_pair(400, 300)) << "resized with the full client size";
    }

    // The bars follow a resize.
    scene_resize_ex(handle_of(probe.get()), 300, 200);
    // At 300 by 200 the bars move to y = 200 - 15 = 185 and x = 300 - 15 = 285.
    ASSERT_TRUE(wait_until([&] { return panel.attributes(hbar).y == 185; }));
    EXPECT_EQ(panel.attributes(hbar).width, 300);
    EXPECT_EQ(panel.attributes(vbar).x, 285);
    EXPECT_EQ(panel.attributes(vbar).height, 185);

    // The ranges set at start-up, then the examples of the enabled rule and the clamping.
    probe->run_on_thread([](ProbeWindow& w) {
        const ScrollAxis& x = w.scroll().axis(true);
        const ScrollAxis& y = w.scroll().axis(false);
        EXPECT_EQ(std::vector<double>({x.min, x.max, x.page, x.pos}), std::vector<double>({-100, 100, 10, 0}));
        EXPECT_EQ(std::vector<double>({y.min, y.max, y.page, y.pos}), std::vector<double>({-100, 100, 50, 0}));
        EXPECT_TRUE(x.enabled);
        EXPECT_TRUE(y.enabled);
        // x has range -100..100 and page 10, so 95 clamps to 100 - 10 + 1 = 91; y's -150 clamps to
        // its minimum of -100.
        w.set_scroll_pos(95, -150);
        EXPECT_EQ(w.scroll().axis(true).pos, 91);
        EXPECT_EQ(w.scroll().axis(false).pos, -100);
        // An x range of 0..10 with a page of 10 disables that axis, while y keeps a range wider
        // than its page and stays enabled.
        w.set_scroll_ranges(0, 10, 10, -100, 100, 50);
        EXPECT_FALSE(w.scroll().axis(true).enabled);
        EXPECT_TRUE(w.scroll().axis(false).enabled);
    });

    scene_show_scrollbars(handle_of(probe.get()), 0);
    ASSERT_TRUE(wait_until([&] { return panel.attributes(hbar).map_state == IsUnmapped; }));
    EXPECT_EQ(panel.attributes(vbar).map_state, IsUnmapped);
}

TEST_F(SceneWindowTest, ScrollBarsScrollByLinePageAndThumb) {
    Panel panel(400, 300);
    auto probe = start_probe(panel);
    scene_show_scrollbars(handle_of(probe.get()), 1);
    const Window hbar = probe->scrollbar_window(true), vbar = probe->scrollbar_window(false);
    ASSERT_TRUE(wait_until([&] { return panel.attributes(hbar).map_state == IsViewable; }));
    auto scrolls = [&] {
        std::lock_guard guard(probe->mutex);
        return probe->scrolls;
    };
    auto wait_scrolls = [&](size_t count) { return wait_until([&] { return scrolls().size() >= count; }); };
    // Held for the rest of the test while XTest input is sent.
    InputLock input;

    // Right arrow: one unit; the release's end code does not move.
    panel.click(hbar, 400 - 7, 7);
    ASSERT_TRUE(wait_scrolls(1));
    EXPECT_EQ(scrolls()[0].pos, 1);
    EXPECT_TRUE(scrolls()[0].horizontal);

    // The trough beyond the thumb: a fifth of the page (10 / 5).
    const ThumbLayout h = thumb_layout(400, kScrollBarSize, -100, 100, 10, 1, true);
    panel.click(hbar, h.thumb_start + h.thumb_length + 20, 7);
    ASSERT_TRUE(wait_scrolls(2));
    EXPECT_EQ(scrolls()[1].pos, 3);

    // Down arrow of the vertical bar (285 pixels long).
    panel.click(vbar, 7, 285 - 7);
    ASSERT_TRUE(wait_scrolls(3));
    EXPECT_FALSE(scrolls()[2].horizontal);
    EXPECT_EQ(scrolls()[2].pos, 1);

    // Dragging the thumb tracks the pointer; releasing it moves nothing more.
    const ThumbLayout t = thumb_layout(400, kScrollBarSize, -100, 100, 10, 3, true);
    const int grab = t.thumb_start + t.thumb_length / 2;
    panel.move_to(hbar, grab, 7);
    panel.button(1, true);
    panel.move_to(hbar, grab + 60, 7);
    const int expected = position_at(t, t.thumb_start + 60, -100, 100, 10);
    ASSERT_TRUE(wait_until([&] { return !scrolls().empty() && scrolls().back().pos == expected; }));
    const size_t before_release = scrolls().size();
    panel.button(1, false);
    // Time for a late callback; a release that moved the thumb would add a record here.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(scrolls().size(), before_release);
    probe->run_on_thread([&](ProbeWindow& w) { EXPECT_EQ(w.scroll().axis(true).pos, expected); });
    // Each axis logs its first move to 1.
    EXPECT_NE(log_text().find("scrollx pos = 1.000000\n"), std::string::npos);
    EXPECT_NE(log_text().find("scrolly pos = 1.000000\n"), std::string::npos);

    // A disabled bar ignores clicks.
    probe->run_on_thread([](ProbeWindow& w) { w.set_scroll_ranges(0, 10, 10, -100, 100, 50); });
    const size_t count = scrolls().size();
    panel.click(hbar, 400 - 7, 7);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(scrolls().size(), count);
}

TEST_F(SceneWindowTest, ClicksAndKeysReachTheWindowAndUnhandledKeysThePanel) {
    Panel panel(400, 300);
    auto probe = start_probe(panel);
    InputLock input;

    // Coordinates are relative to the scene window, and `left_down` must receive them unchanged.
    panel.click(probe->x_window(), 37, 42);
    ASSERT_TRUE(wait_until([&] {
        std::lock_guard guard(probe->mutex);
        return !probe->left_downs.empty();
    }));
    {
        std::lock_guard guard(probe->mutex);
        EXPECT_EQ(probe->left_downs, (std::vector<std::pair<int, int>>{{37, 42}}));
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(panel.display(), &focus, &revert);
    // Checked on the panel's own connection, which sees the server-wide focus.
    EXPECT_EQ(focus, probe->x_window()) << "a click gives the scene the keyboard focus";

    // F12 without the right Ctrl key is not handled: the panel gets it as a synthetic key press.
    panel.key(XK_F12);
    const std::optional<XKeyEvent> key = panel.next_key(3s);
    ASSERT_TRUE(key.has_value());
    // `send_event` is set, so the panel got a forwarded event rather than a press from the server.
    EXPECT_TRUE(key->send_event);
    EXPECT_EQ(key->window, panel.id());
    EXPECT_EQ(key->keycode, XKeysymToKeycode(panel.display(), XK_F12));
    std::lock_guard guard(probe->mutex);
    // The scene saw the key first, as a keysym, before passing it on.
    EXPECT_EQ(probe->keys, std::vector<unsigned long>{XK_F12});
}

// The double click is judged on the server times the events carry, not on when they arrive: the
// clicks are sent with chosen times, so a loaded machine cannot stretch the gaps between them.
TEST_F(SceneWindowTest, TwoRightReleasesWithin300MillisecondsMakeADouble) {
    Panel panel(400, 300);
    auto probe = start_probe(panel);
    int ups = 0;
    // Sends a right press and release straight to the scene window with a chosen server time, then
    // waits until `right_ups` reaches the running count, so each click is handled before the next
    // one is sent.
    auto right_click_at = [&](Time time) {
        for (const int type : {ButtonPress, ButtonRelease}) {
            XEvent event{};
            event.xbutton.type = type;
            event.xbutton.display = panel.display();
            event.xbutton.window = probe->x_window();
            event.xbutton.root = DefaultRootWindow(panel.display());
            event.xbutton.x = event.xbutton.y = 50;
            event.xbutton.button = Button3;
            event.xbutton.state = type == ButtonRelease ? Button3Mask : 0;
            event.xbutton.same_screen = True;
            event.xbutton.time = time;
            XSendEvent(panel.display(), probe->x_window(), False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                       &event);
        }
        XSync(panel.display(), False);
        ++ups;
        ASSERT_TRUE(wait_until([&] { return probe->right_ups == ups; }));
    };
    // Release gaps: 150 ms, a double; 150 ms after the second release, another double; 450 ms,
    // none; a jump to near the top of the 32-bit range, none; then a 272 ms gap across the wrap.
    const Time start = 100000;
    right_click_at(start);
    right_click_at(start + 150);
    EXPECT_EQ(probe->right_doubles, 1);
    right_click_at(start + 300);
    EXPECT_EQ(probe->right_doubles, 2) << "the third release counts from the second";
    right_click_at(start + 750);
    EXPECT_EQ(probe->right_doubles, 2);
    // Server times are 32-bit milliseconds that wrap around.
    right_click_at(0xFFFFFF00u);
    // Counted forward from 100750, 0xFFFFFF00 is far more than 300 ms away.
    EXPECT_EQ(probe->right_doubles, 2);
    // Across the wrap, 0x10 - 0xFFFFFF00 modulo 2^32 is 0x110, that is 256 + 16 = 272 ms.
    right_click_at(0x10u);
    EXPECT_EQ(probe->right_doubles, 3) << "272 ms across the wrap";
}

TEST_F(SceneWindowTest, OutputEnableRunsTheAnimationTimer) {
    Panel panel(200, 150);
    auto probe = start_probe(panel);
    // A quarter second is long enough for two 100 ms timer intervals, and no tick may occur in it.
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(probe->ticks, 0) << "no timer before output is enabled";

    scene_output_enable(handle_of(probe.get()), 1);
    // The flag is set by the time the call returns; the timer itself runs on the window thread.
    EXPECT_TRUE(probe->output_enabled());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(wait_until([&] { return probe->ticks >= 5; }));
    // Five ticks 100 ms apart span at least 400 ms even when the first comes at once.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 400ms) << "100 ms apart";

    // Once the window thread has handled the switch and a tick already under way has ended, no
    // tick follows.
    scene_output_enable(handle_of(probe.get()), 0);
    EXPECT_FALSE(probe->output_enabled());
    // Afterwards any tick that was under way at the switch has ended, so the count is stable.
    probe->settle();
    const int ticks = probe->ticks;
    std::this_thread::sleep_for(350ms);  // more than three timer intervals
    probe->settle();
    EXPECT_EQ(probe->ticks, ticks);
}

// The processor time an idle scene takes is measured by bench/scene_bench, not here.
TEST_F(SceneWindowTest, RepaintsContinuouslyWhileViewableAndPaced) {
    Panel panel(320, 240);
    auto probe = start_probe(panel);

    // Frames keep coming without any change; a slow machine only makes them fewer, so the pacing
    // bound is taken over the time that really passed.
    const int frames_before = probe->frames;
    const auto started = std::chrono::steady_clock::now();
    // The long timeout lets a slow machine pass; only the lack of frames fails here.
    EXPECT_TRUE(wait_until([&] { return probe->frames >= frames_before + 5; }, 30s)) << "continuous";
    std::this_thread::sleep_for(500ms);
    const int frames = probe->frames - frames_before;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // Integer division of durations: over 1000 ms, at most 1000 / 16 + 1 = 63 frames.
    EXPECT_LE(frames, elapsed / 16ms + 1) << "at most one frame per 16 ms, over " << elapsed.count() << " ms";

    // The thread asks the server before every frame; once a frame it chose before the unmapping
    // has ended, no frame follows.
    XUnmapWindow(panel.display(), panel.id());
    XSync(panel.display(), False);
    probe->settle();
    const int hidden = probe->frames;
    std::this_thread::sleep_for(500ms);
    probe->settle();
    EXPECT_EQ(probe->frames, hidden) << "no frames while not viewable";

    XMapWindow(panel.display(), panel.id());
    XSync(panel.display(), False);
    // Frames resume once the panel is viewable again.
    EXPECT_TRUE(wait_until([&] { return probe->frames > hidden + 5; }, 30s));
}

// Pointer moves that come faster than the window handles them (each takes 20 ms here, one comes
// every 5 ms) still leave room for frames: the picture follows a drag on a slow machine.
TEST_F(SceneWindowTest, FramesGoOnWhilePointerMovesComeFasterThanTheyAreHandled) {
    Panel panel(320, 240);
    auto probe = start_probe(panel);
    // Each move handled now takes 20 ms, four times the 5 ms between sends below.
    probe->move_cost = std::chrono::milliseconds(20);
    const Window scene = probe->x_window();
    ASSERT_NE(scene, 0u);

    int frames_during = -1;
    const auto end = std::chrono::steady_clock::now() + 1500ms;
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.display = panel.display();
        event.xmotion.window = scene;
        // x cycles over 10..109, so successive moves differ.
        event.xmotion.x = 10 + i % 100;
        event.xmotion.y = 20;
        event.xmotion.same_screen = True;
        // With an empty mask and no propagation, the event goes to the client that created the
        // scene window, that is the engine's own connection.
        XSendEvent(panel.display(), scene, False, 0, &event);
        XFlush(panel.display());
        // Frames are counted from about 200 ms into the stream.
        if (i == 40) frames_during = probe->frames;  // the queue is full by now
        std::this_thread::sleep_for(5ms);
    }
    const int frames_after = probe->frames;
    EXPECT_GT(probe->moves, 10) << "the moves reached the window";
    // At least three frames are drawn while moves keep arriving faster than they are handled.
    EXPECT_GE(frames_after - frames_during, 3) << "frames during a stream of pointer moves";
}

TEST_F(SceneWindowTest, DestroyEndsTheThreadAndRemovesTheScene) {
    Panel panel(300, 200);
    const tess_scene scene = workspace_create_scene(panel.id());
    ASSERT_TRUE(wait_until([&] { return scene_is_initialized(scene) == 1; }));
    const unsigned long hwnd = scene_get_hwnd(scene);
    // One rendering context exists for the one scene.
    EXPECT_EQ(live_scene_contexts(), 1);

    scene_destroy(scene);
    // The destroy returns first; the window object goes away later on its thread.
    ASSERT_TRUE(wait_until([&] { return WINDOW::live_count() == 0; }));
    EXPECT_TRUE(workspace()->scenes.empty());
    // The old handle now reads as unknown and gives the defaults.
    EXPECT_EQ(scene_is_initialized(scene), 0);
    EXPECT_EQ(scene_get_hwnd(scene), 0u);
    EXPECT_TRUE(panel.children().empty());
    EXPECT_EQ(live_scene_contexts(), 0);
    // Ended threads are joined only by `reap_window_threads`, so the reap is polled along with the
    // count.
    EXPECT_TRUE(wait_until([] {
        reap_window_threads();
        return window_thread_count() == 0;
    })) << "the thread ended and was joined";

    const std::string log = log_text();
    const std::string window = format("%08X", static_cast<unsigned>(hwnd));
    // The teardown fragments must appear in this order, from window and context release to the
    // thread's last message.
    const std::string lines[] = {"Удаляем окно " + window + "\n", "Освобождаем HDC " + window + "\n",
                                 "Удаляем контекст ", "Инициируем закрытие потока окна\n",
                                 "Освобождаем ссылку на окно в рабочем пространстве\n", "Поток окна завершил работу\n"};
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
}

TEST_F(SceneWindowTest, SurvivesItsPanelBeingDestroyedFirst) {
    // Twenty rounds, each with a wait of 0 to 16 ms, so the panel's destruction lands at different
    // points of a frame.
    for (int round = 0; round < 20; ++round) {
        Panel panel(300, 200);
        auto probe = start_probe(panel);
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 17));  // anywhere in a frame
        panel.destroy();
        // The scene must notice its lost parent, end its thread and leave the workspace without
        // any call from the test.
        ASSERT_TRUE(wait_until([&] { return probe->ended && !workspace()->find_scene(probe.get()); }))
            << "round " << round;
        // The scene has cleared its X window id.
        EXPECT_EQ(probe->x_window(), 0u);
    }
    // Every round released its rendering context.
    EXPECT_EQ(live_scene_contexts(), 0);

    // The engine goes on: a new scene in a new panel starts.
    Panel panel(200, 100);
    const tess_scene scene = workspace_create_scene(panel.id());
    EXPECT_TRUE(wait_until([&] { return scene_is_initialized(scene) == 1; }));
}

TEST_F(SceneWindowTest, ASceneInAMissingPanelStaysUninitialised) {
    Panel panel(100, 100);
    const unsigned long gone = panel.id();
    panel.destroy();
    // The id of a destroyed window still gives a handle, because the failure happens later on the
    // window thread.
    const tess_scene scene = workspace_create_scene(gone);
    ASSERT_NE(scene, 0);
    EXPECT_TRUE(wait_until([&] { return log_text().find("Ошибка создания окна") != std::string::npos; }));
    // The failed scene never initialises and has no X window.
    EXPECT_EQ(scene_is_initialized(scene), 0);
    EXPECT_EQ(scene_get_hwnd(scene), 0u);
}

// Counts the entries of a directory, skipping names that begin with a dot, which removes "." and
// "..". A directory that cannot be opened counts as 0.
int count_entries(const char* directory) {
    int count = 0;
    if (DIR* dir = opendir(directory)) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') ++count;
        closedir(dir);
    }
    return count;
}

// No fixture: each cycle starts and shuts down the whole engine itself, with three scenes in one
// panel.
TEST(SceneLifecycle, TwentyCyclesLeakNoThreadWindowOrContext) {
    Panel panel(240, 180);
    ASSERT_TRUE(panel.ok()) << "needs an X server";
    int threads = 0, descriptors = 0;
    for (int cycle = 0; cycle < 20; ++cycle) {
        // 0 means the engine started.
        ASSERT_EQ(initialize(), 0);
        ASSERT_TRUE(window_subsystem_started());
        tess_scene scenes[3];
        for (tess_scene& scene : scenes) scene = workspace_create_scene(panel.id());
        for (tess_scene scene : scenes) ASSERT_TRUE(wait_until([&] { return scene_is_initialized(scene) == 1; }));
        EXPECT_EQ(panel.children().size(), 3u);
        // `shutdown` must also end every scene, so the panel is left with no children.
        EXPECT_EQ(shutdown(), 1) << "the hidden window was destroyed";

        EXPECT_TRUE(panel.children().empty()) << "cycle " << cycle;
        EXPECT_EQ(WINDOW::live_count(), 0);
        EXPECT_EQ(live_scene_contexts(), 0);
        EXPECT_EQ(window_thread_count(), 0);
        EXPECT_FALSE(window_subsystem_started());
        // The baseline is taken after the second cycle, so anything the first two cycles leave for
        // good is not counted as a leak. Every later cycle must return to it.
        if (cycle == 1) {
            threads = count_entries("/proc/self/task");
            descriptors = count_entries("/proc/self/fd");
        }
    }
    // Threads of the process and open descriptors, the panel's connection included, must match the
    // baseline after the twentieth cycle.
    EXPECT_EQ(count_entries("/proc/self/task"), threads);
    EXPECT_EQ(count_entries("/proc/self/fd"), descriptors);
}

}  // namespace
}  // namespace tess::test
