// The route search that lays the woods' and the field's paths while they are generated.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "world/Area.h"
#include "world/quest/GridSearch.h"

using openquest_test::TileTable;
using world::Tile;
using world::quest::GridSearch;

namespace {
constexpr int GRASS = 0, TRAIL = 1, SAND = 47;

// Follows the parent links back from the goal, so the cells come goal first and start last; a null
// goal gives an empty list.
std::vector<std::pair<int, int>> route(const world::Node::Ptr& goal) {
    std::vector<std::pair<int, int>> cells;
    for (auto n = goal; n; n = n->parent) cells.emplace_back(n->x, n->y);
    return cells;
}
} // namespace

struct Routes : TileTable {
    std::shared_ptr<world::Area> area;
    void SetUp() override {
        TileTable::SetUp();
        area = std::make_shared<world::Area>(2, 1, SAND);
    }
    // The result tells whether the goal was reached, while found is filled by the callback alone.
    // It therefore stays null when no callback comes, as for equal cells.
    bool find(int x0, int y0, int x1, int y1, world::Node::Ptr& found) {
        return GridSearch::route(*area, x0, y0, x1, y1, Tile::at(TRAIL), Tile::at(GRASS),
                                 [&](const world::Node::Ptr& n) { found = n; });
    }
};

TEST_F(Routes, SameCellIsFoundWithoutACallAndNeighboursJoinDirectly) {
    world::Node::Ptr found;
    EXPECT_TRUE(find(4, 4, 4, 4, found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(find(4, 4, 5, 4, found));
    ASSERT_TRUE(found);
    EXPECT_EQ(route(found), (std::vector<std::pair<int, int>>{{5, 4}, {4, 4}}));
}

TEST_F(Routes, ARouteFollowsTheFreeTileAroundDearGround) {
    // A trail that bends down and back up around the straight way, over dear sand.
    for (int x = 2; x <= 12; ++x) area->setTile(x, 10, Tile::at(TRAIL));
    // The two arms join the row at y = 10, so the trail runs from (2, 5) down, across and up to
    // (12, 5).
    for (int y = 5; y <= 10; ++y) {
        area->setTile(2, y, Tile::at(TRAIL));
        area->setTile(12, y, Tile::at(TRAIL));
    }
    world::Node::Ptr found;
    ASSERT_TRUE(find(2, 5, 12, 5, found));
    auto cells = route(found);
    // 5 steps down, 10 across and 5 up make 20 steps and 21 cells; the straight way has only 10
    // steps but crosses sand.
    EXPECT_EQ(cells.size(), 21u) << "down the trail, along it and up again: 20 steps";
    for (auto [x, y] : cells) EXPECT_TRUE(Tile::at(TRAIL).is(area->getTile(x, y))) << x << ", " << y;
    // Neighbouring entries must differ by one step along one axis, which rules out diagonals and
    // gaps.
    for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(std::abs(cells[i].first - cells[i - 1].first) + std::abs(cells[i].second - cells[i - 1].second), 1);
}

TEST_F(Routes, AGoalOffTheMapIsNeverReached) {
    world::Node::Ptr found;
    EXPECT_FALSE(find(1, 1, 40, 3, found));
    EXPECT_FALSE(found);
}
