#pragma once
// Keeps listeners by event type and calls them when an event is dispatched.
//
// Listeners are either member functions of an owner, identified by the pair
// (owner, member function), so that adding the same pair twice keeps one and
// removing it needs no handle:
//     stage->addEventListener(MouseEvent::MOUSE_UP, this, &Window::mouse_up);
//     stage->removeEventListener(MouseEvent::MOUSE_UP, this, &Window::mouse_up);
// or plain functions, identified by the handle that adding returns.
//
// Lifetimes: a listener given a raw owner never keeps it alive; when the owner
// dies its listeners are dropped. A listener given a shared owner keeps that
// owner alive until it is removed (for helpers that live by their listener,
// such as a fade that only listens to frames); a plain function must not hold
// a shared pointer to the object it listens on, or neither is ever freed.
// Listeners may be added or removed during a dispatch: a removed listener is
// not called any more, one added to an object already reached waits for the
// next dispatch.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "kit/Event.h"
#include "kit/ListenerOwner.h"

namespace kit {

// Names a listener added as a plain function; 0 names none.
struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

class EventDispatcher : public ListenerOwner, public std::enable_shared_from_this<EventDispatcher> {
public:
    using Callback = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // A member function of `owner`, called with the event cast to E; an event of
    // another class is not passed to it. Adding the same pair again does nothing.
    template <class O, class T, class E>
    void addEventListener(std::string_view type, O* owner, void (T::*fn)(E&)) {
        static_assert(std::is_base_of_v<T, O> && std::is_base_of_v<ListenerOwner, O>,
                      "the owner must be a ListenerOwner holding the member function");
        T* self = owner;
        addKeyed(type, keyOf(owner, fn), owner, nullptr, [self, fn](Event& e) { invoke(self, fn, e); });
    }
    // As above, but the listener holds the owner alive until it is removed.
    template <class O, class T, class E>
    void addEventListener(std::string_view type, const std::shared_ptr<O>& owner, void (T::*fn)(E&)) {
        static_assert(std::is_base_of_v<T, O>, "the owner must hold the member function");
        T* self = owner.get();
        addKeyed(type, keyOf(owner.get(), fn), nullptr, owner, [self, fn](Event& e) { invoke(self, fn, e); });
    }
    template <class O, class T, class E>
    void removeEventListener(std::string_view type, O* owner, void (T::*fn)(E&)) {
        removeKeyed(type, keyOf(owner, fn));
    }
    template <class O, class T, class E>
    void removeEventListener(std::string_view type, const std::shared_ptr<O>& owner, void (T::*fn)(E&)) {
        removeKeyed(type, keyOf(owner.get(), fn));
    }
    template <class O, class T, class E>
    bool hasEventListener(std::string_view type, O* owner, void (T::*fn)(E&)) const {
        return findKeyed(type, keyOf(owner, fn));
    }

    // A plain function taking Event& (or, with E given, E&); each call adds a new listener.
    ListenerId addEventListener(std::string_view type, Callback fn);
    template <class E, class F>
        requires(!std::is_same_v<E, Event>)
    ListenerId addEventListener(std::string_view type, F fn) {
        return addEventListener(type, Callback([fn = std::move(fn)](Event& e) mutable {
                                    if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
                                }));
    }
    // A plain function that lives no longer than `owner`.
    ListenerId addEventListener(std::string_view type, ListenerOwner* owner, Callback fn);
    // Removing a listener that is not there does nothing.
    void removeEventListener(ListenerId id);

    bool hasEventListener(std::string_view type) const;
    // Removes every listener of every type.
    void removeAllEventListeners();

    // Sends the event to this object's listeners and, when it bubbles, on up
    // the parent chain. Returns false when a listener stopped its propagation.
    bool dispatchEvent(Event& e);
    bool dispatchEvent(Event&& e) { return dispatchEvent(e); }

    // The listeners of a type as they are now; used to fix the receivers of
    // a frame before any of them runs.
    class Snapshot;
    Snapshot snapshotListeners(std::string_view type) const;
    // The same into a snapshot kept by the caller, reusing its room; false when there are none.
    bool snapshotInto(std::string_view type, Snapshot& out) const;
    // Runs the listeners of the snapshot that are still registered.
    void notifySnapshot(const Snapshot& s, Event& e);

    // The shared pointer holding this object, cast to T; empty when the object
    // is not held by a shared pointer or is not a T.
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

protected:
    // The next object an event bubbles to; the display list answers its parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Runs this object's listeners of the event's type (a snapshot taken now).
    void notifyListeners(Event& e);

private:
    friend class ListenerOwner;

    struct Key {
        const void* owner = nullptr;
        const std::type_info* fnType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> fn{};
        bool operator==(const Key& o) const { return owner == o.owner && *fnType == *o.fnType && fn == o.fn; }
    };
    struct Record {
        Key key;           // owner == nullptr for plain functions
        uint64_t id = 0;
        Callback fn;
        ListenerOwner* owner = nullptr;          // told when this record goes
        std::shared_ptr<void> keepAlive;         // owner held alive by the listener
        bool removed = false;
    };
    using RecordList = std::vector<std::shared_ptr<Record>>;

    template <class O, class T, class E>
    static Key keyOf(O* owner, void (T::*fn)(E&)) {
        static_assert(sizeof(fn) <= sizeof(Key::fn), "member function pointer too large");
        Key k;
        if constexpr (std::is_polymorphic_v<O>) {
            k.owner = dynamic_cast<const void*>(owner); // the whole object, whichever base names it
        } else {
            k.owner = static_cast<const void*>(owner);
        }
        k.fnType = &typeid(fn);
        std::memcpy(k.fn.data(), &fn, sizeof(fn));
        return k;
    }
    template <class T, class E>
    static void invoke(T* self, void (T::*fn)(E&), Event& e) {
        if constexpr (std::is_same_v<E, Event>) {
            (self->*fn)(e);
        } else if (auto* typed = dynamic_cast<E*>(&e)) {
            (self->*fn)(*typed);
        }
    }

    void addKeyed(std::string_view type, const Key& key, ListenerOwner* owner, std::shared_ptr<void> keepAlive,
                  Callback fn);
    void removeKeyed(std::string_view type, const Key& key);
    bool findKeyed(std::string_view type, const Key& key) const;
    ListenerId addRecord(std::string_view type, std::shared_ptr<Record> r);
    void drop(const std::shared_ptr<Record>& r);
    // Drops every listener whose owner is `owner` (called as the owner dies).
    void forgetOwner(ListenerOwner* owner);

    std::map<std::string, RecordList, std::less<>> listeners_;
    static uint64_t nextId_;

public:
    class Snapshot {
    public:
        bool empty() const { return records_.empty(); }
        // Lets the listeners go, keeping the room.
        void clear() { records_.clear(); }

    private:
        friend class EventDispatcher;
        RecordList records_;
    };
};

} // namespace kit
