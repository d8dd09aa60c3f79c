// The traced lock and its process-wide registry of holders.
#include "base/traced_lock.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <unordered_map>

namespace tess {

namespace {

// Set when the registry is destroyed (at exit or when the engine is unloaded); constant-initialised,
// so it can be read by any later static destructor.
bool registry_destroyed = false;

std::atomic<TracedLock::ReleaseObserver> release_observer{nullptr};

// Lock → holding thread. Guarded by its own mutex so that locks taken on different threads at the
// same time update it safely.
struct HolderRegistry {
    ~HolderRegistry() { registry_destroyed = true; }

    std::mutex mutex;
    std::unordered_map<const TracedLock*, uint32_t> holders;

    void set(const TracedLock* lock, uint32_t thread) {
        std::lock_guard guard(mutex);
        holders[lock] = thread;
    }
    void forget(const TracedLock* lock) {
        std::lock_guard guard(mutex);
        holders.erase(lock);
    }
    uint32_t get(const TracedLock* lock) {
        std::lock_guard guard(mutex);
        const auto it = holders.find(lock);
        return it == holders.end() ? 0 : it->second;
    }
};

// Every lock registers itself in its constructor, so a static lock is always destroyed before the
// registry; a lock that outlives it (a workspace the host never shut down) skips it.
HolderRegistry& registry() {
    static HolderRegistry instance;
    return instance;
}

}  // namespace

uint32_t current_thread_id() {
    thread_local const uint32_t id = static_cast<uint32_t>(syscall(SYS_gettid));
    return id;
}

TracedLock::TracedLock() { registry().set(this, 0); }

TracedLock::~TracedLock() {
    if (!registry_destroyed) registry().forget(this);
}

void TracedLock::acquire(const char* file, int line) {
    mutex_.lock();
    const uint32_t self = current_thread_id();
    if (owner_.load() != self) {
        places_.clear();
        owner_.store(self);
    }
    places_.emplace_back(file, line);
    registry().set(this, self);
}

void TracedLock::release() {
    if (places_.size() == 1) registry().set(this, 0);
    if (!places_.empty()) places_.pop_back();
    const bool outermost = places_.empty();
    if (outermost) owner_.store(0);
    mutex_.unlock();
    if (!outermost) return;
    if (const ReleaseObserver observer = release_observer.load()) observer(this);
}

void TracedLock::set_release_observer(ReleaseObserver observer) { release_observer.store(observer); }

std::vector<TracedLock::Place> TracedLock::places() const { return places_; }

uint32_t registered_holder(const TracedLock* lock) { return registry().get(lock); }

}  // namespace tess
