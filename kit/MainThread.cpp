#include "kit/MainThread.h"

#include <deque>
#include <mutex>

namespace kit::MainThread {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
} // namespace

void post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard g(lock());
    queue().push_back(std::move(fn));
}

int runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard g(lock());
        batch.swap(queue());
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

void clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard g(lock());
        dropped.swap(queue());
    }
}

} // namespace kit::MainThread
