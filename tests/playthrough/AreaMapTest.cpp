// The playthrough's way finding, on a small area it sees whole: the shortest way over cells
// the party can cross, ending beside a goal it cannot stand on, around enemy groups where
// another way is open and through them where none is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "AreaMap.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Tile.h"
#include "world/WalkFixture.h"

namespace playthrough {
namespace {

using Cell = AreaMap::Cell;

// An area of 32 x 16 cells, wider than high, with the party on (2, 8).
struct AreaMapTest : world_test::WalkTest {
    static constexpr Cell START{2, 8};

    void SetUp() override {
        WalkTest::SetUp();
        area = world_test::makeArea(2, 1);
    }
    void walk() { enter(area, START.first, START.second); }
    void wall(int x, int y) { area->setTile(x, y, *world::Tile::list[world_test::ROCK]); }
    void enemy(Cell c) { area->placeEvent(c.first, c.second, 0); }

    // Whether each step of the route is to a cell beside the one before, from the party.
    static bool stepsAreAdjacent(const std::vector<Cell>& route) {
        Cell at = START;
        for (Cell c : route) {
            if (std::abs(c.first - at.first) + std::abs(c.second - at.second) != 1) return false;
            at = c;
        }
        return true;
    }
};

TEST_F(AreaMapTest, TheWayGoesRoundAWallByTheShortestRoute) {
    for (int y = 0; y < 15; ++y) wall(10, y);  // open at the bottom row only
    walk();
    const Cell goal{20, 8};
    auto route = AreaMap::routeTo(goal);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), goal);
    EXPECT_TRUE(stepsAreAdjacent(route));
    EXPECT_EQ(route.size(), 32u) << "8 across and 7 down to the gap, 10 across and 7 up";
    for (Cell c : route) EXPECT_TRUE(c.first != 10 || c.second == 15) << c.first << ", " << c.second;

    EXPECT_EQ(AreaMap::routeTo({31, 15}).size(), 29u + 7u) << "to the far corner";
    EXPECT_EQ(AreaMap::routeTo({2, 0}).size(), 8u) << "straight up";
}

TEST_F(AreaMapTest, AGoalThatCannotBeReachedHasNoWay) {
    for (int x = 19; x <= 21; ++x) wall(x, 7), wall(x, 9);
    wall(19, 8), wall(21, 8);
    walk();
    EXPECT_TRUE(AreaMap::routeTo({20, 8}).empty()) << "walled in";
    EXPECT_FALSE(AreaMap::routeTo({22, 8}).empty());
}

TEST_F(AreaMapTest, AChestIsReachedFromBesideIt) {
    const Cell chest{6, 8};
    area->placeEvent(chest.first, chest.second, area->layout().firstSpecial() + world::EventLayout::CHEST);
    walk();
    ASSERT_FALSE(AreaMap::passable(chest));
    auto route = AreaMap::routeTo(chest);
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route[2], (Cell{5, 8})) << "the last step stands beside it";
    EXPECT_EQ(route.back(), chest);
    // Beyond it the way goes round.
    EXPECT_EQ(AreaMap::routeTo({8, 8}).size(), 8u);
}

TEST_F(AreaMapTest, EnemyGroupsAreWalkedRoundWhereTheMapAllows) {
    // A corridor along row 8 between walls, its mouth at x 4; an enemy stands in it.
    for (int x = 4; x <= 12; ++x) wall(x, 7), wall(x, 9);
    enemy({8, 8});
    walk();
    auto route = AreaMap::routeTo({14, 8});
    ASSERT_FALSE(route.empty());
    std::set<Cell> cells(route.begin(), route.end());
    EXPECT_FALSE(cells.count({8, 8})) << "round the corridor rather than through the group";
    EXPECT_EQ(route.size(), 16u) << "up, 12 across, down";
    for (int y = 0; y < 16; ++y)
        if (y < 7 || y > 9) wall(13, y);  // the corridor is the only way now
    route = AreaMap::routeTo({14, 8});
    EXPECT_EQ(route.size(), 12u) << "through the group when there is no other way";
    EXPECT_TRUE(stepsAreAdjacent(route));
}

// Of several places holding the same thing, the nearest is the one the shortest way reaches,
// whatever order the area lists them in.
TEST_F(AreaMapTest, TheNearestOfSeveralIsTheOneTheShortestWayReaches) {
    const std::vector<std::vector<Cell>> orders = {{{6, 8}, {20, 8}, {12, 8}}, {{20, 8}, {12, 8}, {6, 8}}};
    for (const auto& chests : orders) {
        area = world_test::makeArea(2, 1);
        const int chest = area->layout().firstSpecial() + world::EventLayout::CHEST;
        for (Cell c : chests) area->placeEvent(c.first, c.second, chest);
        walk();
        EXPECT_EQ(AreaMap::nearest(chest), (Cell{6, 8}));
    }
}

// A thing lying on the way that the party cannot cross is walked round, and one it can (a
// checkpoint) is walked over.
TEST_F(AreaMapTest, ThingsThatBlockAreWalkedRoundAndACheckpointIsWalkedOver) {
    constexpr int FIRST_MISC = 0;  // a thing that stands in the way
    struct Case {
        const char* what;
        int misc;
        size_t length;
    } cases[] = {{"in the way", FIRST_MISC, 6u}, {"a checkpoint", world::Area::CHECKPOINT, 4u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        area = world_test::makeArea(2, 1);
        area->placeEvent(4, 8, area->layout().firstMisc() + c.misc);
        walk();
        auto route = AreaMap::routeTo({6, 8});
        EXPECT_EQ(route.size(), c.length);
        EXPECT_TRUE(stepsAreAdjacent(route));
    }
}

} // namespace
} // namespace playthrough
