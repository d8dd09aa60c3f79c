// The private message queue of a window thread: messages posted from any thread, and an eventfd
// that wakes the thread's poll() whenever one arrives.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace tess {

struct PrivateMessage {
    uint32_t message = 0;
    uintptr_t param = 0;
};

class MessageQueue {
public:
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    bool ok() const { return wake_fd_ >= 0; }
    // Never blocks and never waits for the receiving thread.
    void post(uint32_t message, uintptr_t param = 0);
    std::optional<PrivateMessage> pop();
    // The descriptor to poll for POLLIN, and the reset after it was reported readable.
    int wake_fd() const { return wake_fd_; }
    void drain_wake();

private:
    std::mutex mutex_;
    std::deque<PrivateMessage> messages_;
    int wake_fd_ = -1;
};

}  // namespace tess
