#pragma once
// The object of the game that a program driving it looked at last (the window on top, a
// view, an area, a battle), held by a weak reference. Whether an object is that one is
// asked of the object itself, never of its address alone: once the first has gone, a
// later one may be made at the same address, and whether it is depends on everything
// else the heap was asked for meanwhile (a slow frame's record, a longer save list),
// which the seed does not decide. It keeps nothing alive.
#include <memory>
#include <type_traits>

class LastSeen {
public:
    // Whether the object is the one last seen, and that one has not gone.
    template <class T> bool is(const T* object) const {
        return object && address(object) == at_ && !alive_.expired();
    }
    // Whether anything has been seen (gone since or not).
    bool empty() const { return at_ == nullptr; }

    // The object its owners share; null forgets.
    template <class T> void see(const std::shared_ptr<T>& object) {
        alive_ = object;
        at_ = object ? address(object.get()) : nullptr;
    }
    // An object that hands out weak references to itself (a window, a view, an area).
    template <class T> void see(const T* object) {
        if (!object) return see(std::shared_ptr<const T>{});
        alive_ = object->weak_from_this();
        at_ = address(object);
    }

private:
    std::weak_ptr<const void> alive_;
    const void* at_ = nullptr;  // compared while alive_ holds, never followed

    // The whole object's address, whichever of its bases it is seen as.
    template <class T> static const void* address(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(object);
        else return object;
    }
};
