// Test paths from the environment ctest sets, with defaults for a run from the build tree.
#include "app/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/Xcb.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>

namespace TestEnvironment {

QString runDir() {
    // An empty variable counts as unset and falls back to the build-tree default.
    const QString fromEnvironment = qEnvironmentVariable("MORVANE_RUN_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    // With no variable set this is "../run" beside the test program.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../run"));
}

QString fakeEngineDir(const QString& name) {
    // Built beside the test program.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void sendNotification(unsigned long window, int code) {
    xcb_connection_t* c = Xcb::connection();
    xcb_client_message_event_t event;
    // Zeroed so the unused data words and padding go out as zeros.
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the payload five 32-bit words; the first carries 1081 and the second the
    // code.
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = Xcb::internAtom("TESSARINE_NOTIFY");
    event.data.data32[0] = 1081;
    event.data.data32[1] = static_cast<std::uint32_t>(code);
    // With no event mask X delivers the event to the client that created the window.
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // Flushed so the event leaves the buffer now rather than at the next request.
    xcb_flush(c);
}

}  // namespace TestEnvironment
