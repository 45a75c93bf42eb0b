// What a driving program looked at last is told from a new object by the object itself:
// one made where the last stood, once that has gone, is a new one, so that what the
// program does never depends on where the heap puts things.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "harness/LastSeen.h"
#include "kit/EventDispatcher.h"
#include "kit/Sprite.h"

namespace {

// Sprites made one after another in the same room, as the heap may hand the room of a
// window that has closed to the next one that opens.
struct Room {
    alignas(kit::Sprite) std::byte bytes[sizeof(kit::Sprite)];
    std::shared_ptr<kit::Sprite> make() {
        return std::shared_ptr<kit::Sprite>(new (bytes) kit::Sprite, [](kit::Sprite* s) { s->~Sprite(); });
    }
};

TEST(LastSeen, AnObjectMadeWhereTheLastOneStoodIsANewOne) {
    Room room;
    LastSeen last;
    EXPECT_TRUE(last.empty());
    auto first = room.make();
    last.see(first.get());
    EXPECT_TRUE(last.is(first.get()));
    const auto* before = first.get();
    first.reset();
    auto second = room.make();
    ASSERT_EQ(second.get(), before) << "the room is the same";
    EXPECT_FALSE(last.is(second.get())) << "the first has gone: this one is new";
    EXPECT_FALSE(last.empty());

    last.see(second.get());
    EXPECT_TRUE(last.is(second.get()));
    const kit::EventDispatcher* asBase = second.get();
    EXPECT_TRUE(last.is(asBase)) << "whichever of its bases it is seen as";
    auto other = std::make_shared<kit::Sprite>();
    EXPECT_FALSE(last.is(other.get()));
    EXPECT_FALSE(last.is(static_cast<kit::Sprite*>(nullptr)));
}

// An object that hands out no weak references of its own (a battle) is seen through its
// owners' pointer.
TEST(LastSeen, AnObjectSeenThroughItsOwnersPointerGoesWithIt) {
    struct Plain {
        int value = 0;
    };
    LastSeen last;
    auto plain = std::make_shared<Plain>();
    last.see(plain);
    EXPECT_TRUE(last.is(plain.get()));
    const auto* before = plain.get();
    plain.reset();
    EXPECT_FALSE(last.is(before)) << "compared, never followed";
    last.see(std::shared_ptr<Plain>{});
    EXPECT_TRUE(last.empty());
}

} // namespace
