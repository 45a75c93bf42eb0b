// The event codes of the map: their ranges, the placing and removing of events and
// enemy groups, and codes that would not fit the event byte.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/CoreFixture.h"
#include "kit/Random.h"
#include "model/Book.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "world/Area.h"
#include "world/Events.h"
#include "world/Tile.h"

using namespace world_test;
using world::Tile;

namespace {

// Adds the core catalogues to the tile world, as the event codes depend on how many items,
// equipment and books there are.
struct EventCodeTest : TileWorld<core_test::CoreTest> {
    void giveGroup(world::Area& area, int g, int members) {
        auto& team = area.events->enemy_groups.at(g)->team;
        team.clear();
        for (int k = 0; k < members; ++k) team.push_back(std::make_shared<Follower>(nullptr, FollowerType::list[3], 2));
    }
    // The cell stores the code plus one, so that 0 can mean no event; here that reads as -1.
    static int code(const world::Area& area, int x, int y) { return Tile::unpackEvent(area.getTile(x, y)) - 1; }
};

TEST_F(EventCodeTest, TheCodesFollowTheCountsInTheirOrder) {
    // The lists are padded with their first entry because only their lengths matter. They fix the
    // counts at 20 and 10, which lets the codes below be worked out by hand.
    Equipment::list.resize(20, Equipment::list[0]);
    Book::list.resize(10, Book::list[0]);
    auto area = makeArea(2, 2, 3);
    area->events->unique = {4, 1, 5, 1};
    struct Case {
        const char* what;
        // A pointer to the placing method lets one table drive all four of them.
        bool (world::Area::*place)(int, int, int);
        int index, code;
    };
    // Three groups of six codes put item 0 at 18. After 31 items equipment starts at 49, after 20
    // of those books at 69, and after 10 books the special codes at 79. There are ten of these
    // with the two unique chests, so misc objects start at 89 and the checkpoint, at 99, is misc
    // object 10.
    const Case cases[] = {
        {"first item", &world::Area::placeItem, 0, 18},
        {"last item", &world::Area::placeItem, 30, 48},
        {"first equipment", &world::Area::placeEquipment, 0, 49},
        {"last book", &world::Area::placeBook, 9, 78},
        {"heal fountain", &world::Area::placeSign, 0, 79},
        {"closed chest", &world::Area::placeSign, 6, 85},
        {"second unique chest", &world::Area::placeSign, 8, 87},
        {"first misc object", &world::Area::placeMisc, 0, 89},
        {"checkpoint", &world::Area::placeMisc, world::Area::CHECKPOINT, 99},
        {"equipment through the general writer", &world::Area::placeItem, 31, 49},
    };
    // The cases all write to the same cell, so each placement must also replace the event before
    // it.
    for (const auto& c : cases) {
        EXPECT_TRUE(((*area).*c.place)(5, 5, c.index)) << c.what;
        EXPECT_EQ(code(*area, 5, 5), c.code) << c.what;
    }
    EXPECT_EQ(area->getMiscId(99), world::Area::CHECKPOINT);
}

TEST_F(EventCodeTest, NoCodeLeavesTheEventByte) {
    // Enough groups that the last misc codes pass 254: they must neither wipe the
    // cell's event nor spill into its first upper tile.
    auto area = makeArea(2, 2, 33);  // misc objects from 6 * 33 + 36 + 8 = 242
    area->events->nSign = 5;
    area->setTileMask(4, 4, cellOf({GRASS, FLOWER}));
    ASSERT_TRUE(area->placeMisc(4, 4, 3));
    // Taken after the sign is placed, because that may change more of the cell than its event. It
    // serves both to restore the cell and to prove that a refused placement changes nothing.
    int32_t sign = area->getTile(4, 4);
    EXPECT_TRUE(area->placeMisc(4, 4, 12)) << "code 254 is the last that fits";
    area->setTileMask(4, 4, sign);
    // Code 242 + 13 = 255 would be stored as 256, one more than a byte holds. Misc 12 gives 254,
    // stored as 255, and just fits.
    EXPECT_FALSE(area->placeMisc(4, 4, 13));
    EXPECT_EQ(area->getTile(4, 4), sign) << "the sign stays and no tile is planted";
    EXPECT_FALSE(area->placeEvent(4, 4, 255));
    // Below zero only -1 is accepted, which clears the event; -2 would store a negative number.
    EXPECT_FALSE(area->placeEvent(4, 4, -2));
    EXPECT_EQ(Tile::unpackUpper(area->getTile(4, 4), false), FLOWER);
    EXPECT_TRUE(area->placeEvent(4, 4, -1));
    EXPECT_EQ(Tile::unpackEvent(area->getTile(4, 4)), 0);
}

TEST_F(EventCodeTest, EnemyGroupsPlaceAsAChainOrNotAtAll) {
    auto area = makeArea(2, 2, 3);
    // Group 0 gets the full six members and group 1 a single one, while group 2 is left empty for
    // the case that places nothing.
    giveGroup(*area, 0, 6);
    giveGroup(*area, 1, 1);
    EXPECT_FALSE(area->placeEnemyGroup(area->startX(), area->startY(), 0)) << "not on the start tile";
    area->setTile(10, 10, *Tile::list[ROCK]);
    EXPECT_FALSE(area->placeEnemyGroup(10, 10, 0)) << "not on a blocking tile";
    ASSERT_TRUE(area->placeEnemyGroup(5, 5, 1));
    // Codes go six to a group, so member 0 of group 1 is 6 * 1 + 0 = 6.
    EXPECT_EQ(code(*area, 5, 5), 6) << "a group of one is one code";
    EXPECT_FALSE(area->placeEnemyGroup(6, 5, 0)) << "groups never touch";
    EXPECT_TRUE(area->placeEnemyGroup(20, 20, 2)) << "an empty group places nothing";
    EXPECT_EQ(code(*area, 20, 20), -1);

    ASSERT_TRUE(area->placeEnemyGroup(20, 5, 0));
    // Follows the chain from member 0, which stands on the cell asked for. The bends are up to the
    // placement, so the four neighbours are searched for the next code and the search moves on
    // from there.
    int x = 20, y = 5;
    for (int k = 1; k < 6; ++k) {  // each member stands next to the one before
        bool found = false;
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}})
            if (code(*area, x + dx, y + dy) == k) {
                x += dx, y += dy, found = true;
                break;
            }
        ASSERT_TRUE(found) << "member " << k;
    }

    // A pocket of three free cells cannot hold six: nothing is written.
    auto walled = makeArea(1, 1, 1);
    giveGroup(*walled, 0, 6);
    // Rocks everywhere but (4, 8) to (6, 8), so the chain has room for three members at most.
    for (int yy = 0; yy < 16; ++yy)
        for (int xx = 0; xx < 16; ++xx)
            if (!(yy == 8 && xx >= 4 && xx <= 6)) walled->setTile(xx, yy, *Tile::list[ROCK]);
    EXPECT_FALSE(walled->placeEnemyGroup(4, 8, 0));
    // Reading the whole pocket shows that no part of a chain stays behind when the placement
    // fails.
    for (int xx = 4; xx <= 6; ++xx) EXPECT_EQ(code(*walled, xx, 8), -1);
}

TEST_F(EventCodeTest, RemovingAGroupClearsItsBentChainAndTakesOneRewardBeside) {
    auto area = makeArea(2, 2, 2);
    auto l = area->layout();
    // Members 0..5 of group 1 along a bent line, an item beside member 0, a chest beside member 5.
    const int chain[6][2] = {{5, 5}, {6, 5}, {7, 5}, {7, 6}, {7, 7}, {6, 7}};
    for (int k = 0; k < 6; ++k) area->placeEvent(chain[k][0], chain[k][1], 6 + k);
    area->placeItem(4, 5, 2);
    area->placeSign(5, 7, world::EventLayout::CHEST);
    // Removal starts at member 3 and goes down to member 0 first, then up to member 5. The prize
    // of the first call is passed to the second, which is how that one knows to leave the chest
    // alone.
    int prize = area->removeEvent(7, 6, 1, 3, -1, world::Area::NO_REWARD);
    prize = area->removeEvent(7, 6, 1, 3, +1, prize);
    for (const auto& c : chain) EXPECT_EQ(code(*area, c[0], c[1]), -1);
    EXPECT_EQ(prize, 2) << "the item beside member 0 is found first";
    EXPECT_EQ(code(*area, 4, 5), -1);
    EXPECT_EQ(code(*area, 5, 7), l.firstSpecial() + world::EventLayout::CHEST) << "only one reward is taken";

    // Taking from a chest turns it into an opened one and does not clear the cell, so the second
    // try finds an event there but no reward.
    EXPECT_EQ(area->removeItem(5, 7), world::Area::CHEST_REWARD);
    EXPECT_EQ(code(*area, 5, 7), l.firstSpecial() + world::EventLayout::OPEN_CHEST);
    EXPECT_EQ(area->removeItem(5, 7), world::Area::NO_REWARD) << "an opened chest gives nothing";
}

// The same misc index can be a sign or a plain object depending on the set's number of signs, so
// the ambush blocks with one sign and not with none.
TEST_F(EventCodeTest, MiscObjectsBlockAndShowByTheSetsSigns) {
    auto area = makeArea(1, 1, 0);
    int M = area->layout().firstMisc();
    struct Case {
        int nSign, m;
        bool blocks, dot;
    };
    for (const auto& c : {Case{0, world::Area::AMBUSH, false, false}, Case{1, world::Area::AMBUSH, true, false},
                          Case{0, world::Area::CHECKPOINT, false, true}, Case{1, 3, true, true}}) {
        area->events->nSign = c.nSign;
        // This method takes the value as stored in the cell, hence the code plus one.
        EXPECT_EQ(area->isEventBlocking(M + c.m + 1), c.blocks) << "signs " << c.nSign << ", misc " << c.m;
        EXPECT_EQ(area->isMiscVisible(c.m), c.m != world::Area::AMBUSH);
    }
}

} // namespace
