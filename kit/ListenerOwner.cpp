/*
 * Keeps a count of subscriptions per dispatcher, so that a dying owner is forgotten by each one
 * still counted.
 */
#include "kit/ListenerOwner.h"

#include "kit/EventDispatcher.h"

namespace kit {

ListenerOwner::~ListenerOwner() { removeAllListenersOfOwner(); }

void ListenerOwner::removeAllListenersOfOwner() {
    // The map is emptied before the loop, so an unsubscribed() call arriving meanwhile finds no
    // entry and cannot invalidate the iteration.
    auto subs = std::move(subscriptions_);
    subscriptions_.clear();
    for (auto& [d, n] : subs) d->forgetOwner(this);
}

void ListenerOwner::unsubscribed(EventDispatcher* d) {
    auto it = subscriptions_.find(d);
    if (it != subscriptions_.end() && --it->second <= 0) subscriptions_.erase(it);
}

} // namespace kit
