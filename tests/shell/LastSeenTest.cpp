// What a driving program looked at last is told from a new object by the object itself:
// one made where the last stood, once that has gone, is a new one, so that what the
// program does never depends on where the heap puts things.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "harness/LastSeen.h"
#include "kit/Drawable.h"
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

// A window that also answers some interface of its own, named first: its sprite, and the
// dispatcher that hands out its weak references, start further in than the window does.
struct Hook {
    virtual ~Hook() = default;
};
struct Pane : Hook, kit::Sprite {};

// However the object is seen, and whichever of its bases it is asked as, it is the one
// object; another of its kind is not.
TEST(LastSeen, AnObjectSeenThroughABaseThatDoesNotStartItIsTheWholeObject) {
    auto pane = std::make_shared<Pane>(), other = std::make_shared<Pane>();
    auto start = [](const auto* object) { return static_cast<const void*>(object); };
    ASSERT_NE(start(static_cast<const kit::Sprite*>(pane.get())), start(pane.get()))
        << "the sprite starts further in than the window";
    ASSERT_NE(start(static_cast<const kit::Drawable*>(pane.get())),
              start(static_cast<const kit::EventDispatcher*>(pane.get())));
    using Owned = std::shared_ptr<Pane>;
    struct Way {
        const char* name;
        void (*see)(LastSeen&, const Owned&);
    };
    const Way seen[] = {
        {"as itself", [](LastSeen& l, const Owned& p) { l.see(static_cast<const Pane*>(p.get())); }},
        {"as its sprite", [](LastSeen& l, const Owned& p) { l.see(static_cast<const kit::Sprite*>(p.get())); }},
        {"as its dispatcher",
         [](LastSeen& l, const Owned& p) { l.see(static_cast<const kit::EventDispatcher*>(p.get())); }},
        {"through its owners' pointer", [](LastSeen& l, const Owned& p) { l.see(p); }},
        {"through a pointer to its drawing",
         [](LastSeen& l, const Owned& p) { l.see(std::shared_ptr<const kit::Drawable>(p)); }},
        {"through a pointer to its interface", [](LastSeen& l, const Owned& p) { l.see(std::shared_ptr<Hook>(p)); }},
    };
    auto askedAsEveryBase = [](const LastSeen& l, const Pane* p) {
        return std::vector<bool>{l.is(p), l.is(static_cast<const Hook*>(p)), l.is(static_cast<const kit::Sprite*>(p)),
                                 l.is(static_cast<const kit::Drawable*>(p)),
                                 l.is(static_cast<const kit::EventDispatcher*>(p))};
    };
    for (const Way& way : seen) {
        SCOPED_TRACE(way.name);
        LastSeen last;
        way.see(last, pane);
        EXPECT_EQ(askedAsEveryBase(last, pane.get()), std::vector<bool>(5, true));
        EXPECT_EQ(askedAsEveryBase(last, other.get()), std::vector<bool>(5, false));
    }
}

// Seeing nothing forgets what was seen, whatever kind of null pointer says so.
TEST(LastSeen, ANullPointerOfAnyKindForgets) {
    auto pane = std::make_shared<Pane>();
    struct Way {
        const char* name;
        void (*see)(LastSeen&);
    };
    const Way nulls[] = {
        {"the object's own", [](LastSeen& l) { l.see(static_cast<const Pane*>(nullptr)); }},
        {"a base's that starts it later", [](LastSeen& l) { l.see(static_cast<const kit::Sprite*>(nullptr)); }},
        {"the dispatcher's", [](LastSeen& l) { l.see(static_cast<const kit::EventDispatcher*>(nullptr)); }},
        {"an empty owners' pointer", [](LastSeen& l) { l.see(std::shared_ptr<Pane>{}); }},
        {"an empty pointer to a base", [](LastSeen& l) { l.see(std::shared_ptr<const kit::Drawable>{}); }},
        {"an owners' pointer that owns something yet points at nothing",
         [](LastSeen& l) { l.see(std::shared_ptr<Hook>(std::make_shared<int>(1), nullptr)); }},
    };
    for (const Way& way : nulls) {
        SCOPED_TRACE(way.name);
        LastSeen last;
        last.see(pane);
        ASSERT_TRUE(last.is(pane.get()));
        way.see(last);
        EXPECT_TRUE(last.empty());
        EXPECT_FALSE(last.is(pane.get()));
        EXPECT_FALSE(last.is(static_cast<const kit::Sprite*>(pane.get())));
    }
}

} // namespace
