#pragma once
// The road recipes several area kinds share: the pair of rivers that run down from the
// top row, and a side road from a recorded road end. Stateless; they draw through the
// area's own placeRoads, so each kind's placeRoad and handleHead apply.
#include "world/Location.h"

namespace world {

struct AreaKinds {
    // Offset of the shared road tile from the autotile section.
    static constexpr int PATH_OFFSET = 2;
    static constexpr double RIVER_BRANCHES = 5, RIVER_DENSITY = 0.015625;
    static constexpr int RIVER_DRIFT = 10;
    static constexpr int SIDE_DRIFT_MIN = 5, SIDE_DRIFT_SPAN = 5;

    // Two rivers of water, each from a random column of the top row.
    static void placeRivers(Location& area, int water);
    // A road of tile from a random recorded road end ((0, 0) when none is recorded), with
    // each drift component from 5 to 9.
    static void placeSideRoad(Location& area, int tile, const Location::RoadOptions& options = {});
};

} // namespace world
