#pragma once
// The shipped tile table, loaded once for the generation tests, and the checks every
// generated area must pass: the reachable part of the map from the start, and the
// regeneration loop the event set runs while too little of it is reachable.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "placeholders/PlaceholderEvents.h"
#include "world/Location.h"
#include "world/Tile.h"

namespace areagen_test {

// What the event set asks of a generated map before it places anything.
constexpr int MIN_REACHABLE = 4000;
constexpr int MAX_REGENERATIONS = 50;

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

// Builds an area as its map location does, regenerating (with emptied road ends) until
// enough of it is reachable, then runs the area's own step on the reachable list as the
// event set does. Answers the number of regenerations (-1 when it never was) and the
// reachable count the event set accepted.
struct Generation {
    int regenerations = -1;
    int reachable = 0;
};
inline Generation generateConnected(world::Location& area) {
    area.build();
    for (int tries = 0; tries < MAX_REGENERATIONS; ++tries) {
        std::vector<int> cells = reachableCells(area);
        int count = static_cast<int>(cells.size() / 2);
        if (count >= MIN_REACHABLE) {
            if (area.events->initEvents) area.events->initEvents(area, cells);
            return {tries, count};
        }
        area.events->heads.clear();
        area.regenerate();
    }
    return {};
}

class AreaGenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadTiles(); }
    void SetUp() override {
        if (world::Tile::list.size() <= 200) GTEST_SKIP() << "no tile table";
    }
};

} // namespace areagen_test
