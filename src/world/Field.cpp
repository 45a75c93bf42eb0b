/*
 * Builds the map in layers: rivers, then roads from the start, then cliff rings, ground variants,
 * ponds and objects. The rivers must come before the roads, because placeRoad lays a bridge where
 * the cell's lower tile is already water. isPath then accepts bridges as path, and handleHead
 * records the heads whose tile is not water.
 */
#include "world/Field.h"

#include <cmath>

#include "kit/Random.h"
#include "world/AreaKinds.h"

namespace world {

int Field::PATH = -1, Field::WATER = -1;

namespace {
const std::vector<double> FIELD_OBJECTS{8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0,
                                        0, 0.5, 0, 0, 0.5, 1, 0, 0, 0, 0.5, 0, 0, 0, 1};
const std::vector<double> FIELD_GROUND_VARIANTS{8, 2, 2, 1, 2, 2};
const std::vector<double> FIELD_PONDS{8, 1};
constexpr int CLIFF_RINGS = 64, FIELD_CLIFF_OFFSET = 32;
constexpr int RING_MIN = 15, RING_SPAN = 40;
constexpr double RING_JITTER = 0.25;
} // namespace

Field::Field(std::shared_ptr<world::Events> events) : Location(FLOOR, std::move(events)) {
    if (PATH == -1) {
        PATH = Tile::AUTOTILE_ST + AreaKinds::PATH_OFFSET;
        WATER = Tile::AUTOTILE_ANIM_ST;
    }
}

void Field::generate() {
    AreaKinds::placeRivers(*this, WATER);
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    auto test = [this](const Tile& t, int x, int y) { return canPlace(t, x, y); };
    for (int i = 0; i < CLIFF_RINGS; ++i) {
        // With a random number from 0 up to but not including 1, a side is 15 to 54; 0.5 gives 0.5
        // * 40 + 15 = 35.
        int w = static_cast<int>(std::floor(kit::random() * RING_SPAN + RING_MIN));
        int h = static_cast<int>(std::floor(kit::random() * RING_SPAN + RING_MIN));
        drawCliff(Tile::UPPER_ST + FIELD_CLIFF_OFFSET, w, h, RING_JITTER, test);
    }
    const Tile& ground = tileAt(FLOOR);
    drawFloor(ground, FIELD_GROUND_VARIANTS, Tile::AUTOTILE_ST);
    drawFloor(ground, FIELD_PONDS, WATER);
    drawObjects(FIELD_OBJECTS, Tile::UPPER_ST);
}

bool Field::isPath(int32_t cell) const {
    // A bridge shows in the upper tile, so a test of the lower tile alone would miss it.
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) >= Tile::BRIDGE;
}

void Field::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    if (tile == PATH && Tile::unpackLower(cell) == WATER)
        setTileMask(x, y, tileAt(Tile::BRIDGE).pack(cell));
    else
        Location::placeRoad(x, y, tile);
}

void Field::handleHead(int x, int y, int tile) {
    if (tile != WATER) recordHead(x, y);
}

} // namespace world
