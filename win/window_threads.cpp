// Registry of the window threads.
#include "win/window_threads.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tess {

namespace {

// The done flag is shared between the registry and the thread, so it lives as long as whichever of
// them lets go of it last.
struct Entry {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

std::mutex g_mutex;
std::vector<Entry> g_entries;

void join(std::vector<Entry>& entries) {
    for (Entry& entry : entries)
        if (entry.thread.joinable()) entry.thread.join();
}

}  // namespace

void start_window_thread(std::function<void()> body) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([body = std::move(body), done]() mutable {
        body();
        body = nullptr;  // whatever the body captured goes on this thread, before it counts as done
        // Done is set as the last step, so a thread reaped as done only has its return left, and
        // the join waits for nothing more.
        done->store(true);
    });
    // A thread that finishes before it is listed is still reaped later, because its flag is
    // already set.
    std::lock_guard guard(g_mutex);
    g_entries.push_back({std::move(thread), std::move(done)});
}

void reap_window_threads() {
    std::vector<Entry> finished;
    {
        std::lock_guard guard(g_mutex);
        for (auto it = g_entries.begin(); it != g_entries.end();) {
            if (it->done->load()) {
                // Finished entries are moved out under the lock and joined after it is released,
                // so a join never blocks the other calls.
                finished.push_back(std::move(*it));
                it = g_entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    join(finished);
}

void join_window_threads() {
    std::vector<Entry> all;
    {
        std::lock_guard guard(g_mutex);
        // Swapping empties the registry; threads started after this point are not joined by this
        // call.
        all.swap(g_entries);
    }
    join(all);
}

int window_thread_count() {
    std::lock_guard guard(g_mutex);
    // Counts every entry not yet reaped, whether finished or not.
    return static_cast<int>(g_entries.size());
}

}  // namespace tess
