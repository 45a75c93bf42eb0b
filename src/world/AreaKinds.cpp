/*
 * Draws random starting points and drifts and hands them to the area's placeRoads to lay rivers
 * and side roads.
 */
#include "world/AreaKinds.h"

#include <cmath>

#include "kit/Random.h"
#include "world/Events.h"

namespace world {

void AreaKinds::placeRivers(Location& area, int water) {
    for (int i = 0; i < 2; ++i) {
        int x = static_cast<int>(std::floor(kit::random() * area.getTileWidth()));
        area.placeRoads(water, x, 0, 0, RIVER_DRIFT, false, {.branches = RIVER_BRANCHES, .density = RIVER_DENSITY});
    }
}

void AreaKinds::placeSideRoad(Location& area, int tile, const Location::RoadOptions& options) {
    // A flat list of x, y pairs, of which f picks one: with 6 numbers and a draw of 0.5, f is 1
    // and the road starts at (heads[2], heads[3]). The area must have an event set.
    const std::vector<int>& heads = area.events->heads;
    int f = static_cast<int>(std::floor(kit::random() * static_cast<double>(heads.size() / 2)));
    int dx = static_cast<int>(std::floor(kit::random() * SIDE_DRIFT_SPAN + SIDE_DRIFT_MIN));
    int dy = static_cast<int>(std::floor(kit::random() * SIDE_DRIFT_SPAN + SIDE_DRIFT_MIN));
    int x = heads.empty() ? 0 : heads[2 * f], y = heads.empty() ? 0 : heads[2 * f + 1];
    area.placeRoads(tile, x, y, dx, dy, false, options);
}

} // namespace world
