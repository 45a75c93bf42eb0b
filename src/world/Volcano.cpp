/*
 * Builds a volcano area from solid rock in layers, each drawn on what the one before left. Three
 * lava rivers come first, then the roads, then the widened ground with its walls, pools and
 * objects. The roads keep their own tile until late, which holds them apart from the ground that
 * embers and lava are drawn on.
 */
#include "world/Volcano.h"

#include <cmath>

#include "kit/Random.h"
#include "world/AreaKinds.h"

namespace world {

int Volcano::WALL = -1, Volcano::WATER = -1;

namespace {
constexpr int VOLCANO_WALL_OFFSET = 16, LAVA_OFFSET = 3;
constexpr int LAVA_RIVERS = 3;
constexpr int VOLCANO_EXPAND_TRIES = 4096;
constexpr double WALL_ALT_CHANCE = 0.3;
const std::vector<double> VOLCANO_GROUND_PATCHES{2, 1};
const std::vector<double> EMBERS{8, 1};
const std::vector<double> LAVA_POOLS{8, 16};
const std::vector<double> VENTS{6, 1};
const std::vector<double> ROCKS{6, 1, 1, 0, 0, 0.5, 0.5, 2, 0, 0, 0, 0.5, 0, 2};
const std::vector<double> VOLCANO_GROUND_VARIANTS{8, 2, 4};
constexpr int EMBER_OFFSET = 15, VOLCANO_VARIANT_OFFSET = 13, VENT_OFFSET = 83, ROCK_OFFSET = 48;
} // namespace

int Volcano::wallTile() {
    // WALL alone tells whether the ids are resolved, so WATER has to be set in the same branch.
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + LAVA_OFFSET;
        WALL = Tile::AUTOTILE_ST + VOLCANO_WALL_OFFSET;
    }
    return WALL;
}

Volcano::Volcano(std::shared_ptr<world::Events> events) : Location(wallTile(), std::move(events)) {}

void Volcano::generate() {
    for (int i = 0; i < LAVA_RIVERS; ++i) {
        int x = static_cast<int>(std::floor(kit::random() * getTileWidth()));
        placeRoads(WATER, x, 0, 0, AreaKinds::RIVER_DRIFT, false,
                   {.branches = AreaKinds::RIVER_BRANCHES, .density = AreaKinds::RIVER_DENSITY});
    }
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    AreaKinds::placeSideRoad(*this, PATH);
    drawFloor(tileAt(WALL), VOLCANO_GROUND_PATCHES, FLOOR);
    expandRandom(WALL, FLOOR, VOLCANO_EXPAND_TRIES);
    createWalls(WALL, WALL_TILE, FLOOR, {.altChance = WALL_ALT_CHANCE, .specialChance = 0, .variant = -1});
    const Tile& ground = tileAt(FLOOR);
    drawFloor(ground, EMBERS, Tile::AUTOTILE_ST + EMBER_OFFSET);
    drawFloor(ground, LAVA_POOLS, WATER);
    drawObjects(VENTS, Tile::UPPER_ST + VENT_OFFSET);
    drawObjects(ROCKS, Tile::UPPER_ST + ROCK_OFFSET);
    // Turning the roads into ground any earlier would let the lava pools be drawn on them. Done
    // here, they still receive the ground variants of the next call.
    replace(tileAt(PATH), ground);
    drawFloor(ground, VOLCANO_GROUND_VARIANTS, Tile::AUTOTILE_ST + VOLCANO_VARIANT_OFFSET);
}

bool Volcano::isPath(int32_t cell) const {
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Volcano::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    // Only a road meeting lava becomes a bridge; in every other case the old cell is replaced.
    // Lava laid after the roads would therefore cut them, so the rivers stay first in generate.
    if (tile == PATH && Tile::unpackLower(cell) == WATER)
        setTileMask(x, y, tileAt(Tile::BRIDGE).pack(cell));
    else
        setTileMask(x, y, tileAt(tile).pack(0));
}

void Volcano::handleHead(int x, int y, int tile) {
    // The side road is laid with PATH too, so its heads are recorded like the main road's, while
    // those of lava are not.
    if (tile == PATH) recordHead(x, y);
}

} // namespace world
