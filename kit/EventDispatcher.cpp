/*
 * Stores listeners as shared records, grouped by event type in the order they were added, and runs
 * them from copies of those lists. A dispatch first fixes the path from the object up through its
 * bubble parents, then takes a snapshot at each object as the event reaches it, so a listener
 * added meanwhile to an object further up still runs. Removal takes a record out of its list and
 * also sets its `removed` flag, which is checked before each call made from a snapshot. Records
 * with a raw owner are reported to that owner, so that either side can cut the link when it dies.
 */
#include "kit/EventDispatcher.h"

#include <algorithm>

namespace kit {

uint64_t EventDispatcher::nextId_ = 1;

EventDispatcher::~EventDispatcher() {
    for (auto& [type, list] : listeners_) {
        for (auto& r : list) {
            r->removed = true;
            if (r->owner) r->owner->dispatcherGone(this);
            r->owner = nullptr;
        }
    }
    listeners_.clear();
}

ListenerId EventDispatcher::addRecord(std::string_view type, std::shared_ptr<Record> r) {
    r->id = nextId_++;
    if (r->owner) r->owner->subscribed(this);
    auto it = listeners_.find(type);
    if (it == listeners_.end()) it = listeners_.emplace(std::string(type), RecordList{}).first;
    it->second.push_back(std::move(r));
    // `r` is empty after the move, so the id is read back from the stored record.
    return ListenerId{it->second.back()->id};
}

void EventDispatcher::addKeyed(std::string_view type, const Key& key, ListenerOwner* owner,
                               std::shared_ptr<void> keepAlive, Callback fn) {
    if (findKeyed(type, key)) return;
    auto r = std::make_shared<Record>();
    r->key = key;
    r->owner = owner;
    r->keepAlive = std::move(keepAlive);
    r->fn = std::move(fn);
    addRecord(type, std::move(r));
}

bool EventDispatcher::findKeyed(std::string_view type, const Key& key) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return false;
    // Plain functions have a null key owner and also a null `fnType`. Testing the owner first
    // keeps the key comparison from ever dereferencing that null pointer.
    return std::any_of(it->second.begin(), it->second.end(), [&](auto& r) { return r->key.owner && r->key == key; });
}

void EventDispatcher::removeKeyed(std::string_view type, const Key& key) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](auto& r) { return r->key.owner && r->key == key; });
    if (found == list.end()) return;
    // Erasing invalidates `found` and may release the list's share, so this copy keeps the record
    // for drop().
    auto r = *found;
    list.erase(found);
    drop(r);
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Callback fn) {
    auto r = std::make_shared<Record>();
    r->fn = std::move(fn);
    return addRecord(type, std::move(r));
}

ListenerId EventDispatcher::addEventListener(std::string_view type, ListenerOwner* owner, Callback fn) {
    auto r = std::make_shared<Record>();
    r->owner = owner;
    r->fn = std::move(fn);
    return addRecord(type, std::move(r));
}

void EventDispatcher::removeEventListener(ListenerId id) {
    if (!id) return;
    for (auto& [type, list] : listeners_) {
        auto found = std::find_if(list.begin(), list.end(), [&](auto& r) { return r->id == id.value; });
        if (found != list.end()) {
            auto r = *found;
            list.erase(found);
            drop(r);
            return;
        }
    }
}

void EventDispatcher::drop(const std::shared_ptr<Record>& r) {
    // The record itself (and any owner it keeps alive) lives on while a
    // dispatch in progress still holds it, so a listener may remove itself.
    r->removed = true;
    if (r->owner) r->owner->unsubscribed(this);
    r->owner = nullptr;
}

void EventDispatcher::forgetOwner(ListenerOwner* owner) {
    for (auto& [type, list] : listeners_) {
        std::erase_if(list, [&](const std::shared_ptr<Record>& r) {
            if (r->owner != owner) return false;
            // Does the work of drop() except for calling unsubscribed(), because the owner is the
            // one that is dying.
            r->removed = true;
            r->owner = nullptr;
            return true;
        });
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::removeAllEventListeners() {
    // Takes the whole map out first, so the loop below runs over a local copy that changes to
    // `listeners_` cannot disturb.
    auto all = std::move(listeners_);
    listeners_.clear();
    for (auto& [type, list] : all)
        for (auto& r : list) drop(r);
}

EventDispatcher::Snapshot EventDispatcher::snapshotListeners(std::string_view type) const {
    Snapshot s;
    snapshotInto(type, s);
    return s;
}

bool EventDispatcher::snapshotInto(std::string_view type, Snapshot& out) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end() || it->second.empty()) {
        out.records_.clear();
        return false;
    }
    out.records_.assign(it->second.begin(), it->second.end());
    return true;
}

void EventDispatcher::notifySnapshot(const Snapshot& s, Event& e) {
    // Keeps the target that dispatchEvent() set while an event bubbles; an event passed straight
    // to a snapshot without a target gets this object.
    if (!e.target_) e.target_ = this;
    e.currentTarget_ = this;
    for (auto& r : s.records_) {
        if (r->removed) continue;
        r->fn(e);
        if (e.immediatePropagationStopped()) break;
    }
}

void EventDispatcher::notifyListeners(Event& e) {
    auto s = snapshotListeners(e.type());
    notifySnapshot(s, e);
}

bool EventDispatcher::dispatchEvent(Event& e) {
    // Clears what an earlier dispatch left behind, so a stopped event object can be sent again.
    e.propagationStopped_ = e.immediateStopped_ = false;
    e.target_ = this;
    // The way is fixed before anyone runs, and every object on it is kept alive
    // until the dispatch ends, whatever the listeners do to the tree.
    std::vector<EventDispatcher*> way{this};
    std::vector<std::shared_ptr<EventDispatcher>> keep{weak_from_this().lock()};
    if (e.bubbles()) {
        for (auto* p = bubbleParent(); p; p = p->bubbleParent()) {
            way.push_back(p);
            keep.push_back(p->weak_from_this().lock());
        }
    }
    for (auto* d : way) {
        // Set before arrivedAt(), so an override can already read currentTarget().
        e.currentTarget_ = d;
        e.arrivedAt(*d);
        d->notifyListeners(e);
        if (e.propagationStopped()) break;
    }
    e.currentTarget_ = nullptr;
    return !e.propagationStopped();
}

} // namespace kit
