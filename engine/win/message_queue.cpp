// Private messages of window threads.
#include "win/message_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace tess {

MessageQueue::MessageQueue() : wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

MessageQueue::~MessageQueue() {
    if (wake_fd_ >= 0) close(wake_fd_);
}

void MessageQueue::post(uint32_t message, uintptr_t param) {
    {
        std::lock_guard guard(mutex_);
        messages_.push_back({message, param});
    }
    const uint64_t one = 1;
    if (wake_fd_ >= 0 && write(wake_fd_, &one, sizeof one) < 0) {
        // The counter is saturated only when the thread has not read it for ages; it is awake anyway.
    }
}

std::optional<PrivateMessage> MessageQueue::pop() {
    std::lock_guard guard(mutex_);
    if (messages_.empty()) return std::nullopt;
    const PrivateMessage message = messages_.front();
    messages_.pop_front();
    return message;
}

void MessageQueue::drain_wake() {
    uint64_t count = 0;
    if (wake_fd_ >= 0 && read(wake_fd_, &count, sizeof count) < 0) {
        // EAGAIN: nothing was pending.
    }
}

}  // namespace tess
