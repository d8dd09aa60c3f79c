// X11 requests on Qt's xcb connection.
#include "platform/Xcb.h"

#include <QGuiApplication>
#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Xcb {

namespace {
constexpr std::uint16_t kHandGlyph = 60;  // "hand2" in the cursor font
}

DisplayCheck::DisplayCheck() {
    const char* display = std::getenv("DISPLAY");
    // With DISPLAY unset or empty, no connection is tried and connection_ stays null.
    if (!display || !*display) {
        reason_ = QCoreApplication::translate("Xcb", "переменная DISPLAY не задана");
        return;
    }
    // xcb_connect returns a connection object even when it fails; the destructor still disconnects
    // it, as xcb requires.
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
        reason_ = QCoreApplication::translate("Xcb", "X-сервер %1 недоступен").arg(QString::fromLocal8Bit(display));
    }
}

DisplayCheck::~DisplayCheck() {
    if (connection_) xcb_disconnect(connection_);
}

xcb_connection_t* connection() {
    // Null before the QGuiApplication exists, and when Qt runs on a platform other than xcb.
    if (!qGuiApp) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void sync() {
    xcb_connection_t* c = connection();
    if (!c) return;
    // A request that has a reply is a round trip. Replies come in request order, so when this one
    // arrives every earlier request has been handled. The reply itself is only freed.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void flush() {
    if (xcb_connection_t* c = connection()) xcb_flush(c);
}

std::uint32_t internAtom(const char* name) {
    xcb_connection_t* c = connection();
    if (!c) return XCB_ATOM_NONE;
    // only_if_exists is 0, so the server creates the atom when it is missing; a failed request
    // gives no reply and XCB_ATOM_NONE.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                         &std::free);
    return reply ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

std::uint32_t createHandCursor() {
    xcb_connection_t* c = connection();
    if (!c) return 0;
    const xcb_font_t font = xcb_generate_id(c);
    xcb_open_font(c, font, 6, "cursor");
    const xcb_cursor_t cursor = xcb_generate_id(c);
    // The mask is the glyph after the shape, as the cursor font lays them out, and the cursor is
    // black on white. The font can be closed once the cursor exists.
    xcb_create_glyph_cursor(c, cursor, font, font, kHandGlyph, kHandGlyph + 1, 0, 0, 0, 0xffff, 0xffff, 0xffff);
    xcb_close_font(c, font);
    // Synced so the cursor exists on the server before its id reaches another connection.
    sync();
    return cursor;
}

void freeCursor(std::uint32_t cursor) {
    xcb_connection_t* c = connection();
    if (!c || cursor == 0) return;
    xcb_free_cursor(c, cursor);
    xcb_flush(c);
}

void focusWindow(std::uint32_t window) {
    xcb_connection_t* c = connection();
    if (!c) return;
    // If the window becomes unviewable, the focus reverts to its parent.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void ungrabPointer() {
    xcb_connection_t* c = connection();
    if (!c) return;
    // Flushed so the request reaches the server now rather than waiting in the connection's
    // buffer.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
}

}  // namespace Xcb
