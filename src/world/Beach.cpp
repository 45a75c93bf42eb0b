/*
 * Builds a beach by carving: the map starts as solid wall, roads and patches are opened in it, and
 * segregateWalls turns what is left of the wall in the middle and on the right into sand and sea.
 * Cliffs, pools, objects and shells follow, and fixFloors evens out the ground near the end. The
 * steps of generate work on the tiles left by the earlier ones, so their order matters.
 */
#include "world/Beach.h"

#include <cmath>

#include "kit/Random.h"
#include "world/TileOverride.h"

namespace world {

int Beach::WALL = -1, Beach::WATER = -1;

namespace {
constexpr int BEACH_WALL_OFFSET = 17, BEACH_WATER_OFFSET = 4;
constexpr double LAND_BAND = 0.3, SAND_BAND = 0.6;
constexpr int EXPAND_TRIES = 4096;
constexpr int CLIFFS = 64, BEACH_CLIFF_OFFSET = 32, CLIFF_MIN = 15, CLIFF_SPAN = 30;
constexpr double CLIFF_JITTER = 0.25;
constexpr double PLAIN_SAND = 0.9;
constexpr int SHELL_OFFSET = 100, BEACH_DECORATION_OFFSET = 18, DECORATION_MARGIN = 10;
const std::vector<double> SAND_PATCHES{2, 1};
const std::vector<double> BEACH_POOLS{8, 2};
const std::vector<double> BEACH_OBJECTS{6, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1};
const std::vector<double> SHELLS{6, 6};
const std::vector<double> DECORATIONS{8, 1, 1};
} // namespace

// Sets both tile ids on first use. It is a function because the base constructor needs WALL before
// the body of Beach's own constructor runs.
int Beach::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + BEACH_WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + BEACH_WALL_OFFSET;
    }
    return WALL;
}

Beach::Beach(std::shared_ptr<world::Events> events) : Location(wallTile(), std::move(events)) {}

void Beach::generate() {
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    drawFloor(tileAt(WALL), SAND_PATCHES, FLOOR);
    segregateWalls();
    expandRandom(WALL, FLOOR, EXPAND_TRIES);
    expandRandom(WATER, FLOOR, EXPAND_TRIES);
    auto test = [this](const Tile& t, int x, int y) { return canPlace(t, x, y); };
    for (int i = 0; i < CLIFFS; ++i) {
        // Gives 15 to 44: a draw of 0.5 makes 30.
        int w = static_cast<int>(std::floor(kit::random() * CLIFF_SPAN + CLIFF_MIN));
        int h = static_cast<int>(std::floor(kit::random() * CLIFF_SPAN + CLIFF_MIN));
        drawCliff(Tile::UPPER_ST + BEACH_CLIFF_OFFSET, w, h, CLIFF_JITTER, test);
    }
    createWalls(WALL, WALL_TILE, FLOOR, {.altChance = 0, .specialChance = 0, .variant = -1});
    drawFloor(tileAt(FLOOR), BEACH_POOLS, WATER);
    drawObjects(BEACH_OBJECTS, Tile::UPPER_ST);
    {
        // The wall takes no shell while they are scattered; the catalogue is left as authored.
        TileOverride wall(WALL);
        wall.setPlacement(Tile::AUTOTILE);
        drawObjects(SHELLS, Tile::UPPER_ST + SHELL_OFFSET);
    }
    fixFloors();
    int maxX = static_cast<int>(std::floor(getTileWidth() * SAND_BAND)) - DECORATION_MARGIN;
    drawFloor(tileAt(FLOOR), DECORATIONS, Tile::AUTOTILE_ST + BEACH_DECORATION_OFFSET, {.minX = 0, .maxX = maxX});
}

// On a map 100 tiles wide a is 30 and b is 60: leftover wall turns to sand in columns 30 to 59 and
// to sea from 60 on, while columns 0 to 29 keep theirs.
void Beach::segregateWalls() {
    int w = getTileWidth(), h = getTileHeight();
    int a = static_cast<int>(std::floor(w * LAND_BAND)), b = static_cast<int>(std::floor(w * SAND_BAND));
    for (int y = 0; y < h; ++y)
        for (int x = a; x < b; ++x)
            if (Tile::unpackLower(getTile(x, y)) == WALL) setTile(x, y, tileAt(FLOOR));
    // The last column becomes sea whatever it held, roads included.
    for (int y = 0; y < h; ++y)
        for (int x = b; x < w; ++x)
            if (x == w - 1 || Tile::unpackLower(getTile(x, y)) == WALL) setTile(x, y, tileAt(WATER));
}

void Beach::fixFloors() {
    for (int y = 0; y < getTileHeight(); ++y)
        for (int x = 0; x < getTileWidth(); ++x) {
            // Ids from 48 up are left alone. The roads, laid with id 0, turn to sand here as well,
            // so a step that looks for PATH has to run earlier.
            if (Tile::unpackLower(getTile(x, y)) >= FIRST_VARIANT) continue;
            int id = kit::random() < PLAIN_SAND ? FLOOR : FIRST_VARIANT + static_cast<int>(kit::random() * VARIANTS);
            placeTile(x, y, tileAt(id));
        }
}

bool Beach::isPath(int32_t cell) const {
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) >= Tile::BRIDGE;
}

void Beach::handleHead(int x, int y, int tile) {
    if (tile == PATH) recordHead(x, y);
}

} // namespace world
