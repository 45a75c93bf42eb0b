// Where the event set may put things: the reachable free tiles, the test that keeps the
// way open around a blocking object, the first sign near the start, unique chests far
// away, and enemy groups from the band of their distance guarding a reward beside them.
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "core/CoreFixture.h"
#include "kit/Random.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Events.h"
#include "world/Tile.h"

using namespace world_test;
using world::Events;
using world::Tile;

namespace {

// A field of grass whose party starts at (2, 2).
struct SmallArea : world::Area {
    using world::Area::Area;
    int startX() const override { return 2; }
    int startY() const override { return 2; }
};

// Calls the placement steps of Events one at a time instead of building a whole area, so that a
// test can lay out walls and candidates by hand and look at a single decision. Candidate lists are
// flat, x then y, so a count of n goes with 2 * n numbers. Tests swap in a fresh area where
// earlier walls or events would disturb the next case.
struct PlacementRules : TileWorld<core_test::CoreTest> {
    std::shared_ptr<SmallArea> area;
    void SetUp() override {
        TileWorld::SetUp();
        area = fresh(1, 1);
    }
    Events& events() { return *area->events; }

    static std::shared_ptr<SmallArea> fresh(int w, int h, int groups = 0) {
        auto events = std::make_shared<Events>();
        for (int g = 0; g < groups; ++g)
            events->enemy_groups.push_back(std::make_shared<world::EnemyGroup>(
                FollowerList{std::make_shared<Follower>(nullptr, FollowerType::list[g], 1)}));
        return std::make_shared<SmallArea>(w, h, GRASS, events);
    }
    void wall(int x, int y) { area->setTile(x, y, *Tile::list[ROCK]); }
    // A tile stores its event code plus one, which leaves 0 for a cell without an event; such a
    // cell gives -1 here.
    int code(int x, int y) const { return Tile::unpackEvent(area->getTile(x, y)) - 1; }
    static std::set<std::pair<int, int>> pairs(const std::vector<int>& list) {
        std::set<std::pair<int, int>> s;
        for (size_t i = 0; i + 1 < list.size(); i += 2) s.insert({list[i], list[i + 1]});
        return s;
    }
};

TEST_F(PlacementRules, TheCandidatesAreTheReachableFreeTilesBesideTheStart) {
    auto list = events().createAccessibilityMap(*area);
    EXPECT_EQ(list.size(), 2u * 255) << "every tile but the start";
    EXPECT_FALSE(pairs(list).count({2, 2}));
    EXPECT_EQ((std::vector<int>(list.begin(), list.begin() + 8)), (std::vector<int>{1, 2, 2, 1, 3, 2, 2, 3}))
        << "breadth first: left, up, right, down";

    for (int x = 5; x < 16; ++x) area->setTile(x, 6, *Tile::list[WATER]);  // a river cuts off the bottom
    area->setTile(8, 6, *Tile::list[WATER]);
    area->placeTile(8, 6, *Tile::list[BRIDGE]);
    // The river starts at x 5, so without this wall the party could walk round its left end. With
    // it, the bridge at (8, 6) is the only way to (12, 12).
    for (int y = 6; y < 16; ++y) wall(4, y);
    area->placeMisc(9, 4, world::Area::CHECKPOINT);
    area->placeTile(12, 3, *Tile::list[ROOF]);
    auto open = pairs(events().createAccessibilityMap(*area));
    EXPECT_TRUE(open.count({8, 6})) << "a bridge carries the party over water";
    EXPECT_TRUE(open.count({12, 12})) << "and on to the far bank";
    EXPECT_FALSE(open.count({9, 4})) << "a checkpoint is walked over but not offered";
    EXPECT_FALSE(open.count({12, 3})) << "a blocking roof blocks whatever lies below";

    for (int x = 5; x < 16; ++x) area->setTile(x, 6, *Tile::list[WATER]);  // the bridge gone
    open = pairs(events().createAccessibilityMap(*area));
    EXPECT_FALSE(open.count({12, 12}));

    wall(1, 2), wall(3, 2), wall(2, 1), wall(2, 3);
    EXPECT_TRUE(events().createAccessibilityMap(*area).empty()) << "a walled-in start offers nothing";
}

TEST_F(PlacementRules, DrawingMovesTheLastPairIntoTheDrawnPlace) {
    kit::Random::seed(3);
    std::vector<int> list{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    int count = 5;
    // Each pass builds the expected list by hand and compares all of it. Drawing 2, 2 from the
    // full list leaves 1, 1, 5, 5, 3, 3, 4, 4: one pair moves and the rest keep their places.
    while (count > 0) {
        std::vector<int> before = list;
        auto [x, y] = Events::drawTile(list, count);
        ASSERT_EQ(list.size(), 2u * count);
        // Both numbers of a pair are equal in this list, so a draw that mixed two pairs would show
        // up here.
        ASSERT_EQ(x, y);
        size_t at = 0;
        while (before[at] != x) at += 2;
        // When the last pair itself is drawn nothing has to move, and the list only gets shorter.
        if (at + 2 < before.size()) {
            EXPECT_EQ(list[at], before[before.size() - 2]) << "the last pair takes the drawn one's place";
            before[at] = before[at + 1] = before.back();
        }
        before.resize(before.size() - 2);
        EXPECT_EQ(list, before);
    }
}

TEST_F(PlacementRules, ABlockingObjectGoesOnlyWhereTheWayAroundItStaysOpen) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> walls;
        int x, y;
        bool fits;
    };
    // The cell below has to exist and be free. A passage would be cut in two, while a dead end has
    // a single open side and so loses nothing. The rule is stricter than keeping the surroundings
    // connected: one walled corner is enough for a refusal, although the other seven cells still
    // join up around the object.
    const Case cases[] = {
        {"open ground", {}, 5, 5, true},
        {"the bottom row", {}, 5, 15, false},
        {"a wall below", {{5, 6}}, 5, 5, false},
        {"a passage between above and below", {{4, 5}, {6, 5}}, 5, 5, false},
        {"a dead end open only below", {{4, 5}, {6, 5}, {5, 4}}, 5, 5, true},
        {"a wall below-left", {{4, 6}}, 5, 5, false},
        {"a wall above-right", {{6, 4}}, 5, 5, false},
        {"the left edge, open around", {}, 0, 5, true},
        {"the left edge with a wall to the right", {{1, 5}}, 0, 5, false},
    };
    for (const auto& c : cases) {
        area = fresh(1, 1);
        for (auto [x, y] : c.walls) wall(x, y);
        EXPECT_EQ(Events::canPlaceBlocking(*area, c.x, c.y), c.fits) << c.what;
    }
    area = fresh(1, 1);
    area->placeMisc(5, 6, world::Area::CHECKPOINT);
    EXPECT_TRUE(Events::canPlaceBlocking(*area, 5, 5)) << "a checkpoint below can be walked over";
    area->placeItem(5, 6, Events::eventId(world::EventLayout::CHEST));
    EXPECT_FALSE(Events::canPlaceBlocking(*area, 5, 5)) << "a chest below blocks";
    area = fresh(1, 1);
    area->placeMisc(6, 4, world::Area::CHECKPOINT);
    EXPECT_FALSE(Events::canPlaceBlocking(*area, 5, 5)) << "no event on the other seven cells around";
}

TEST_F(PlacementRules, TheFirstSignStandsWithinSixteenStepsOfTheStart) {
    area = fresh(2, 2);
    const int sign = events().signId(0);
    // Steps are counted along x plus along y from the start at (2, 2), so (19, 2) is 17 away and
    // (18, 2) is 16.
    std::vector<int> list{19, 2};  // 17 steps away
    EXPECT_EQ(events().placeNearEvent(*area, list, 1, sign), 1) << "refused: the list is whole again";
    EXPECT_EQ(list, (std::vector<int>{19, 2}));
    EXPECT_EQ(code(19, 2), -1);
    list = {19, 2, 18, 2};
    // The result is the number of candidates left. It is the same whichever pair is drawn first:
    // (19, 2) either is never drawn or is refused and put back.
    EXPECT_EQ(events().placeNearEvent(*area, list, 2, sign), 1);
    EXPECT_EQ(code(18, 2), area->layout().firstItem() + sign) << "16 steps away is near enough";
    EXPECT_EQ(list, (std::vector<int>{19, 2}));
}

TEST_F(PlacementRules, UniqueChestsStandBeyondTheMiddleOfTheMap) {
    area = fresh(2, 2);
    // An entry is a pair whose second number is its count of chests, so this is a single entry
    // with one chest.
    events().unique = {3, 1};
    std::vector<int> list{16, 5}, rejected;
    // A refused pair goes to rejected and not back into the list, so it cannot be drawn again for
    // the same chest; 0 candidates are left. The map is 32 tiles wide: x 16 is 0.5 exactly and x
    // 17 just over it.
    EXPECT_EQ(events().placeUnique(*area, list, 1, 0, rejected), 0);
    EXPECT_EQ(rejected, (std::vector<int>{16, 5})) << "distance 0.5 exactly is not beyond the middle";
    list = {17, 5};
    rejected.clear();
    events().placeUnique(*area, list, 1, 0, rejected);
    EXPECT_EQ(code(17, 5), area->layout().firstSpecial() + world::EventLayout::UNIQUE_CHEST);
    EXPECT_TRUE(rejected.empty());
}

TEST_F(PlacementRules, GroupsComeFromTheBandOfTheirDistance) {
    struct Case {
        int groups;
        bool near;
        int x;
        int lo, hi;
    };
    // The map is 64 tiles wide: x 16 is distance 0.25, x 48 is 0.75, x 32 is 0.5.
    const Case cases[] = {{20, false, 16, 5, 9}, {20, false, 48, 15, 19}, {20, false, 5, 0, 4}, {20, true, 32, 5, 9},
                          {20, true, 31, 0, 4},  {19, false, 60, 15, 18}};
    kit::Random::seed(11);
    for (const auto& c : cases) {
        std::set<int> seen;
        // Both ends of the band have to turn up. With five groups drawn evenly, one given group is
        // missed sixty times running about once in 700,000 tries, and the fixed seed makes each
        // run the same.
        for (int i = 0; i < 60; ++i) {
            area = fresh(4, 1, c.groups);
            events().unique_group = c.near;
            // With no rewards left to place the group stands alone, so the empty weights do no
            // harm and the count stays 0.
            ASSERT_EQ(events().placeRandomEnemyGroup(*area, c.x, 8, {}, 0), 0);
            // Enemy codes are numbered group by group, MEMBERS codes to each, so the division
            // gives back the group.
            seen.insert(code(c.x, 8) / world::EventLayout::MEMBERS);
        }
        EXPECT_EQ(*seen.begin(), c.lo) << "x " << c.x;
        EXPECT_EQ(*seen.rbegin(), c.hi) << "x " << c.x;
    }
}

TEST_F(PlacementRules, AGroupGuardsARewardBesideItButNeverOnTheStart) {
    area = fresh(1, 1, 20);
    events().nItems = 4;
    std::vector<double> cdf{0, 0, 2, 2, 5};  // rewards 2 and 4 have weight
    wall(3, 1), wall(4, 2), wall(3, 3);
    // The result is the number of rewards still to place: unchanged when the group finds no cell
    // for one, one less when it does, and -1 when the group itself is not placed.
    EXPECT_EQ(events().placeRandomEnemyGroup(*area, 3, 2, cdf, 2), 2) << "only the start is free beside it";
    EXPECT_EQ(code(2, 2), -1);
    // Half of the total weight 5 is 2.5. That is past the running weight 2 of rewards 2 and 3, so
    // reward 4 is drawn.
    EXPECT_EQ(events().placeRandomEnemyGroup(*area, 8, 8, cdf, 2), 1);
    EXPECT_EQ(code(7, 8), area->layout().firstItem() + 4) << "the left cell first; quantile 2 * 1 / 4";
    EXPECT_EQ(events().placeRandomEnemyGroup(*area, 12, 8, cdf, 1), 0);
    EXPECT_EQ(code(11, 8), area->layout().firstItem()) << "quantile 0 draws reward 0, even of weight 0";
    EXPECT_EQ(events().placeRandomEnemyGroup(*area, 12, 12, cdf, 0), 0) << "nothing left to guard";
    EXPECT_EQ(code(11, 12), -1);
    EXPECT_EQ(events().placeRandomEnemyGroup(*area, 13, 12, cdf, 1), -1) << "no group touches another";
    EXPECT_EQ(events().placeRandomEnemyGroup(*area, 4, 12, {0, 0, 0, 0, 0}, 2), 1);
    EXPECT_EQ(code(3, 12), area->layout().firstItem()) << "with no weight anywhere the reward is reward 0";
}

TEST_F(PlacementRules, RewardsAreDrawnByQuantileOfTheRunningWeights) {
    struct Case {
        std::vector<double> cdf;
        double r;
        int reward;
    };
    // Quantile 0 is reward 0 whatever its weight, and so is every quantile when no reward weighs anything.
    const Case cases[] = {{{0, 0, 4, 4, 7}, 0, 0},    {{0, 0, 4, 4, 7}, 0.01, 2}, {{0, 0, 4, 4, 7}, 0.5, 2},
                          {{0, 0, 4, 4, 7}, 0.99, 4}, {{3, 3, 4}, 0, 0},          {{0, 0, 0}, 0.5, 0},
                          {{}, 0, 0}};
    // The draw takes the first reward whose running weight reaches r times the total. With a total
    // of 7, r 0.01 asks for 0.07 and r 0.5 for 3.5, both first reached by the 4 of reward 2, while
    // 0.99 asks for 6.93 and gets reward 4. At r 0 the very first entry already reaches 0, and an
    // empty list gives 0 as well.
    for (const auto& c : cases) EXPECT_EQ(Main::drawCDF(c.cdf, c.r), c.reward) << "r " << c.r;
}

} // namespace
