// The traced lock: recursion, owner and trace bookkeeping, and the holder registry under
// concurrent use.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/traced_lock.h"

namespace tess::test {
namespace {

TEST(TracedLock, RecordsNestedPlacesAndClearsOnFullRelease) {
    TracedLock lock;
    // Owner 0 means no thread holds the lock, and a fresh lock has no registry entry.
    EXPECT_EQ(lock.owner(), 0u);
    EXPECT_EQ(registered_holder(&lock), 0u);
    // The same thread acquires twice. The lock is recursive, and each acquire appends its source
    // and line to places() in order.
    lock.acquire(kSourceApi, 10);
    lock.acquire(kSourceProject, 20);
    EXPECT_EQ(lock.owner(), current_thread_id());
    EXPECT_EQ(registered_holder(&lock), current_thread_id());
    ASSERT_EQ(lock.places().size(), 2u);
    EXPECT_STREQ(lock.places()[1].first, "..\\core\\project.cpp");
    EXPECT_EQ(lock.places()[1].second, 20);

    lock.release();
    // One release of two leaves the thread still owning the lock and still registered.
    EXPECT_EQ(lock.owner(), current_thread_id());
    EXPECT_EQ(registered_holder(&lock), current_thread_id());
    // Only the final release clears the owner, the registry entry and the trace together.
    lock.release();
    EXPECT_EQ(lock.owner(), 0u);
    EXPECT_EQ(registered_holder(&lock), 0u);
    EXPECT_TRUE(lock.places().empty());
}

TEST(TracedLock, ExcludesOtherThreadsAndHandsOver) {
    TracedLock lock;
    std::atomic<bool> trying{false}, released{false}, other_holds{false}, got_in_before_release{false};
    lock.acquire(kSourceApi, 1);
    std::thread other([&] {
        trying = true;
        // LockScope acquires here and releases when the lambda returns.
        LockScope scope(lock, kSourceWindow, 2);
        got_in_before_release = !released.load();
        other_holds = true;
        EXPECT_EQ(lock.owner(), current_thread_id());
        // Only this owner's single entry remains, so the trace from the acquire on the main thread
        // was cleared by its release.
        ASSERT_EQ(lock.places().size(), 1u);  // the previous owner's trace is gone
        EXPECT_STREQ(lock.places()[0].first, kSourceWindow);
    });
    // However long the other thread takes to reach the lock, it gets in only after the release.
    while (!trying.load()) std::this_thread::yield();
    // The yield gives the other thread a chance to block on the lock; the check can only show it
    // has not got in yet.
    std::this_thread::yield();
    EXPECT_FALSE(other_holds.load());
    EXPECT_EQ(registered_holder(&lock), current_thread_id());
    // The flag is set before the release, so an entry that sees it still false must have happened
    // while the lock was held.
    released = true;
    lock.release();
    other.join();
    EXPECT_FALSE(got_in_before_release.load()) << "the other thread got in while the lock was held";
    EXPECT_TRUE(other_holds.load());
    EXPECT_EQ(registered_holder(&lock), 0u);
}

TEST(TracedLock, RegistryStaysConsistentWithManyLocksOnManyThreads) {
    constexpr int kThreads = 4, kLocks = 8, kRounds = 2000;
    std::vector<std::unique_ptr<TracedLock>> locks;
    for (int i = 0; i < kLocks; ++i) locks.push_back(std::make_unique<TracedLock>());
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                // Rounds are unsynchronised, so threads at different offsets often reach the same
                // lock and contend for it.
                TracedLock& lock = *locks[(t + r) % kLocks];
                LockScope outer(lock, kSourceApi, r);
                // The inner scope re-enters the same lock, so the registry is checked at nesting
                // depth two.
                LockScope inner(lock, kSourceSceneview, r);
                // Mismatches are counted atomically and checked only after every thread has
                // joined.
                if (registered_holder(&lock) != current_thread_id()) ++mismatches;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    // Every scope has ended, so no lock may keep a registry entry.
    for (auto& lock : locks) EXPECT_EQ(registered_holder(lock.get()), 0u);
}

}  // namespace
}  // namespace tess::test
