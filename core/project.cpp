// The project object.
#include "core/project.h"

#include "core/log.h"
#include "win/host_notifier.h"

namespace tess {

PROJECT::PROJECT(WORKSPACE& owner) : workspace(owner) {}

PROJECT::~PROJECT() = default;

// Returns at once when notify_window is 0 (no host window) or notify_suppressed is nonzero.
// Otherwise it logs the thread, the message, the window and the code, then sends the notification
// without taking the project lock.
void PROJECT::notify(int code) {
    if (!notify_window || notify_suppressed) return;
    log("TID %08X: Отправляем нотификационное сообщение %08X окну %08X c кодом события %d\n",
        current_thread_id(), notify_message, static_cast<uint32_t>(notify_window), code);
    send_host_notification(notify_window, notify_message, code);
}

void PROJECT::set_notification_target(unsigned long window, uint32_t message) {
    // Target and message are both written under the project lock, so one call replaces the pair
    // together.
    LockScope guard(lock, kSourceProject, __LINE__);
    notify_window = window;
    notify_message = message;
    log("Для окна %08X выбрано нотификационное сообщение %08X\n", static_cast<uint32_t>(window), message);
}

}  // namespace tess
