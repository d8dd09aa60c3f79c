// Registry of the window threads.
#include "win/window_threads.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/static_storage.h"

namespace tess {

namespace {

struct Entry {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// Never destroyed: the threads are joined by the shutdown, which may run from an exit handler.
struct Threads {
    std::mutex mutex;
    std::vector<Entry> entries;
};
Threads& threads() { return never_destroyed<Threads>(); }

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
        done->store(true);
    });
    std::lock_guard guard(threads().mutex);
    threads().entries.push_back({std::move(thread), std::move(done)});
}

void reap_window_threads() {
    std::vector<Entry> finished;
    {
        std::lock_guard guard(threads().mutex);
        for (auto it = threads().entries.begin(); it != threads().entries.end();) {
            if (it->done->load()) {
                finished.push_back(std::move(*it));
                it = threads().entries.erase(it);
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
        std::lock_guard guard(threads().mutex);
        all.swap(threads().entries);
    }
    join(all);
}

int window_thread_count() {
    std::lock_guard guard(threads().mutex);
    return static_cast<int>(threads().entries.size());
}

}  // namespace tess
