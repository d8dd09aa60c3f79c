// Host notifications arrive at a real X window as client messages, and are logged; no target or a
// suppressed project sends nothing.
#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>
#include <poll.h>

#include <optional>

#include "api/workspace.h"
#include "base/text.h"
#include "base/traced_lock.h"
#include "document/project.h"
#include "engine/support/host_window.h"
#include "engine/support/test_support.h"

#include "tessarine.h"
#include "win/x_display.h"

namespace tess::test {
namespace {

// The next notification (message number, code), waiting at most timeout_ms.
std::optional<std::pair<long, long>> next_notification(HostWindow& host, int timeout_ms) {
    // Waiting polls the display's connection in steps of 10 ms, so a message is taken soon after
    // the X server sends it; a timeout of 2000 ms gives at most 201 checks.
    const int fd = ConnectionNumber(host.display());
    for (int waited = 0; waited <= timeout_ms; waited += 10) {
        // Only 32-bit client messages count, as (message number, code) from the first two longs; a
        // message of another format is taken and dropped, and the wait goes on.
        if (const auto message = host.take_notification(); message && message->format == 32) {
            // The third long of every notification is expected to be zero.
            EXPECT_EQ(message->data.l[2], 0);
            return std::make_pair(message->data.l[0], message->data.l[1]);
        }
        pollfd p{fd, POLLIN, 0};
        // The result of poll is not checked: it only paces the loop between checks.
        poll(&p, 1, 10);
    }
    return std::nullopt;
}

using NotificationTest = EngineTest;

// Three codes are sent before any is read, so the test also checks that they arrive in the order
// sent.
TEST_F(NotificationTest, ReachTheTargetWindowWithCodeAndAreLogged) {
    HostWindow host;
    ASSERT_TRUE(host.ok()) << "needs an X server";
    PROJECT* project = workspace()->create_project();
    // 1081 is the message number the window receives; the target has to be set before notify, or
    // nothing is sent.
    project->set_notification_target(host.id(), 1081);
    for (int code : {0, 1, 6}) project->notify(code);
    for (long code : {0L, 1L, 6L}) {
        const auto message = next_notification(host, 2000);
        ASSERT_TRUE(message.has_value()) << "code " << code;
        EXPECT_EQ(message->first, 1081);
        EXPECT_EQ(message->second, code);
    }
    // Both log lines print the window, the message number and, for the send, the thread id as
    // eight uppercase hex digits.
    const std::string log = log_text();
    EXPECT_NE(log.find(format("Для окна %08X выбрано нотификационное сообщение %08X\n",
                              static_cast<unsigned>(host.id()), 1081u)),
              std::string::npos);
    EXPECT_NE(log.find(format("TID %08X: Отправляем нотификационное сообщение %08X окну %08X c кодом события 6\n",
                              current_thread_id(), 1081u, static_cast<unsigned>(host.id()))),
              std::string::npos);
}

TEST_F(NotificationTest, NothingWithoutTargetOrWhileSuppressed) {
    HostWindow host;
    ASSERT_TRUE(host.ok()) << "needs an X server";
    PROJECT* project = workspace()->create_project();
    // With no target set, notify sends nothing and logs no send line.
    project->notify(TESS_EVENT_SNAPSHOT_RECORDED);
    EXPECT_EQ(count_occurrences(log_text(), "Отправляем"), 0);

    project->set_notification_target(host.id(), 1081);
    // Suppression is set on the field directly; a target is set, so only the suppression can keep
    // the message from being sent.
    project->notify_suppressed = 1;
    project->notify(TESS_EVENT_SNAPSHOT_RECORDED);
    // A short 200 ms wait is enough here, since no message is expected.
    EXPECT_FALSE(next_notification(host, 200).has_value());
    EXPECT_EQ(count_occurrences(log_text(), "Отправляем"), 0);
}

TEST_F(NotificationTest, ADestroyedTargetWindowIsNotFatal) {
    PROJECT* project = workspace()->create_project();
    {
        HostWindow gone;
        ASSERT_TRUE(gone.ok()) << "needs an X server";
        // The window is destroyed when this block ends, so the target id names no window when
        // notify runs.
        project->set_notification_target(gone.id(), 1081);
    }
    project->notify(TESS_EVENT_SNAPSHOT_RECORDED);  // BadWindow arrives on the engine's own connection: logged, not fatal
    HostWindow host;
    // A new target with another message number shows the project still sends after the failed
    // send.
    project->set_notification_target(host.id(), 1082);
    project->notify(TESS_EVENT_NEW_ELEMENT_DROPPED);
    const auto message = next_notification(host, 2000);
    ASSERT_TRUE(message.has_value());
    // 1082 rather than 1081 shows this is the message sent to the new target.
    EXPECT_EQ(message->first, 1082);
}

}  // namespace
}  // namespace tess::test
