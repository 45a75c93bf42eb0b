#pragma once
// The shipped tile table, loaded for each generation test, and the checks every
// generated area must pass: the reachable part of the map from the start, and an
// event set that only regenerates the map while too little of it is reachable.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/Events.h"

namespace world {
class Area;
class Location;
}

namespace areagen_test {

// What the event set asks of a generated map before it places anything.
constexpr int MIN_REACHABLE = world::Events::MIN_REACHABLE;

// Loads the shipped tile table from the run folder, once.
void loadTiles();

// Tiles reachable from the area's start by steps left, up, right and down, as x, y pairs.
std::vector<int> reachableCells(const world::Area& area);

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
    std::vector<int> createAccessibilityMap(world::Area& area) override;
};
inline std::shared_ptr<TerrainOnly> terrainOnly() { return std::make_shared<TerrainOnly>(); }

// Builds an area as its map location does and answers how many free tiles its event
// set found reachable on the map it kept.
struct Generation {
    int reachable = 0;
};
Generation generateConnected(world::Location& area);

class AreaGenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace areagen_test
