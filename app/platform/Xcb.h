// The few X11 requests the application makes itself, on Qt's own xcb connection. xcb only: Xlib's
// macros clash with Qt's names.
#pragma once

#include <QString>

#include <cstdint>

struct xcb_connection_t;

namespace Xcb {

// A connection that shows whether an X server can be reached before any Qt object exists. Keep it
// until Qt has connected: a virtual server that loses its last client resets and refuses
// connections for a moment.
class DisplayCheck final {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool connected() const { return reason_.isEmpty(); }
    // Why there is no display (Russian); empty when connected.
    const QString& reason() const { return reason_; }

private:
    xcb_connection_t* connection_ = nullptr;
    QString reason_;
};

// Qt's connection; null when the application does not run on xcb.
xcb_connection_t* connection();

// Waits until the server has handled every request sent so far, so that another client (the
// engine's scene threads) sees the windows and sizes Qt has set.
void sync();
void flush();

std::uint32_t internAtom(const char* name);

// The hand-point cursor of the X cursor font; 0 without a connection. freeCursor releases it.
std::uint32_t createHandCursor();
void freeCursor(std::uint32_t cursor);

// Gives the X input focus to window (one of ours), taking it from a scene window.
void focusWindow(std::uint32_t window);

// Releases the pointer grab the server gives us while a mouse button is down in one of our
// widgets, so that a scene may grab the pointer for a drag.
void ungrabPointer();

}  // namespace Xcb
