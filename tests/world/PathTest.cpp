// The party's path search: its goal test, its limits of 33 steps and of the box around
// the start, and the order in which equally short routes are chosen.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/Area.h"
#include "world/Followers.h"
#include "world/Node.h"
#include "world/Tile.h"

using namespace world_test;
using world::Followers;
using world::Tile;

namespace {

// Searches routes on an open area and compares their length and cells with fixed expectations. The
// route tests read their result through route(), which turns the chain of nodes given to the
// callback into a list of cells, and they add rock or fire to the area between searches. The last
// test builds nodes by hand to check how depth adds up and compares.
struct PathTest : TileWorld<> {
    void SetUp() override {
        TileWorld::SetUp();
        area = makeArea(4, 4, 0);
    }
    void wall(int x, int y) { area->setTile(x, y, *Tile::list[ROCK]); }
    // The route found, start first; empty when the search fails.
    std::vector<std::pair<int, int>> route(int gx, int gy, int sx, int sy, int distance, int range = 10) {
        std::vector<std::pair<int, int>> out;
        bool ok = Followers::pathfind(gx, gy, sx, sy, distance, *area, [&](const world::Node::Ptr& n) {
            // The callback gets the last node, and the parents lead back to the start, so each
            // cell is put in at the front. The list counts cells, not steps: a route of 5 steps
            // has 6 entries.
            for (const world::Node* p = n.get(); p; p = p->parent.get()) out.insert(out.begin(), {p->x, p->y});
        }, range, range);
        // An empty list stands for failure here. A start equal to the goal also leaves it empty
        // although pathfind returns true, so that case is tested without this helper.
        if (!ok) out.clear();
        return out;
    }
    std::shared_ptr<world::Area> area;
};

TEST_F(PathTest, TheSearchStopsAtItsLimits) {
    struct Case {
        const char* what;
        int gx, gy, distance;
        bool found;
        size_t steps;
    };
    // The box reaches 10 cells from x 20, so x 30 is the last column expanded; x 31 is still
    // queued from there, but x 32 never is. A goal at 33 with distance 1 would need a node at 32.
    const Case cases[] = {
        {"free goal in the box", 25, 20, 0, true, 5},
        {"11 to the right: queued, so found", 31, 20, 0, true, 11},
        {"12 to the right, distance 0: the node 11 to the right is never expanded", 32, 20, 0, false, 0},
        {"12 to the right, distance 1: the node 11 to the right is near enough", 32, 20, 1, true, 11},
        {"13 to the right, distance 1", 33, 20, 1, false, 0},
    };
    for (const auto& c : cases) {
        auto r = route(c.gx, c.gy, 20, 20, c.distance);
        EXPECT_EQ(!r.empty(), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(r.size() - 1, c.steps) << c.what;
        }
    }
    bool called = false;
    EXPECT_TRUE(Followers::pathfind(7, 7, 7, 7, 0, *area, [&](const world::Node::Ptr&) { called = true; }));
    EXPECT_FALSE(called) << "start equal to goal succeeds without a route";
    wall(21, 20);
    EXPECT_TRUE(route(21, 20, 20, 20, 0).empty()) << "a blocked goal with distance 0 is never reached";
    auto r = route(21, 20, 20, 20, 1);
    ASSERT_EQ(r.size(), 1u) << "a blocked goal next to the start: the start itself is near enough";
}

// A corridor that snakes back and forth inside the box: found at 33 steps, not at 34.
TEST_F(PathTest, RoutesAreAtMost33StepsLong) {
    // Rock throughout the box leaves the corridor as the only way inside it. Where the corridor
    // touches open ground beyond the box there is no shortcut, since nodes out there are not
    // expanded.
    for (int y = 10; y <= 30; ++y)
        for (int x = 10; x <= 30; ++x) wall(x, y);
    std::vector<std::pair<int, int>> corridor;
    for (int x = 20; x <= 30; ++x) corridor.push_back({x, 20});
    for (int y = 21; y <= 22; ++y) corridor.push_back({30, y});
    for (int x = 29; x >= 10; --x) corridor.push_back({x, 22});
    for (int y = 23; y <= 24; ++y) corridor.push_back({10, y});
    for (int x = 11; x <= 20; ++x) corridor.push_back({x, 24});
    for (const auto& [x, y] : corridor) area->setTile(x, y, *Tile::list[GRASS]);
    ASSERT_GT(corridor.size(), 34u);
    // Entry i of the corridor lies i steps from the start: entry 33 is (10, 23), reached over 34
    // cells, and entry 34 is (10, 24), one step too far.
    EXPECT_EQ(route(corridor[33].first, corridor[33].second, 20, 20, 0).size(), 34u);
    EXPECT_TRUE(route(corridor[34].first, corridor[34].second, 20, 20, 0).empty());
}

TEST_F(PathTest, EquallyShortRoutesPreferLeftUpRightDownAndFireLast) {
    auto r = route(21, 21, 20, 20, 0);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], (std::pair{21, 20})) << "right is tried before down";
    area->placeTile(21, 20, *Tile::list[FIRE]);
    r = route(21, 21, 20, 20, 0);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], (std::pair{20, 21})) << "a step onto fire counts after the others";
}

TEST(NodeTest, DepthCarriesTheDistanceTerms) {
    auto a = std::make_shared<world::Node>(0, 0, nullptr);
    a->addTargetDist(3, 4);
    EXPECT_EQ(a->depth, 7);
    world::Node b(1, 0, a);
    EXPECT_EQ(b.depth, 8);
    auto c = std::make_shared<world::Node>(0, 0, nullptr);
    // Both nodes have the same depth, and a strict ordering has to answer false for equals.
    EXPECT_FALSE(world::Node::lessThan(c, std::make_shared<world::Node>(1, 1, nullptr)));
}

} // namespace
