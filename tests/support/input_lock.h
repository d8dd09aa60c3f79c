// Serialises the tests that synthesise pointer or key input, or move the focus, on the shared X
// server, which tests of other processes may use at the same time. Header-only: the black-box
// tests, which link nothing of the engine, use it too.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tess::test {

class InputLock {
public:
    InputLock() : fd_(open("/tmp/morvane-test-x-input.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~InputLock() {
        if (fd_ >= 0) close(fd_);  // closing the descriptor releases the lock
    }
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

private:
    int fd_;
};

}  // namespace tess::test
