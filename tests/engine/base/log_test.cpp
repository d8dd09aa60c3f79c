// The engine log: prefix per message, silence while closed, cut of overlong messages, and the
// report of a fatal signal.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "base/crash_handler.h"
#include "base/log.h"
#include "base/text.h"
#include "base/traced_lock.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

// Messages logged while no file is open are dropped; a message of several lines gets one "[tid
// %08X] " prefix, at its start only.
TEST(Log, OnePrefixPerMessageOnlyWhileOpen) {
    close_log_file();
    log("lost %d\n", 1);
    TempDir dir;
    ASSERT_TRUE(open_log_file(dir.file("a.log")));
    log("kept %d\nsecond line\n", 2);
    close_log_file();
    log("lost again\n");
    EXPECT_EQ(read_file(dir.file("a.log")), format("[tid %08X] kept 2\nsecond line\n", current_thread_id()));
}

TEST(Log, OverlongMessagesAreCutAtACharacterBoundary) {
    TempDir dir;
    ASSERT_TRUE(open_log_file(dir.file("a.log")));
    std::string message = "x";
    while (message.size() < kLogMessageLimit + 100) message += "ж";  // two bytes each, offset by one
    log_text(message);
    close_log_file();
    // This drops the 15-byte prefix, so the limit is checked against the message text alone;
    // backing off one byte to a boundary gives the limit - 1 lower bound.
    const std::string written = read_file(dir.file("a.log")).substr(15);
    EXPECT_LE(written.size(), kLogMessageLimit);
    EXPECT_GE(written.size(), kLogMessageLimit - 1);
    EXPECT_TRUE(is_valid_utf8(written));
}

TEST(Log, ConcurrentWritersLoseNothing) {
    TempDir dir;
    ASSERT_TRUE(open_log_file(dir.file("a.log")));
    auto writer = [] {
        for (int i = 0; i < 500; ++i) log("line %d\n", i);
    };
    std::thread a(writer), b(writer);
    a.join();
    b.join();
    close_log_file();
    const std::string text = read_file(dir.file("a.log"));
    // Two threads of 500 messages each give 1000 prefixes, and each thread's last line appears
    // once.
    EXPECT_EQ(count_occurrences(text, "[tid "), 1000);
    EXPECT_EQ(count_occurrences(text, "line 499\n"), 2);
}

TEST(LogDeathTest, FatalSignalIsReportedThenTheDefaultActionFollows) {
    TempDir dir;
    const std::string path = dir.file("crash.log");
    // EXPECT_EXIT runs the block in a child process that the handler's report must outlive; the
    // parent reads the file only once the child has died of SIGSEGV, whose number 11 shows as
    // ExpCode.
    EXPECT_EXIT(
        {
            open_log_file(path);
            install_crash_handler();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string text = read_file(path);
    EXPECT_NE(text.find("*** Unhandled Exception!\n   ExpCode: 0x0000000B\n   ExpFlags: "), std::string::npos)
        << text;
    EXPECT_NE(text.find("   ExpAddress: 0x"), std::string::npos);
    // At least one symbolised frame of the backtrace.
    bool symbolised_frame = false;
    // Backtrace frames are taken to be the lines holding "]" and four spaces; a frame counts as
    // symbolised when it has both "!" and "+0x".
    for (size_t at = text.find("]    "); at != std::string::npos; at = text.find("]    ", at + 1)) {
        const std::string line = text.substr(at, text.find('\n', at) - at);
        if (line.find('!') != std::string::npos && line.find("+0x") != std::string::npos) symbolised_frame = true;
    }
    EXPECT_TRUE(symbolised_frame) << text;
}

}  // namespace
}  // namespace tess::test
