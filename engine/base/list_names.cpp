/*
 * Hands out display-list names under one mutex: a single name reuses the most recently released
 * one, while larger requests take a fresh consecutive run from a counter starting at 1; the free
 * functions forward to whichever allocator is installed.
 */
#include "base/list_names.h"

#include <atomic>

namespace tess {

namespace {
std::atomic<LIST_NAMES*> g_installed{nullptr};
}  // namespace

uint32_t LIST_NAMES::allocate(uint32_t count) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (count == 1 && !free_.empty()) {
        const uint32_t name = free_.back();
        free_.pop_back();
        return name;
    }
    // A fresh run: with next_ at 5 and count 3 this returns 5 and leaves next_ at 8.
    const uint32_t first = next_;
    next_ += count;
    return first;
}

void LIST_NAMES::release(uint32_t name) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (free_.size() < kMaxFreeListNames) free_.push_back(name);
}

void install_list_names(LIST_NAMES* names) { g_installed.store(names); }

uint32_t allocate_list_names(uint32_t count) {
    LIST_NAMES* names = g_installed.load();
    return names ? names->allocate(count) : 0;
}

void release_list_name(uint32_t name) {
    if (LIST_NAMES* names = g_installed.load()) names->release(name);
}

}  // namespace tess
