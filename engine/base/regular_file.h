// Opening files the user names for reading, without hanging on a FIFO or a device. Header-only,
// so that the build tools sharing the model-library reader need no engine library.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace tess {

// A file descriptor, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Hands the descriptor over (to fdopen, say); this object no longer closes it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// The file at `path` opened for reading when it is a regular file; an invalid descriptor for
// anything else. Opening never blocks: a FIFO without a writer or a device would otherwise hold
// the caller for ever, or hand it endless data. `size` receives the file's size.
inline FileDescriptor open_regular_file(const std::string& path, off_t* size = nullptr) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file) return file;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileDescriptor();
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return FileDescriptor();
    if (size) *size = info.st_size;
    return file;
}

}  // namespace tess
