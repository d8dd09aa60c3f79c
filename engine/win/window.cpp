// The engine window on X11/GLX.
//
// Sections: constants and messages; the X side (Native); host-thread operations; the window
// thread (start-up, message loop, dispatch, destroy sequence); the base virtual operations;
// scroll bars; handler helpers; the window lock.
#include "win/window.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "document/project.h"
#include "win/glx_master.h"
#include "win/scrollbar.h"
#include "win/window_threads.h"
#include "win/x_display.h"
#include "win/x_pixel.h"

extern char** environ;

namespace tess {

// ---- Constants and messages ----

namespace {

// The button masks after a button event: X reports the state before it.
unsigned event_buttons(unsigned state, unsigned button, bool pressed) {
    if (button < Button1 || button > Button5) return state;
    const unsigned mask = Button1Mask << (button - Button1);
    return pressed ? state | mask : state & ~mask;
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kFrameInterval{16};      // at most one frame per interval
constexpr milliseconds kTimerInterval{100};     // the animation timer
constexpr milliseconds kViewableRecheck{250};   // how often a hidden window looks again
constexpr milliseconds kLongestFrameWait{100};  // a wanted frame waits no longer behind events
constexpr unsigned long kDoubleClickMs = 300;   // two right releases closer than this: a double
constexpr int kWheelDelta = 120;                // one notch
constexpr uint8_t kBackgroundGrey = 0x40;       // the window's background while output is disabled
constexpr GLclampf kClearColour[4] = {0.3f, 0.3f, 0.4f, 0.1f};  // the scene background

// The flags of the classic pixel-format description, as the log prints them.
constexpr unsigned kFormatDoubleBuffer = 0x01;
constexpr unsigned kFormatStereo = 0x02;
constexpr unsigned kFormatDrawToWindow = 0x04;
constexpr unsigned kFormatSupportOpenGl = 0x20;

constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | VisibilityChangeMask | KeyPressMask |
                               ButtonPressMask | ButtonReleaseMask | PointerMotionMask | FocusChangeMask |
                               LeaveWindowMask;

std::atomic<int> g_live_windows{0};

// Whether the calling thread is a window thread. A window thread's own lock releases wake nobody:
// after input it wakes the other windows of its project itself (wake_peers), and its reads for
// frames must not wake them, or two windows of one project would wake each other for ever.
thread_local bool t_window_thread = false;

// Every window, for the wake-ups when another thread releases the lock it draws under.
bool g_watchers_gone = false;  // constant-initialised: readable by any later static destructor
struct Watchers {
    ~Watchers() { g_watchers_gone = true; }
    std::mutex mutex;
    std::vector<WINDOW*> windows;
};
Watchers& watchers() {
    static Watchers instance;
    return instance;
}

uint32_t low32(unsigned long value) { return static_cast<uint32_t>(value); }
uint32_t low32(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// One message of the loop: an X event of the window, a posted message, a scroll action of a bar,
// a paint, or the close that ends the loop.
struct Message {
    enum class Kind { close, x_event, posted, scroll, paint };
    Kind kind = Kind::close;
    XEvent event{};
    PrivateMessage posted;
    bool horizontal = false;
    ScrollAction action;
};

}  // namespace

// ---- The X side ----

struct WINDOW::Native {
    explicit Native(WINDOW& owner) : w(owner) {}
    ~Native();

    WINDOW& w;
    SceneContext context;            // created on the host thread by start()
    Display* gl_display = nullptr;   // the master's connection: every GLX call of the window goes there
    std::unique_ptr<EngineDisplay> connection;  // the window thread's own connection
    Display* display = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    Visual* visual = nullptr;
    int depth = 0;
    std::unique_ptr<ScrollBar> hbar, vbar;

    bool viewable = true;  // a hint; the server is asked before each frame
    Clock::time_point next_frame{}, next_viewable_check{};
    std::optional<Clock::time_point> timer_due;
    std::deque<Message> pending;  // scroll actions produced by the bars
    bool background_none = true;  // no background while output is enabled: frames cover everything
    bool frame_forced = true;     // exposed, mapped or resized since the last frame
    bool check_pending = true;    // something happened since frame_wanted() was last asked
    bool frame_asked = false;     // frame_wanted()'s last answer, until the frame is shown

    bool create_window();
    void log_pixel_format();
    void make_current();
    void loop();
    Message next_message();
    void compress_motion(XEvent& event);
    std::optional<Message> translate(const XEvent& event);
    bool paint_due(Clock::time_point now);
    void wait(Clock::time_point now);
    void dispatch(const Message& message);
    void handle_posted(const PrivateMessage& posted);
    void handle_event(const XEvent& event);
    void paint();
    void destroy_sequence(bool window_exists);
    void apply_output_background();
    void layout_scrollbars();
    void sync_scrollbars();
    void on_scroll(bool horizontal, const ScrollAction& action);
    void forward_key(const XEvent& event);
    void wake_peers();
};

WINDOW::Native::~Native() {
    hbar.reset();
    vbar.reset();
    if (display) {
        if (window) XDestroyWindow(display, window);
        if (colormap) XFreeColormap(display, colormap);
        XSync(display, False);
    }
    context.reset();
    connection.reset();
}

WINDOW::WINDOW(SCENE_OWNER& owner) : owner_(owner), native_(std::make_unique<Native>(*this)) {
    ++g_live_windows;
    TracedLock::set_release_observer(&WINDOW::lock_released);
    Watchers& w = watchers();
    std::lock_guard guard(w.mutex);
    w.windows.push_back(this);
}

WINDOW::~WINDOW() {
    if (!g_watchers_gone) {
        Watchers& w = watchers();
        std::lock_guard guard(w.mutex);
        std::erase(w.windows, this);
    }
    native_.reset();
    --g_live_windows;
}

void WINDOW::set_project(PROJECT* project) {
    project_.store(project);
    drawn_under_.store(project ? &project->lock : &own_lock_);
    request_check();
}

void WINDOW::request_check() {
    if (!check_requested_.exchange(true)) queue_.post(kMessageWake);
}

void WINDOW::wake_windows_under(const TracedLock* lock, const WINDOW* except) {
    if (g_watchers_gone) return;
    Watchers& all = watchers();
    std::lock_guard guard(all.mutex);
    for (WINDOW* window : all.windows)
        if (window != except && window->drawn_under_.load() == lock) window->request_check();
}

// Whatever another thread did under a window's lock (an edit, a camera change, a texture upload)
// makes that window look again whether its picture changed.
void WINDOW::lock_released(const TracedLock* lock) {
    if (!t_window_thread) wake_windows_under(lock, nullptr);
}

// Input on this window may have changed what the other windows of its project show (the
// highlight, a dragged element, an edit by key).
void WINDOW::Native::wake_peers() { wake_windows_under(w.drawn_under_.load(), &w); }

int WINDOW::live_count() { return g_live_windows.load(); }

unsigned long WINDOW::scrollbar_window(bool horizontal) const {
    const ScrollBar* bar = horizontal ? native_->hbar.get() : native_->vbar.get();
    return bar ? bar->window() : 0;
}

// ---- Host-thread operations ----

namespace {

// The size of a window as the server knows it; false when it does not exist.
bool window_size(Display* display, unsigned long window, int& width, int& height) {
    if (!display || !window) return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Resizes a window from the host thread, through the master's connection.
void resize_window(unsigned long window, int width, int height) {
    const MasterGl* gl = master_gl();
    if (!gl || !window) return;
    XResizeWindow(gl->display, window, std::max(1, width), std::max(1, height));
    XSync(gl->display, False);
}

}  // namespace

void WINDOW::start(unsigned long panel) {
    parent_ = panel;
    int width = 0, height = 0;
    if (const MasterGl* gl = master_gl()) window_size(gl->display, panel, width, height);
    log("Создаем окно (%d, %d)\n", width, height);
    rect_ = {0, 0, width, height};

    bool shared = false;
    native_->context.create(shared);
    log("Создан контекст визуализации 0x%08X\n", low32(native_->context.get()));
    if (native_->context && !shared) log("Объединение контекстов отображения не удалось\n");

    reap_window_threads();
    started_ = true;
    start_window_thread([self = shared_from_this()] { self->run(); });
    std::this_thread::yield();
}

void WINDOW::request_destroy() {
    closing_ = true;
    post(kMessageClose);
}

bool WINDOW::wait_until_window_gone(std::chrono::milliseconds timeout) {
    if (t_window_thread || !started_) return true;
    std::unique_lock<std::mutex> lock(gone_mutex_);
    return gone_changed_.wait_for(lock, timeout, [this] { return window_gone_; });
}

void WINDOW::mark_window_gone() {
    {
        std::lock_guard<std::mutex> lock(gone_mutex_);
        window_gone_ = true;
    }
    gone_changed_.notify_all();
}

void WINDOW::resize_to_parent() {
    const MasterGl* gl = master_gl();
    int width = 0, height = 0;
    if (gl && window_size(gl->display, parent_, width, height)) resize_window(x_window(), width, height);
}

void WINDOW::resize(int width, int height) { resize_window(x_window(), width, height); }

void WINDOW::show_scrollbars(bool show) {
    scrollbars_requested_ = show;
    post(kMessageWake);
}

void WINDOW::enable_timer(bool enabled) {
    timer_enabled_ = enabled;
    post(enabled ? kMessageTimer : kMessageWake, 0);
}

// ---- The window thread ----

void WINDOW::run() {
    t_window_thread = true;
    Native& n = *native_;
    if (!n.create_window()) {
        log("Ошибка создания окна");
        mark_window_gone();
        return;
    }
    {
        WindowLockScope lock(*this, kSourceWindow, __LINE__);
        log("Создано окно %08X (LOCK %08X занят)\n", low32(x_window()), low32(lock.lock()));
        n.log_pixel_format();
        n.make_current();
        init_gl();
        log("Проведена инициализация состояния окна %08X\n", low32(x_window()));
        resized(rect_.width(), rect_.height());
        // The scroll bars exist on the server before the host sees the window initialised and
        // looks at them through its own connection.
        XSync(n.display, False);
        initialized_ = true;
        log("Окно %08X проинициализировано и готово к обработке сообщений (LOCK %08X свободен)\n", low32(x_window()),
            low32(lock.lock()));
    }
    n.loop();
    if (n.window) n.destroy_sequence(true);
    x_window_ = 0;
    mark_window_gone();
    log("Освобождаем ссылку на окно в рабочем пространстве\n");
    thread_ended();
    owner_.destroy_scene(this);
    log("Поток окна завершил работу\n");
}

bool WINDOW::Native::create_window() {
    const MasterGl* gl = master_gl();
    if (!gl) return false;
    gl_display = gl->display;
    connection = std::make_unique<EngineDisplay>();
    display = connection->get();
    if (!display) return false;

    XVisualInfo wanted{};
    wanted.visualid = gl->visual_id;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (!info) return false;
    visual = info->visual;
    depth = info->depth;
    const int screen = info->screen;
    XFree(info);

    colormap = XCreateColormap(display, RootWindow(display, screen), visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap;
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;
    attributes.event_mask = kWindowEvents;
    const WindowRect& r = w.rect_;
    window = XCreateWindow(display, w.parent_, r.left, r.top, std::max(1, r.width()), std::max(1, r.height()), 0,
                           depth, InputOutput, visual, CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask,
                           &attributes);
    XStoreName(display, window, "tessarine scene");
    XMapWindow(display, window);
    // A round trip: an error of the requests above (a parent that is gone) has arrived by now.
    XWindowAttributes created;
    if (!window || !XGetWindowAttributes(display, window, &created)) {
        window = 0;
        XFreeColormap(display, colormap);
        colormap = 0;
        return false;
    }
    w.x_window_ = window;
    return true;
}

void WINDOW::Native::log_pixel_format() {
    const MasterGl* gl = master_gl();
    if (!gl) return;
    auto attribute = [&](int name) {
        int value = 0;
        glXGetFBConfigAttrib(gl->display, gl->config, name, &value);
        return value;
    };
    unsigned flags = kFormatSupportOpenGl;
    if (attribute(GLX_DOUBLEBUFFER)) flags |= kFormatDoubleBuffer;
    if (attribute(GLX_STEREO)) flags |= kFormatStereo;
    if (attribute(GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) flags |= kFormatDrawToWindow;
    log("Выбран формат пикселей:\n");
    log("- dwFlags: %08X\n", flags);
    log("- iPixelType: %s\n", (attribute(GLX_RENDER_TYPE) & GLX_RGBA_BIT) ? "rgba" : "colorindex");
    log("- cColorBits: %d\n", attribute(GLX_BUFFER_SIZE));
    log("- rgba: %d%d%d%d\n", attribute(GLX_RED_SIZE), attribute(GLX_GREEN_SIZE), attribute(GLX_BLUE_SIZE),
        attribute(GLX_ALPHA_SIZE));
    log("- z-buffer: %d\n", attribute(GLX_DEPTH_SIZE));
    log("- stencil-buffer: %d\n", attribute(GLX_STENCIL_SIZE));
    log("- dwVisibleMask: %08X\n", static_cast<unsigned>(attribute(GLX_VISUAL_ID)));
}

void WINDOW::Native::make_current() {
    if (context && glXMakeCurrent(gl_display, window, context.get()))
        log("Выбран текущий контекст %08X для HDC %08X\n", low32(context.get()), low32(window));
}

void WINDOW::Native::loop() {
    for (;;) {
        const Message message = next_message();
        if (w.closing_) break;
        dispatch(message);
        check_pending = true;
        if (message.kind == Message::Kind::x_event || message.kind == Message::Kind::scroll) wake_peers();
    }
}

// Posted messages first, then X events, then the timer, then a frame when one is due; waits in
// poll() when there is nothing.
Message WINDOW::Native::next_message() {
    for (;;) {
        if (w.closing_) return Message{};
        if (!pending.empty()) {
            Message message = pending.front();
            pending.pop_front();
            return message;
        }
        if (const auto posted = w.queue_.pop()) {
            // Later requests post a new wake-up; this one is answered after its dispatch.
            if (posted->message == kMessageWake) w.check_requested_ = false;
            Message message;
            message.kind = Message::Kind::posted;
            message.posted = *posted;
            return message;
        }
        if (XPending(display) > 0) {
            // Events may come faster than they are handled (a drag on a slow machine): a frame
            // wanted for long is shown between them, or the picture freezes until they stop.
            const Clock::time_point now = Clock::now();
            if (now >= next_frame + kLongestFrameWait && paint_due(now)) {
                Message message;
                message.kind = Message::Kind::paint;
                return message;
            }
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MotionNotify) compress_motion(event);
            if (auto message = translate(event)) return *message;
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (!w.timer_enabled_)
            timer_due.reset();
        else if (!timer_due)
            timer_due = now + kTimerInterval;
        if (timer_due && now >= *timer_due) {
            *timer_due += kTimerInterval;
            if (*timer_due <= now) timer_due = now + kTimerInterval;
            Message message;
            message.kind = Message::Kind::posted;
            message.posted = {kMessageTimer, reinterpret_cast<uintptr_t>(&w)};
            return message;
        }
        if (paint_due(now)) {
            Message message;
            message.kind = Message::Kind::paint;
            return message;
        }
        wait(now);
    }
}

// Only the latest of consecutive pointer moves in the same window counts.
void WINDOW::Native::compress_motion(XEvent& event) {
    while (XEventsQueued(display, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(display, &next);
        if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window) break;
        XNextEvent(display, &event);
    }
}

// The message an X event makes, if any. Events of the bars become scroll actions; exposure,
// visibility and mapping only steer the frames; focus changes need nothing.
std::optional<Message> WINDOW::Native::translate(const XEvent& event) {
    const Window target = event.xany.window;
    for (ScrollBar* bar : {hbar.get(), vbar.get()}) {
        if (!bar || !bar->window() || target != bar->window()) continue;
        for (const ScrollAction& action : bar->handle(event)) {
            Message message;
            message.kind = Message::Kind::scroll;
            message.horizontal = bar->horizontal();
            message.action = action;
            pending.push_back(message);
        }
        return std::nullopt;
    }
    if (!window || target != window) return std::nullopt;
    switch (event.type) {
        case Expose:
        case VisibilityNotify:
        case MapNotify:
            viewable = true;
            frame_forced = true;
            return std::nullopt;
        case UnmapNotify:
            viewable = false;
            return std::nullopt;
        case ConfigureNotify:
            if (event.xconfigure.width == w.rect_.width() && event.xconfigure.height == w.rect_.height())
                return std::nullopt;
            break;
        case DestroyNotify:
        case KeyPress:
        case ButtonPress:
        case ButtonRelease:
        case MotionNotify:
        case LeaveNotify:
            break;
        default:
            return std::nullopt;
    }
    Message message;
    message.kind = Message::Kind::x_event;
    message.event = event;
    return message;
}

// A frame is due when one is wanted, the interval has passed and the window is viewable; a hidden
// window asks the server again only now and then, or when an event says it may be visible. Whether
// one is wanted is asked once after each thing that happened, so an unchanged window sleeps.
bool WINDOW::Native::paint_due(Clock::time_point now) {
    if (!w.initialized_ || !window) return false;
    if (check_pending && !frame_forced) {
        check_pending = false;
        frame_asked = w.frame_wanted();
    }
    if (!frame_forced && !frame_asked) return false;
    if (now < next_frame) return false;
    if (!viewable && now < next_viewable_check) return false;
    XWindowAttributes attributes;
    viewable = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    if (!viewable) next_viewable_check = now + kViewableRecheck;
    return viewable;
}

void WINDOW::Native::wait(Clock::time_point now) {
    XFlush(display);
    // A round trip may have read events into Xlib's queue, where poll() cannot see them.
    if (XEventsQueued(display, QueuedAlready) > 0) return;
    std::optional<Clock::time_point> until = timer_due;
    if (w.initialized_ && window && (frame_forced || frame_asked)) {
        const Clock::time_point frame = viewable ? next_frame : next_viewable_check;
        until = until ? std::min(*until, frame) : frame;
    }
    int timeout = -1;
    if (until) timeout = static_cast<int>(std::max<long long>(0, std::chrono::ceil<milliseconds>(*until - now).count()));
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {w.queue_.wake_fd(), POLLIN, 0}};
    poll(fds, 2, timeout);
    if (fds[1].revents & POLLIN) w.queue_.drain_wake();
}

void WINDOW::Native::dispatch(const Message& message) {
    if (message.kind == Message::Kind::x_event) {
        const XEvent& event = message.event;
        if (event.type == DestroyNotify) {
            destroy_sequence(false);
            return;
        }
        if (event.type == KeyPress) {
            w.message_time_ = event.xkey.time;
            w.message_state_ = event.xkey.state;
        }
        if (event.type == ButtonPress || event.type == ButtonRelease) {
            w.message_time_ = event.xbutton.time;
            w.message_state_ = event_buttons(event.xbutton.state, event.xbutton.button, event.type == ButtonPress);
        }
        if (event.type == MotionNotify) {
            w.message_time_ = event.xmotion.time;
            w.message_state_ = event.xmotion.state;
        }
    }
    {
        WindowLockScope lock(w, kSourceWindow, __LINE__);
        w.before_message();
    }
    apply_output_background();
    switch (message.kind) {
        case Message::Kind::paint:
            paint();
            break;
        case Message::Kind::scroll: {
            WindowLockScope lock(w, kSourceWindow, __LINE__);
            on_scroll(message.horizontal, message.action);
            break;
        }
        case Message::Kind::posted:
            handle_posted(message.posted);
            break;
        case Message::Kind::x_event:
            handle_event(message.event);
            break;
        case Message::Kind::close:
            break;
    }
}

void WINDOW::Native::handle_posted(const PrivateMessage& posted) {
    if (posted.message == kMessageTimer) {
        // Only the window's own timer counts; the one-off notification with id 0 just wakes it.
        if (posted.param != reinterpret_cast<uintptr_t>(&w)) return;
        WindowLockScope lock(w, kSourceWindow, __LINE__);
        w.tick();
    } else if (posted.message == kMessageSnapshot) {
        {
            WindowLockScope lock(w, kSourceWindow, __LINE__);
            w.take_snapshot();
        }
        if (w.scrollbars_visible_ && hbar && vbar) {
            hbar->redraw();
            vbar->redraw();
        }
    }
}

void WINDOW::Native::handle_event(const XEvent& event) {
    switch (event.type) {
        case ConfigureNotify: {
            WindowLockScope lock(w, kSourceWindow, __LINE__);
            frame_forced = true;
            w.rect_.right = w.rect_.left + event.xconfigure.width;
            w.rect_.bottom = w.rect_.top + event.xconfigure.height;
            w.resized(event.xconfigure.width, event.xconfigure.height);
            layout_scrollbars();
            break;
        }
        case KeyPress: {
            XKeyEvent key = event.xkey;
            const KeySym keysym = XLookupKeysym(&key, 0);
            bool handled = false;
            {
                WindowLockScope lock(w, kSourceWindow, __LINE__);
                handled = w.key_down(keysym);
            }
            if (!handled) forward_key(event);
            break;
        }
        case MotionNotify: {
            WindowLockScope lock(w, kSourceWindow, __LINE__);
            w.mouse_move(static_cast<int16_t>(event.xmotion.x), static_cast<int16_t>(event.xmotion.y));
            break;
        }
        case LeaveNotify: {
            // Into a child (the scroll bars) is still inside; grab notifications are no leaving.
            if (event.xcrossing.detail == NotifyInferior || event.xcrossing.mode != NotifyNormal) break;
            WindowLockScope lock(w, kSourceWindow, __LINE__);
            w.pointer_left();
            break;
        }
        case ButtonPress: {
            const int x = static_cast<int16_t>(event.xbutton.x), y = static_cast<int16_t>(event.xbutton.y);
            const unsigned button = event.xbutton.button;
            if (button == Button1 || button == Button2 || button == Button3) w.focus();
            WindowLockScope lock(w, kSourceWindow, __LINE__);
            if (button == Button1) w.left_down(x, y);
            if (button == Button2) w.middle_down(x, y);
            if (button == Button3) w.right_down(x, y);
            // Buttons 4 and 5 are the wheel turned away from and towards the user.
            if (button == Button4 || button == Button5)
                w.wheel(button == Button4 ? kWheelDelta : -kWheelDelta, event.xbutton.x_root, event.xbutton.y_root);
            break;
        }
        case ButtonRelease: {
            const int x = static_cast<int16_t>(event.xbutton.x), y = static_cast<int16_t>(event.xbutton.y);
            WindowLockScope lock(w, kSourceWindow, __LINE__);
            if (event.xbutton.button == Button1) w.left_up(x, y);
            if (event.xbutton.button == Button2) w.middle_up(x, y);
            if (event.xbutton.button == Button3) w.right_up(x, y);
            break;
        }
        default:
            break;
    }
}

void WINDOW::Native::paint() {
    next_frame = Clock::now() + kFrameInterval;
    frame_forced = false;
    frame_asked = false;
    {
        WindowLockScope lock(w, kSourceWindow, __LINE__);
        w.apply_viewport();
        w.draw(true);
    }
    if (context) glXSwapBuffers(gl_display, window);
}

// Releases the context, the bars and the window (unless the server already destroyed it with its
// parent), then lets the loop end.
void WINDOW::Native::destroy_sequence(bool window_exists) {
    log("Удаляем окно %08X\n", low32(window));
    if (context) {
        log("Освобождаем HDC %08X\n", low32(window));
        glXMakeCurrent(gl_display, None, nullptr);
        log("Удаляем контекст %08X\n", low32(context.get()));
        context.reset();
    }
    log("Инициируем закрытие потока окна\n");
    if (!window_exists) {
        if (hbar) hbar->forget_window();
        if (vbar) vbar->forget_window();
    }
    hbar.reset();
    vbar.reset();
    if (window_exists) XDestroyWindow(display, window);
    window = 0;
    if (colormap) XFreeColormap(display, colormap);
    colormap = 0;
    XSync(display, False);
    w.x_window_ = 0;
    w.closing_ = true;
    w.queue_.post(kMessageClose);
}

// While output is disabled the server clears exposed parts to dark grey; while it is enabled
// nothing is erased, since frames cover the whole window.
void WINDOW::Native::apply_output_background() {
    const bool none = w.output_enabled_;
    if (none == background_none || !window) return;
    background_none = none;
    if (none)
        XSetWindowBackgroundPixmap(display, window, None);
    else
        XSetWindowBackground(display, window,
                             true_color_pixel(visual, depth, kBackgroundGrey, kBackgroundGrey, kBackgroundGrey));
}

// ---- Base virtual operations ----

void WINDOW::set_output(bool enabled) { output_enabled_ = enabled; }

TracedLock* WINDOW::lock_object() {
    PROJECT* shown = project();
    return shown ? &shown->lock : nullptr;
}

void WINDOW::init_gl() {
    Native& n = *native_;
    log("Создаем скроллбары для окна %08X\n", low32(x_window()));
    n.vbar = std::make_unique<ScrollBar>(n.display, n.window, n.visual, n.depth, false);
    n.hbar = std::make_unique<ScrollBar>(n.display, n.window, n.visual, n.depth, true);
    log("Подгоняем размер скроллбаров для окна %08X\n", low32(x_window()));
    n.layout_scrollbars();
    log("Устанавливаем диапазон значений скроллбаров для окна %08X\n", low32(x_window()));
    set_scroll_ranges(-100, 100, 10, -100, 100, 50);
    set_scroll_pos(0, 0);
}

void WINDOW::apply_viewport() { glViewport(0, 0, client_width(), client_height()); }

void WINDOW::draw(bool) {
    glClearColor(kClearColour[0], kClearColour[1], kClearColour[2], kClearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WINDOW::before_message() { apply_scrollbar_request(); }

void WINDOW::resized(int, int) {}

void WINDOW::pointer_left() {}

void WINDOW::mouse_move(int x, int y) {
    mouse_prev_[0] = mouse_[0];
    mouse_prev_[1] = mouse_[1];
    mouse_[0] = x;
    mouse_[1] = y;
}

void WINDOW::left_down(int, int) {
    focus();
    capture_mouse();
}

void WINDOW::left_up(int, int) { release_mouse(); }

void WINDOW::right_down(int, int) { capture_mouse(); }

void WINDOW::right_up(int x, int y) {
    release_mouse();
    const unsigned long now = message_time();
    // X server times are 32-bit milliseconds that wrap; the difference is taken modulo 2^32.
    if (last_rbutton_up_ && static_cast<uint32_t>(now - *last_rbutton_up_) < kDoubleClickMs) right_double(x, y);
    last_rbutton_up_ = now;
}

void WINDOW::right_double(int, int) {}

void WINDOW::middle_down(int, int) { capture_mouse(); }

void WINDOW::middle_up(int, int) { release_mouse(); }

void WINDOW::wheel(int, int, int) {}

bool WINDOW::key_down(unsigned long key) {
    if (key == XK_F12 && is_key_down(XK_Control_R)) {
        open_log();
        return true;
    }
    return false;
}

void WINDOW::tick() { ++ticks_; }

void WINDOW::scrolled(bool, bool) {}

void WINDOW::thread_ended() {}

void WINDOW::take_snapshot() {}

void WINDOW::refit_view(int) {}

bool WINDOW::frame_wanted() { return true; }

// ---- Scroll bars ----

void WINDOW::set_scroll_ranges(double hmin, double hmax, double hpage, double vmin, double vmax, double vpage) {
    scroll_.set_ranges(hmin, hmax, hpage, vmin, vmax, vpage);
    native_->sync_scrollbars();
}

void WINDOW::set_scroll_pos(double x, double y) {
    scroll_.set_pos(x, y);
    native_->sync_scrollbars();
}

void WINDOW::apply_scrollbar_request() {
    const bool requested = scrollbars_requested_;
    if (requested == scrollbars_visible_) return;
    scrollbars_visible_ = requested;
    resized(client_width(), client_height());
    native_->layout_scrollbars();
}

// The horizontal bar along the bottom over the full width, the vertical one along the right edge
// above it.
void WINDOW::Native::layout_scrollbars() {
    if (!hbar || !vbar) return;
    const int width = w.client_width(), height = w.client_height();
    hbar->place(0, height - kScrollBarSize, width, kScrollBarSize);
    vbar->place(width - kScrollBarSize, 0, kScrollBarSize, height - kScrollBarSize);
    hbar->set_visible(w.scrollbars_visible_);
    vbar->set_visible(w.scrollbars_visible_);
}

void WINDOW::Native::sync_scrollbars() {
    auto show = [](ScrollBar* bar, const ScrollAxis& axis) {
        if (bar)
            bar->set_state(static_cast<int>(axis.min), static_cast<int>(axis.max), static_cast<int>(axis.page),
                           static_cast<int>(axis.pos), axis.enabled);
    };
    show(hbar.get(), w.scroll_.axis(true));
    show(vbar.get(), w.scroll_.axis(false));
}

void WINDOW::Native::on_scroll(bool horizontal, const ScrollAction& action) {
    const double previous = w.scroll_.axis(horizontal).pos;
    const double target = scroll_target(w.scroll_.axis(horizontal), action);
    if (horizontal)
        w.set_scroll_pos(target, w.scroll_.axis(false).pos);
    else
        w.set_scroll_pos(w.scroll_.axis(true).pos, target);
    const double now = w.scroll_.axis(horizontal).pos;
    log(horizontal ? "scrollx pos = %f\n" : "scrolly pos = %f\n", now);
    if (now != std::trunc(previous)) w.scrolled(horizontal, !horizontal);
}

// ---- Handler helpers ----

void WINDOW::Native::forward_key(const XEvent& event) {
    XEvent forward = event;
    forward.xkey.window = w.parent_;
    forward.xkey.subwindow = None;
    XSendEvent(display, w.parent_, False, KeyPressMask, &forward);
    XFlush(display);
}

void WINDOW::focus() {
    const Native& n = *native_;
    if (n.display && n.window) XSetInputFocus(n.display, n.window, RevertToParent, CurrentTime);
}

void WINDOW::capture_mouse() {
    const Native& n = *native_;
    if (!n.display || !n.window) return;
    const int status = XGrabPointer(n.display, n.window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    // Another client's grab (a host that still holds the button it pressed in its own widget)
    // keeps the pointer away from this window.
    if (status != GrabSuccess) log("Окно %08X: захват указателя не удался (%d)\n", low32(n.window), status);
}

void WINDOW::release_mouse() {
    const Native& n = *native_;
    if (!n.display) return;
    XUngrabPointer(n.display, CurrentTime);
    XFlush(n.display);
}

bool WINDOW::is_key_down(unsigned long keysym) const {
    const Native& n = *native_;
    if (!n.display) return false;
    const KeyCode code = XKeysymToKeycode(n.display, keysym);
    if (!code) return false;
    char keys[32] = {};
    XQueryKeymap(n.display, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
}

void WINDOW::define_cursor(unsigned long cursor) {
    const Native& n = *native_;
    cursor_ = cursor;
    if (!n.display || !n.window) return;
    if (cursor)
        XDefineCursor(n.display, n.window, cursor);
    else
        XUndefineCursor(n.display, n.window);
    XFlush(n.display);
}

bool WINDOW::control_held() const { return message_state_ & ControlMask; }

bool WINDOW::shift_held() const { return message_state_ & ShiftMask; }

bool WINDOW::is_button_down(int button) const {
    if (button < 1 || button > 5) return false;
    return message_state_ & (Button1Mask << (button - 1));
}

// Opens the log file with the desktop's handler, without waiting for it.
void WINDOW::open_log() {
    std::string path;
    if (!owner_.get_value("core::log_path", path)) return;
    const char* argv[] = {"/bin/sh", "-c", "xdg-open \"$0\" >/dev/null 2>&1 &", path.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0)
        waitpid(pid, nullptr, 0);
}

// ---- The window lock ----

WindowLockScope::WindowLockScope(WINDOW& window, const char* file, int line) {
    auto current = [&window] {
        TracedLock* lock = window.lock_object();
        return lock ? lock : &window.own_lock();
    };
    for (;;) {
        TracedLock* lock = current();
        lock->acquire(file, line);
        if (current() == lock) {
            lock_ = lock;
            return;
        }
        lock->release();
    }
}

}  // namespace tess
