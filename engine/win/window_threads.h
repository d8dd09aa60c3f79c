// The window threads of the engine. Each one ends by itself once its window closes; the host
// thread joins the finished ones whenever it starts another, and all of them at shutdown.
#pragma once

#include <functional>

namespace tess {

void start_window_thread(std::function<void()> body);
// Joins the threads whose body has returned.
void reap_window_threads();
// Joins every thread; each must have been asked to end. Never call it from a window thread.
void join_window_threads();
// Threads started and not yet joined.
int window_thread_count();

}  // namespace tess
