// The traced lock: a recursive lock that remembers its owner thread and the source places
// (file, line) that hold it, for diagnosing dead-locks. Nothing reads the trace back to decide
// anything.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace tess {

// Source names under which the entry points record their acquisitions.
inline constexpr const char* kSourceApi = "..\\core\\api.cpp";
inline constexpr const char* kSourceProject = "..\\core\\project.cpp";
inline constexpr const char* kSourceWorkspace = "..\\core\\workspace.cpp";
inline constexpr const char* kSourceWindow = "..\\win\\window.cpp";
inline constexpr const char* kSourceSceneview = "..\\win\\sceneview.cpp";

class TracedLock {
public:
    using Place = std::pair<const char*, int>;

    TracedLock();
    ~TracedLock();
    TracedLock(const TracedLock&) = delete;
    TracedLock& operator=(const TracedLock&) = delete;

    void acquire(const char* file, int line);
    void release();

    // Called on a thread right after its outermost release of any traced lock, with that lock
    // (which it must not touch: it may be gone already). The window subsystem sets it to wake the
    // windows drawn under the lock. Null: none.
    using ReleaseObserver = void (*)(const TracedLock* released);
    static void set_release_observer(ReleaseObserver observer);

    // Diagnostic views; only meaningful to the owning thread.
    uint32_t owner() const { return owner_.load(); }
    std::vector<Place> places() const;

private:
    std::recursive_mutex mutex_;
    std::atomic<uint32_t> owner_{0};
    std::vector<Place> places_;
};

// The thread currently holding `lock` according to the process-wide registry, 0 when free.
uint32_t registered_holder(const TracedLock* lock);

// Holds a traced lock for a scope.
class LockScope {
public:
    LockScope(TracedLock& lock, const char* file, int line) : lock_(lock) { lock_.acquire(file, line); }
    ~LockScope() { lock_.release(); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    TracedLock& lock_;
};

// The kernel's id of the calling thread; it is what the log prints.
uint32_t current_thread_id();

}  // namespace tess
