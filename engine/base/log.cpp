// The engine log.
#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <new>

#include "base/text.h"
#include "base/traced_lock.h"

namespace tess {

namespace {

struct LogState {
    std::mutex lock;  // serialises writes; the prefix and the message are two separate writes
    FILE* file = nullptr;
};

// Built in static storage and never destroyed: usable from other static destructors, and nothing
// is left on the heap when the engine is unloaded.
LogState& state() {
    alignas(LogState) static unsigned char storage[sizeof(LogState)];
    static LogState* instance = new (storage) LogState;
    return *instance;
}

void truncate_at_character(std::string& message) {
    if (message.size() <= kLogMessageLimit) return;
    size_t cut = kLogMessageLimit;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    message.resize(cut);
}

}  // namespace

void log_text(const std::string& text) {
    LogState& s = state();
    {
        std::lock_guard guard(s.lock);
        if (!s.file) return;
        std::fprintf(s.file, "[tid %08X] ", current_thread_id());
        std::fflush(s.file);
    }
    std::string message = text;
    truncate_at_character(message);
    std::lock_guard guard(s.lock);
    if (!s.file) return;
    std::fwrite(message.data(), 1, message.size(), s.file);
    std::fflush(s.file);
}

void log(const char* fmt, ...) {
    if (!log_is_open()) return;
    va_list args;
    va_start(args, fmt);
    std::string message = format_va(fmt, args);
    va_end(args);
    log_text(message);
}

bool open_log_file(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return false;
    LogState& s = state();
    std::lock_guard guard(s.lock);
    if (s.file) std::fclose(s.file);
    s.file = file;
    return true;
}

void close_log_file() {
    LogState& s = state();
    std::lock_guard guard(s.lock);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

bool log_is_open() {
    LogState& s = state();
    std::lock_guard guard(s.lock);
    return s.file != nullptr;
}

int log_file_descriptor() {
    FILE* file = state().file;  // read without the lock: the crash handler must not block
    return file ? fileno(file) : -1;
}

}  // namespace tess
