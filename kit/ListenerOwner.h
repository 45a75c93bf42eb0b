#pragma once
// Base of every object that registers its member functions as event listeners.
// It remembers the dispatchers it listens on, so that when it dies all its
// listeners go with it and no dispatcher ever calls into a dead object.
#include <unordered_map>

namespace kit {

class EventDispatcher;

class ListenerOwner {
public:
    ListenerOwner() = default;
    // A copy listens to nothing: listeners belong to the object that registered them.
    ListenerOwner(const ListenerOwner&) {}
    ListenerOwner& operator=(const ListenerOwner&) { return *this; }
    virtual ~ListenerOwner();

    // Removes every listener this object registered on any dispatcher.
    void removeAllListenersOfOwner();

private:
    friend class EventDispatcher;
    void subscribed(EventDispatcher* d) { ++subscriptions_[d]; }
    void unsubscribed(EventDispatcher* d);
    void dispatcherGone(EventDispatcher* d) { subscriptions_.erase(d); }
    std::unordered_map<EventDispatcher*, int> subscriptions_;
};

} // namespace kit
