// WINDOW: an engine window inside a host panel, living on a thread of its own with its own X
// connection, its own OpenGL context (sharing lists with the master) and its own message loop.
// Scene views derive from it and override its virtual operations; the loop calls them under the
// window's lock (its project's lock).
//
// Sections of window.cpp: host-thread operations (start, resize, requests), the window thread
// (start-up, message loop, dispatch, destroy sequence), the base virtual operations, scroll bars.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/traced_lock.h"
#include "win/message_queue.h"
#include "win/scroll_model.h"

namespace tess {

class FONT;
class MODEL_LIBRARY;
class PROJECT;
class WINDOW;

// What a scene needs from the engine that holds it. The workspace implements it.
class SCENE_OWNER {
public:
    virtual ~SCENE_OWNER() = default;
    // Called on the scene's thread as it ends: the owner lets the scene go.
    virtual void destroy_scene(const WINDOW* scene) = 0;
    // An engine value by name (case-insensitive); false for an unknown name.
    virtual bool get_value(std::string_view name, std::string& value) const = 0;
    // The library models; null when there is no library.
    virtual MODEL_LIBRARY* model_library() = 0;
    // The default label font; null when there is none.
    virtual FONT* label_font() = 0;
    // The X11 cursor shown while an element is dragged; 0 for the default cursor.
    virtual unsigned long drag_cursor() const = 0;
};

// Private messages a window thread understands; the numbers follow the classic message numbers.
inline constexpr uint32_t kMessageClose = 0x0010;      // wakes the loop so that it sees `closing`
inline constexpr uint32_t kMessageTimer = 0x0113;      // param: the timer's id (the window for its own timer)
inline constexpr uint32_t kMessageWake = 0x0400;       // a request to apply before the next message
inline constexpr uint32_t kMessageSnapshot = 0x0464;   // 1124: take the requested snapshot

// Pixel layout of the built-in scroll bars.
inline constexpr int kScrollBarSize = 15;

// Window rectangle in the parent's coordinates, pixels.
struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class WINDOW : public std::enable_shared_from_this<WINDOW> {
public:
    explicit WINDOW(SCENE_OWNER& owner);
    virtual ~WINDOW();
    WINDOW(const WINDOW&) = delete;
    WINDOW& operator=(const WINDOW&) = delete;

    // ---- Operations a window kind overrides. Apart from set_output and lock_object they run on
    // the window thread, under the window's lock.
    // Host thread, under the window's lock. A scene view also asks for a layout recalculation
    // when output is enabled.
    virtual void set_output(bool enabled);
    // The lock that serialises this window with the host: its project's lock, none without one.
    virtual TracedLock* lock_object();
    // Base: creates the scroll bars. The window's context is current.
    virtual void init_gl();
    // Base: the viewport covers the client area.
    virtual void apply_viewport();
    // Base: clears to the scene background colour.
    virtual void draw(bool interactive);
    // Base: applies a pending scroll-bar visibility request; overriders call it where they want it.
    virtual void before_message();
    // Client size in pixels.
    virtual void resized(int width, int height);
    // Pointer handlers take client coordinates in pixels.
    virtual void mouse_move(int x, int y);
    // The pointer left the window (to another window, or the window was hidden under it).
    virtual void pointer_left();
    virtual void left_down(int x, int y);
    virtual void left_up(int x, int y);
    virtual void right_down(int x, int y);
    // Base: releases the capture, then calls right_double when the previous right release came
    // less than 300 ms before (X server time).
    virtual void right_up(int x, int y);
    virtual void right_double(int x, int y);
    // Base: takes and releases the pointer.
    virtual void middle_down(int x, int y);
    virtual void middle_up(int x, int y);
    // delta: +120 per notch away from the user, -120 towards; x, y in screen coordinates.
    virtual void wheel(int delta, int x, int y);
    // key: the X keysym of the unshifted key (letters in lower case, XK_z); true when handled,
    // otherwise the key press goes on to the parent panel.
    virtual bool key_down(unsigned long key);
    virtual void tick();
    virtual void scrolled(bool horizontal, bool vertical);
    // After the loop, the window and context released; the workspace drops the window right after.
    virtual void thread_ended();
    virtual void take_snapshot();
    // A view refresh with a hint from the project's operations (host thread, project lock held).
    virtual void refit_view(int hint);
    // Whether a frame would show anything new (window thread, no lock held). The loop paints only
    // then, or after the window was exposed, mapped or resized. It asks only after something
    // happened: a message handled (input, timer, a wake-up) or a frame shown; an idle window sleeps.
    // Base: always.
    virtual bool frame_wanted();

    // ---- Host thread.
    // Creates the window's context and starts its thread, which creates the window in `panel`
    // with the panel's size; returns at once.
    void start(unsigned long panel);
    // Sets `closing` and wakes the thread, which destroys the window and ends.
    void request_destroy();
    // Waits until the thread has destroyed its window (or found it gone, or never made one), at
    // most `timeout`; true when it has. A host destroys the panel only then: a frame swapped into a
    // window the server destroyed with its parent can crash the software rasteriser. Returns at
    // once on the window's own thread and for a window never started.
    bool wait_until_window_gone(std::chrono::milliseconds timeout);
    // Resize the window (position and stacking unchanged) to the parent's size or to a size.
    void resize_to_parent();
    void resize(int width, int height);
    // Stored; the window thread applies it before its next message.
    void show_scrollbars(bool show);
    // Starts or stops the 100 ms animation timer; starting also posts one timer message with id 0.
    void enable_timer(bool enabled);
    void post(uint32_t message, uintptr_t param = 0) { queue_.post(message, param); }

    // ---- Any thread.
    // Something the window shows may have changed: its thread asks frame_wanted() again soon.
    // Releasing the lock the window draws under on any other thread does the same.
    void request_check();
    unsigned long x_window() const { return x_window_.load(); }  // X window id, 0 while there is none
    unsigned long parent() const { return parent_; }
    bool is_initialized() const { return initialized_.load(); }
    bool output_enabled() const { return output_enabled_.load(); }
    PROJECT* project() const { return project_.load(); }
    // The host changes the project under the old project's lock (see WindowLockScope).
    void set_project(PROJECT* project);
    TracedLock& own_lock() { return own_lock_; }
    SCENE_OWNER& owner() const { return owner_; }
    // The X windows of the two scroll bars (0 before init_gl).
    unsigned long scrollbar_window(bool horizontal) const;

    // ---- Window thread: the scroll model.
    void set_scroll_ranges(double hmin, double hmax, double hpage, double vmin, double vmax, double vpage);
    void set_scroll_pos(double x, double y);
    const ScrollModel& scroll() const { return scroll_; }
    bool scrollbars_visible() const { return scrollbars_visible_; }

    // Windows alive in the process (leak checks).
    static int live_count();

protected:
    // ---- Window thread helpers for the handlers.
    void focus();
    void capture_mouse();
    void release_mouse();
    bool is_key_down(unsigned long keysym) const;
    // Whether a mouse button (1 left, 2 middle, 3 right) was down when the pointer or button
    // event being handled happened.
    bool is_button_down(int button) const;
    // Whether a Control key was down when the key being handled was pressed.
    bool control_held() const;
    bool shift_held() const;
    // The cursor shown over the window (an X cursor id; 0 = the parent's).
    void define_cursor(unsigned long cursor);
    unsigned long defined_cursor() const { return cursor_; }
    int client_width() const { return rect_.width(); }
    int client_height() const { return rect_.height(); }
    // X server time of the message being handled, milliseconds.
    unsigned long message_time() const { return message_time_; }

    int mouse_[2] = {0, 0};       // last pointer position, client coordinates
    int mouse_prev_[2] = {0, 0};  // the one before
    int ticks_ = 0;               // animation timer ticks

private:
    // The X side (connection, window, scroll bars, context) and the message loop; window.cpp.
    struct Native;
    friend struct Native;

    void run();  // the window thread's body
    void mark_window_gone();
    // Wake-ups: the traced locks' release observer, and request_check() for every window drawn
    // under `lock` but `except`.
    static void lock_released(const TracedLock* lock);
    static void wake_windows_under(const TracedLock* lock, const WINDOW* except);
    void apply_scrollbar_request();
    void open_log();

    SCENE_OWNER& owner_;
    std::unique_ptr<Native> native_;
    MessageQueue queue_;
    TracedLock own_lock_;  // used while the window shows no project
    std::atomic<PROJECT*> project_{nullptr};

    // Scroll bars: model and visibility on the window thread, visibility request from the host.
    ScrollModel scroll_;
    bool scrollbars_visible_ = false;
    std::atomic<bool> scrollbars_requested_{false};

    // The lock the window draws under (its project's, or its own), for the wake-ups on its release.
    std::atomic<const TracedLock*> drawn_under_{&own_lock_};
    std::atomic<bool> check_requested_{false};  // a wake-up for request_check() is on its way

    std::atomic<bool> output_enabled_{true};
    std::atomic<bool> closing_{false};
    std::atomic<bool> started_{false};
    std::mutex gone_mutex_;
    std::condition_variable gone_changed_;
    bool window_gone_ = false;  // under gone_mutex_
    std::atomic<unsigned long> x_window_{0};
    unsigned long parent_ = 0;
    WindowRect rect_;
    std::atomic<bool> initialized_{false};
    std::atomic<bool> timer_enabled_{false};
    std::optional<unsigned long> last_rbutton_up_;  // X server time of the last right release
    unsigned long message_time_ = 0;
    unsigned message_state_ = 0;  // X button and modifier masks of the event being handled
    unsigned long cursor_ = 0;
};

// Holds the lock a window works under: its project's lock, or its own while it shows no project.
// Re-checks after acquiring, so a project change in between is never missed.
class WindowLockScope {
public:
    WindowLockScope(WINDOW& window, const char* file, int line);
    ~WindowLockScope() { lock_->release(); }
    WindowLockScope(const WindowLockScope&) = delete;
    WindowLockScope& operator=(const WindowLockScope&) = delete;
    TracedLock* lock() const { return lock_; }

private:
    TracedLock* lock_ = nullptr;
};

}  // namespace tess
