// Sends the engine's notifications to a host window as X11 client messages of type
// TESSARINE_NOTIFY: data.l[0] = message number, data.l[1] = event code, data.l[2] = 0.
// Asynchronous: nothing waits for the host.
#pragma once

#include <cstdint>

namespace tess {

void send_host_notification(unsigned long window, uint32_t message, int code);
// Closes the connection used for sending; the next notification opens it again.
void close_host_notifier();

}  // namespace tess
