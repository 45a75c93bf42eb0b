#include "kit/MainThread.h"

#include <deque>
#include <mutex>
#include <set>

namespace kit::MainThread {

namespace {

struct Work {
    std::function<void()> fn;
    const void* key = nullptr;  // set for work posted once at a time
};

struct Queue {
    std::mutex lock;
    std::deque<Work> work;
    std::set<const void*> waiting;  // the keys of the work in `work`
};

// Never destroyed: another thread may post while the process ends.
Queue& queue() {
    static auto* q = new Queue;
    return *q;
}

} // namespace

void post(std::function<void()> fn) {
    if (!fn) return;
    Queue& q = queue();
    std::lock_guard g(q.lock);
    q.work.push_back({std::move(fn)});
}

void postOnce(const void* key, std::function<void()> fn) {
    if (!fn) return;
    Queue& q = queue();
    std::lock_guard g(q.lock);
    if (!q.waiting.insert(key).second) return;
    q.work.push_back({std::move(fn), key});
}

int runPending() {
    Queue& q = queue();
    std::unique_lock g(q.lock);
    // Asked twice a frame: with nothing posted, nothing is made (an empty deque allocates).
    if (q.work.empty()) return 0;
    std::deque<Work> batch;
    batch.swap(q.work);
    q.waiting.clear();  // taken out of the queue: a post from now on waits for the next call
    g.unlock();
    for (auto& w : batch) w.fn();
    return static_cast<int>(batch.size());
}

void clear() {
    Queue& q = queue();
    std::deque<Work> dropped;
    {
        std::lock_guard g(q.lock);
        dropped.swap(q.work);
        q.waiting.clear();
    }
}

} // namespace kit::MainThread
