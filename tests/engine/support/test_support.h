// Shared helpers of the engine tests: temporary folders, file reading, and a fixture that starts
// the engine with its log written to a file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/support/gl_context.h"

namespace tess::test {

// A fresh directory under the temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }  // with a trailing '/'
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
int count_occurrences(const std::string& text, const std::string& part);
// Runs `body` while writes beyond `limit` bytes fail (EFBIG) for every file of the process; false
// when the limit could not be set (body not run).
bool with_file_size_limit(size_t limit, const std::function<void()>& body);
// Runs `body` in a forked child that is killed after `seconds`; true when it returned in time.
// For calls that could block for ever: run them here first, then in the test itself.
bool finishes_in_time(const std::function<void()>& body, unsigned seconds = 30);
// A new FIFO at `path` (nothing ever writes to it); false when it cannot be made.
bool make_fifo(const std::string& path);

// Initialises the workspace for each test and writes the engine log into a temporary file.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string log_text() const { return read_file(log_path_); }

    TempDir dir_;
    std::string log_path_;
};

// EngineTest with a test OpenGL context of its own current on the test thread (its window is the
// one the test draws into and reads back).
class GlEngineTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<GlContext> gl_;
};

}  // namespace tess::test
