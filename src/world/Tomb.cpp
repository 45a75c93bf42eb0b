#include "world/Tomb.h"

#include <cmath>

#include "Fog.h"
#include "kit/Random.h"
#include "world/AreaKinds.h"

namespace world {

int Tomb::WATER = -1, Tomb::WALL = -1, Tomb::PATH = -1;

namespace {
constexpr int WATER_OFFSET = 2, WALL_OFFSET = 5, PATH_OFFSET = 11;
constexpr double FOG_ALPHA = 0.5;
constexpr int FOG_WIDTH = 320, FOG_HEIGHT = 224;
constexpr int EXPAND_TRIES = 4096;
constexpr int PLAIN_WALL_LAST = 9;
constexpr double TORCH_CHANCE = 0.1, DECORATION_CHANCE = 0.1;
constexpr int DECORATION_OFFSET = 98;
constexpr int VARIANT_OFFSET = 8, LATE_VARIANT_OFFSET = 6, BONES_OFFSET = 48, GRAVES_OFFSET = 71;
const std::vector<double> CARVED_PATCHES{2, 1};
const std::vector<double> VARIANTS{8, 1, 1, 1, 1};
const std::vector<double> POOLS{8, 1};
const std::vector<double> RUBBLE{6, 1, 0.5};
const std::vector<double> BONES{8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1};
const std::vector<double> GRAVES{8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16};
const std::vector<double> LATE_VARIANTS{8, 2, 2};
} // namespace

int Tomb::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + WALL_OFFSET;
        PATH = Tile::AUTOTILE_ST + PATH_OFFSET;
    }
    return WALL;
}

Tomb::Tomb(std::shared_ptr<world::Events> events) : Location(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Tomb::getOverlay(AreaRenderer&) {
    return std::make_shared<Fog>(FOG_ALPHA, FOG_WIDTH, FOG_HEIGHT);
}

void Tomb::generate() {
    int x = static_cast<int>(std::floor(kit::random() * getTileWidth()));
    placeRoads(WATER, x, 0, 0, AreaKinds::RIVER_DRIFT, false,
               {.branches = AreaKinds::RIVER_BRANCHES, .density = AreaKinds::RIVER_DENSITY});
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    AreaKinds::placeSideRoad(*this, SIDE_ROAD);
    drawFloor(tileAt(WALL), CARVED_PATCHES, FLOOR);
    expandRandom(WALL, FLOOR, EXPAND_TRIES);
    createWalls(WALL, WALL_TILE, FLOOR,
                {.altChance = 0.3, .specialChance = 0.5, .variant = 0,
                 .onFace = [this](int fx, int fy) { placeWallEvents(fx, fy); }});
    const Tile& floor = tileAt(FLOOR);
    drawFloor(floor, VARIANTS, Tile::AUTOTILE_ST + VARIANT_OFFSET);
    drawFloor(floor, POOLS, WATER);
    drawObjects(RUBBLE, FLOOR);
    drawObjects(BONES, Tile::UPPER_ST + BONES_OFFSET);
    drawObjects(GRAVES, Tile::UPPER_ST + GRAVES_OFFSET);
    replace(tileAt(SIDE_ROAD), floor);
    drawFloor(floor, LATE_VARIANTS, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET);
}

void Tomb::placeWallEvents(int x, int y) {
    if (y == 0) return;
    if (Tile::unpackLower(getTile(x, y - 1)) <= PLAIN_WALL_LAST) {
        if (kit::random() < TORCH_CHANCE) placeTile(x, y - 1, tileAt(Tile::TORCH));
        return;
    }
    if (kit::random() < DECORATION_CHANCE) {
        int id = Tile::UPPER_ST + DECORATION_OFFSET + (kit::random() >= 0.5 ? 1 : 0);
        placeTile(x, y - 1, tileAt(id));
    }
}

bool Tomb::isPath(int32_t cell) const {
    int floor = Tile::unpackLower(cell);
    return floor == SIDE_ROAD || floor == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Tomb::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    int floor = Tile::unpackLower(cell);
    if (floor == PATH) return;
    if (tile != WATER && floor == WATER)
        setTileMask(x, y, tileAt(Tile::BRIDGE).pack(cell));
    else
        setTileMask(x, y, tileAt(tile).pack(0));
}

void Tomb::handleHead(int x, int y, int tile) {
    if (tile != WATER) recordHead(x, y);
}

} // namespace world
