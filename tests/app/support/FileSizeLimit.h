// Runs work under a file-size limit, as on a full disk: past the limit every write of the process
// fails with EFBIG (SIGXFSZ, which would end the process, is ignored meanwhile). Both the limit and
// the signal's handling are restored afterwards. Nothing else may be written while it runs, so
// the work asserts nothing itself.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <utility>

template <typename Work>
bool withFileSizeLimit(rlim_t bytes, Work&& work) {
    rlimit before{};
    if (getrlimit(RLIMIT_FSIZE, &before) != 0) return false;
    rlimit limited = before;
    limited.rlim_cur = bytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const bool lowered = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    if (lowered) std::forward<Work>(work)();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    return lowered;
}
