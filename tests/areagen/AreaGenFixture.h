#pragma once
// The shipped tile table, loaded for each generation test, and the checks every
// generated area must pass: the reachable part of the map from the start, and an
// event set that only regenerates the map while too little of it is reachable.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "harness/FreshRun.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "world/Events.h"
#include "world/Location.h"
#include "world/Tile.h"

namespace areagen_test {

// What the event set asks of a generated map before it places anything.
constexpr int MIN_REACHABLE = world::Events::MIN_REACHABLE;

inline void loadTiles() {
    if (world::Tile::list.size() > 200) return;
    std::ifstream in("data/tiles", std::ios::binary);
    ASSERT_TRUE(in) << "data/tiles is built into the run folder";
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    kit::ByteArray b(std::move(bytes));
    world::Tile::init(b);
}

// Tiles reachable from the area's start by steps left, up, right and down, as x, y pairs.
inline std::vector<int> reachableCells(const world::Area& area) {
    int w = area.getTileWidth(), h = area.getTileHeight();
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    std::deque<std::pair<int, int>> open{{area.startX(), area.startY()}};
    seen[area.startX() + area.startY() * w] = 1;
    std::vector<int> cells;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        cells.insert(cells.end(), {x, y});
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            int nx = x + dx, ny = y + dy;
            if (!area.contains(nx, ny) || seen[nx + ny * w]) continue;
            if (world::Tile::isBlocking(area.getTile(nx, ny), area)) continue;
            seen[nx + ny * w] = 1;
            open.emplace_back(nx, ny);
        }
    }
    return cells;
}

inline int reachable(const world::Area& area) { return static_cast<int>(reachableCells(area).size() / 2); }

// An event set that places nothing of its own: building an area with it draws the map
// again until enough of it is reachable and runs the area's own placing steps, as for
// every area, and leaves the terrain otherwise untouched. It remembers how many free
// tiles it found reachable on the map it kept (before a step like the crystal caves'
// river took some of them).
struct TerrainOnly : world::Events {
    TerrainOnly() { nEnemies = nItems = nTreasure = nFountains = 0; }
    int accepted = 0;
    std::vector<int> acceptedCells;  // x, y pairs
    std::vector<int> createAccessibilityMap(world::Area& area) override {
        auto list = world::Events::createAccessibilityMap(area);
        accepted = static_cast<int>(list.size() / 2);
        acceptedCells = list;
        return list;
    }
};
inline std::shared_ptr<TerrainOnly> terrainOnly() { return std::make_shared<TerrainOnly>(); }

// Builds an area as its map location does and answers how many free tiles its event
// set found reachable on the map it kept.
struct Generation {
    int reachable = 0;
};
inline Generation generateConnected(world::Location& area) {
    area.build();
    auto* events = dynamic_cast<TerrainOnly*>(area.events.get());
    return {events ? events->accepted : reachable(area)};
}

class AreaGenTest : public ::testing::Test {
protected:
    void SetUp() override { loadTiles(); }
    void TearDown() override { FreshRun::reset(); }
};

} // namespace areagen_test
