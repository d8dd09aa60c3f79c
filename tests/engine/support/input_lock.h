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
    // Opened for reading only, and created only when missing: flock needs no write access, so a
    // lock file another user left (a run as root before) serialises this user's tests as well.
    InputLock() : fd_(open_lock_file()) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~InputLock() {
        if (fd_ >= 0) close(fd_);  // closing the descriptor releases the lock
    }
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

private:
    static int open_lock_file() {
        constexpr const char* kPath = "/tmp/morvane-test-x-input.lock";
        const int existing = open(kPath, O_RDONLY | O_CLOEXEC);
        return existing >= 0 ? existing : open(kPath, O_CREAT | O_RDONLY | O_CLOEXEC, 0666);
    }

    int fd_;
};

}  // namespace tess::test
