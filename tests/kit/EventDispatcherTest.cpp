// Listener identity and lifetimes: the dispatcher must never call into a dead
// owner, never keep a raw owner alive, and stay sound when listeners change
// the listener table while an event is on its way.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "HeapWatch.h"
#include "kit/EventDispatcher.h"
#include "kit/MainThread.h"
#include "kit/MouseEvent.h"

namespace {

struct Counter : kit::ListenerOwner {
    int calls = 0;
    void hit(kit::Event&) { ++calls; }
    void mouse(kit::MouseEvent&) { ++calls; }
};

struct Base : kit::ListenerOwner {
    int base = 0;
    virtual ~Base() = default;
    void onBase(kit::Event&) { ++base; }
};
struct Derived : Base {};

// Lives only through its own listener, and drops it from inside the call.
struct SelfRemover : kit::ListenerOwner {
    kit::EventDispatcher* on;
    int* alive;
    int steps = 0;
    SelfRemover(kit::EventDispatcher* d, int* a) : on(d), alive(a) { ++*alive; }
    ~SelfRemover() override { --*alive; }
    void step(kit::Event&) {
        if (++steps == 2) on->removeEventListener("tick", this, &SelfRemover::step);
        steps += 0; // still safe to touch members after removing ourselves
    }
};

TEST(EventDispatcher, MemberListenersAreIdentifiedByOwnerAndFunction) {
    auto d = std::make_shared<kit::EventDispatcher>();
    Counter a, b;
    d->addEventListener("x", &a, &Counter::hit);
    d->addEventListener("x", &a, &Counter::hit); // the same pair: kept once
    d->addEventListener("x", &b, &Counter::hit);
    d->dispatchEvent(kit::Event("x"));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    d->removeEventListener("x", &a, &Counter::hit);
    d->removeEventListener("x", &a, &Counter::hit); // absent: nothing happens
    d->removeEventListener("y", &b, &Counter::hit);
    d->dispatchEvent(kit::Event("x"));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    EXPECT_TRUE(d->hasEventListener("x", &b, &Counter::hit));
    EXPECT_FALSE(d->hasEventListener("x", &a, &Counter::hit));
}

TEST(EventDispatcher, BaseMemberRegisteredThroughADerivedOwnerIsTheSameListener) {
    kit::EventDispatcher d;
    Derived o;
    d.addEventListener("x", &o, &Base::onBase);
    d.addEventListener("x", static_cast<Base*>(&o), &Base::onBase);
    d.dispatchEvent(kit::Event("x"));
    EXPECT_EQ(o.base, 1);
}

TEST(EventDispatcher, TypedListenersIgnoreEventsOfAnotherClass) {
    kit::EventDispatcher d;
    Counter c;
    d.addEventListener("m", &c, &Counter::mouse);
    d.dispatchEvent(kit::Event("m"));
    EXPECT_EQ(c.calls, 0);
    d.dispatchEvent(kit::MouseEvent("m", 1, 2, false));
    EXPECT_EQ(c.calls, 1);
}

TEST(EventDispatcher, DeadOwnersAreForgottenAndDeadDispatchersLetOwnersGo) {
    auto d = std::make_shared<kit::EventDispatcher>();
    {
        Counter gone;
        d->addEventListener("x", &gone, &Counter::hit);
        d->addEventListener("x", &gone, [&gone](kit::Event&) { ++gone.calls; });
    }
    EXPECT_FALSE(d->hasEventListener("x"));
    d->dispatchEvent(kit::Event("x")); // ASan: no call into the dead owner

    Counter survivor;
    {
        kit::EventDispatcher shortLived;
        shortLived.addEventListener("x", &survivor, &Counter::hit);
    }
    survivor.removeAllListenersOfOwner(); // must not touch the dead dispatcher
}

TEST(EventDispatcher, OwnerRemovedDuringDispatchIsNotCalledLater) {
    kit::EventDispatcher d;
    auto victim = std::make_unique<Counter>();
    d.addEventListener("x", [&](kit::Event&) { victim.reset(); });
    d.addEventListener("x", victim.get(), &Counter::hit);
    d.dispatchEvent(kit::Event("x"));
    EXPECT_FALSE(d.hasEventListener("x", victim.get(), &Counter::hit));
}

TEST(EventDispatcher, SharedOwnerLivesUntilItRemovesItselfFromInsideTheCall) {
    kit::EventDispatcher d;
    int alive = 0;
    d.addEventListener("tick", std::make_shared<SelfRemover>(&d, &alive), &SelfRemover::step);
    EXPECT_EQ(alive, 1);
    d.dispatchEvent(kit::Event("tick"));
    EXPECT_EQ(alive, 1);
    d.dispatchEvent(kit::Event("tick")); // removes itself mid-call
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(d.hasEventListener("tick"));
}

TEST(EventDispatcher, PlainFunctionsAreRemovedByHandleAndImmediateStopSkipsTheRest) {
    kit::EventDispatcher d;
    std::string log;
    auto first = d.addEventListener("x", [&](kit::Event&) { log += "1"; });
    d.addEventListener("x", [&](kit::Event& e) { log += "2"; e.stopImmediatePropagation(); });
    d.addEventListener("x", [&](kit::Event&) { log += "3"; });
    d.dispatchEvent(kit::Event("x"));
    d.removeEventListener(first);
    d.removeEventListener(first);
    d.removeEventListener(kit::ListenerId{});
    d.dispatchEvent(kit::Event("x"));
    EXPECT_EQ(log, "122");
}

TEST(EventDispatcher, WorkPostedFromAnotherThreadRunsOnTheCallingThreadInOrder) {
    std::vector<int> got;
    std::thread t([&] {
        for (int i = 0; i < 3; ++i) kit::MainThread::post([&got, i] { got.push_back(i); });
    });
    t.join();
    EXPECT_TRUE(got.empty());
    kit::MainThread::post([&] { kit::MainThread::post([&] { got.push_back(99); }); });
    EXPECT_EQ(kit::MainThread::runPending(), 4);
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(kit::MainThread::runPending(), 1);
    EXPECT_EQ(got.back(), 99);
}

// Asked twice a frame, the queue costs nothing when nothing was posted (seen where every
// allocation is counted, under the sanitizers).
TEST(EventDispatcher, RunningAnEmptyQueueAllocatesNothing) {
    kit::MainThread::runPending();
    test_heap::HeapWatch heap;
    const size_t before = heap.peakBytes();
    EXPECT_EQ(kit::MainThread::runPending(), 0);
    EXPECT_EQ(heap.peakBytes(), before);
}

// A poll that re-posts itself is queued once at a time; dropping the queue drops the
// knowledge that it waits with it, so the next post queues it again.
TEST(EventDispatcher, WorkPostedOnceIsQueuedAgainAfterTheQueueIsDropped) {
    int polls = 0;
    const int key = 0;
    auto poll = [&polls] { ++polls; };
    kit::MainThread::postOnce(&key, poll);
    kit::MainThread::postOnce(&key, poll);
    EXPECT_EQ(kit::MainThread::runPending(), 1);
    kit::MainThread::postOnce(&key, poll);
    kit::MainThread::clear();
    kit::MainThread::postOnce(&key, poll);
    EXPECT_EQ(kit::MainThread::runPending(), 1);
    EXPECT_EQ(polls, 2);
    kit::MainThread::postOnce(&key, [&] { kit::MainThread::postOnce(&key, poll); });
    EXPECT_EQ(kit::MainThread::runPending(), 1);
    EXPECT_EQ(kit::MainThread::runPending(), 1) << "a poll may queue itself again as it runs";
    EXPECT_EQ(polls, 3);
}

} // namespace
