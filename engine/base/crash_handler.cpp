// Fatal-signal report for the engine log. Runs inside a signal handler, so it writes straight to
// the log's file descriptor without locks or allocation.
#include "base/crash_handler.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/traced_lock.h"

namespace tess {

namespace {

// g_previous is indexed in parallel with this array.
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The dispositions in force before install, one per signal; restored by uninstall and before each
// re-raise.
struct sigaction g_previous[kFatalSignals.size()];
bool g_installed = false;

// Loops because write may accept fewer bytes than asked; an error or a zero-byte write drops the
// rest.
void write_all(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void write_line(int fd, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void write_line(int fd, const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    // vsnprintf returns the full length it wanted, so output is clamped to 1023 bytes: a
    // 1500-character line loses its tail, and a negative result writes nothing.
    const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n > 0) write_all(fd, buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
}

void write_backtrace(int fd) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    for (int i = 0; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) && info.dli_fname) {
            const char* function = info.dli_sname ? info.dli_sname : "?";
            // The offset is from the symbol's start, or from the library's load base when dladdr
            // finds no symbol.
            const auto base = reinterpret_cast<const char*>(info.dli_saddr ? info.dli_saddr : info.dli_fbase);
            write_line(fd, "[tid %08X]    %s!%s+0x%zx\n", current_thread_id(), info.dli_fname, function,
                       static_cast<size_t>(static_cast<const char*>(frames[i]) - base));
        } else {
            write_line(fd, "[tid %08X]    %p\n", current_thread_id(), frames[i]);
        }
    }
}

size_t index_of(int signal_number) {
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signal_number) return i;
    // The handler is registered only for the listed signals, so on_fatal_signal always finds its
    // signal in the array.
    return 0;
}

void on_fatal_signal(int signal_number, siginfo_t* info, void*) {
    const int fd = log_file_descriptor();
    // Without an open log the report is skipped, but the signal is still handed on.
    if (fd >= 0) {
        // The ExpCode field carries the signal number, ExpFlags the si_code and ExpAddress the
        // faulting address.
        write_line(fd,
                   "[tid %08X] *** Unhandled Exception!\n   ExpCode: 0x%8.8X\n   ExpFlags: %d\n"
                   "   ExpAddress: 0x%08lX\n",
                   current_thread_id(), static_cast<unsigned>(signal_number), info ? info->si_code : 0,
                   reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr));
        write_backtrace(fd);
    }
    // Hand the signal on: the previous handler, or the default action (core dump, termination).
    sigaction(signal_number, &g_previous[index_of(signal_number)], nullptr);
    // The signal stays blocked while this handler runs, so the raised one arrives after it
    // returns, under the disposition just restored.
    raise(signal_number);
}

}  // namespace

void install_crash_handler() {
    // A second install is ignored, so g_previous keeps the earlier dispositions rather than this
    // handler.
    if (g_installed) return;
    // backtrace() loads libgcc on first use; do it now rather than inside the handler.
    void* warm_up[1];
    backtrace(warm_up, 1);
    struct sigaction action{};
    action.sa_sigaction = on_fatal_signal;
    // SA_SIGINFO selects the three-argument handler that receives siginfo.
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &g_previous[i]);
    g_installed = true;
}

void uninstall_crash_handler() {
    // Restores exactly what install saved; does nothing when not installed.
    if (!g_installed) return;
    for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

}  // namespace tess
