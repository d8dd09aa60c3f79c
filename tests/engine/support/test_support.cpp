// Shared helpers of the engine tests.
#include "engine/support/test_support.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/workspace.h"
#include "base/log.h"

namespace tess::test {

// mkdtemp swaps the six X's for a unique suffix and creates the folder itself. It writes into the
// string, so the pattern is held in a writable std::string.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // The trailing '/' lets file(name) build a path by plain concatenation.
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when a file cannot be removed;
    // leftovers are simply left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

int count_occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    // Each search resumes after the whole match, so overlaps are not counted: "aa" occurs once in
    // "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

void EngineTest::SetUp() {
    log_path_ = dir_.file("engine.log");
    ASSERT_TRUE(open_log_file(log_path_));
    ASSERT_EQ(initialize(), 0);
    ASSERT_NE(workspace(), nullptr);
}

void EngineTest::TearDown() {
    shutdown();
    close_log_file();
}

void GlEngineTest::SetUp() {
    EngineTest::SetUp();
    // SetUp builds the engine first, then the GL context. TearDown releases them in the reverse
    // order.
    gl_ = std::make_unique<GlContext>();
    ASSERT_TRUE(gl_->ok()) << "needs an X server with GLX";
}

void GlEngineTest::TearDown() {
    gl_.reset();
    EngineTest::TearDown();
}

bool finishes_in_time(const std::function<void()>& body, unsigned seconds) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // When the alarm fires the child dies of SIGALRM, so WIFEXITED is false and the parent
        // returns false.
        alarm(seconds);  // its default action ends the child
        body();
        // _exit skips atexit handlers and stdio flushing in the child, which holds a copy of the
        // parent's state.
        _exit(0);
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other error counts as not finished.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool make_fifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

bool with_file_size_limit(size_t limit, const std::function<void()>& body) {
    rlimit old_limit{};
    if (getrlimit(RLIMIT_FSIZE, &old_limit) != 0) return false;
    rlimit small = old_limit;
    // The soft limit may not exceed the hard limit, so it is clamped to rlim_max.
    small.rlim_cur = std::min<rlim_t>(limit, old_limit.rlim_max);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the test
    // process.
    const sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        signal(SIGXFSZ, old_handler);
        return false;
    }
    body();
    // The old limit goes back before the old handler, so no write past the small limit can raise
    // SIGXFSZ with the handler restored.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    return true;
}

}  // namespace tess::test
