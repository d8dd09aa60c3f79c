// Host notifications over X11.
#include "win/host_notifier.h"

#include <X11/Xlib.h>

#include <mutex>

#include "base/static_storage.h"
#include "win/x_display.h"

namespace tess {

namespace {

// The mutex covers the lazy opening, the sending and the closing of the connection.
struct Notifier {
    std::mutex mutex;
    Display* display = nullptr;
    Atom type = None;
};

// Never destroyed: the shutdown closes its connection, also when it runs from an exit handler.
Notifier& notifier() { return never_destroyed<Notifier>(); }

}  // namespace

// The connection is opened and the atom interned on first use. If opening fails, the notification
// is dropped and the next call tries again. XFlush sends the event without waiting for the host.
void send_host_notification(unsigned long window, uint32_t message, int code) {
    Notifier& n = notifier();
    std::lock_guard guard(n.mutex);
    if (!n.display) {
        n.display = open_engine_display();
        if (!n.display) return;
        n.type = XInternAtom(n.display, "TESSARINE_NOTIFY", False);
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = n.type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(message);
    event.xclient.data.l[1] = code;
    event.xclient.data.l[2] = 0;
    XSendEvent(n.display, window, False, NoEventMask, &event);
    XFlush(n.display);
}

// After closing, the handle is null, so the next notification opens a new connection and interns
// the atom again.
void close_host_notifier() {
    Notifier& n = notifier();
    std::lock_guard guard(n.mutex);
    close_engine_display(n.display);
    n.display = nullptr;
}

}  // namespace tess
