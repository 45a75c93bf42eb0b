/*
 * Carves a tomb out of solid wall. The constructor resolves the shared tile ids, because the base
 * class needs the wall id first; generate then lays river, main road and side road, widens the
 * carved ground, raises the walls and dresses the result. The river has to come before the roads,
 * since placeRoad makes a bridge only where it finds water already lying.
 */
#include "world/Tomb.h"

#include <cmath>

#include "kit/Random.h"
#include "shell/Fog.h"
#include "world/AreaKinds.h"
#include "world/Dressing.h"
#include "world/SectionTiles.h"

namespace world {

int Tomb::WATER = -1, Tomb::WALL = -1, Tomb::PATH = -1;

namespace {
constexpr SectionTiles TOMB_TILES{.waterOffset = SectionTiles::ROCK_WATER,
                              .wallOffset = SectionTiles::ROCK_WALL,
                              .pathOffset = SectionTiles::TOMB_PATH};
constexpr double TOMB_FOG_ALPHA = 0.5;
constexpr int TOMB_FOG_WIDTH = 320, TOMB_FOG_HEIGHT = 224;
constexpr int TOMB_EXPAND_TRIES = 4096;
constexpr int TOMB_PLAIN_WALL_LAST = 9;
constexpr double TOMB_TORCH_CHANCE = 0.1, TOMB_DECORATION_CHANCE = 0.1;
constexpr int TOMB_DECORATION_OFFSET = 98;
const std::vector<double> CARVED_PATCHES{2, 1};
} // namespace

int Tomb::wallTile() { return TOMB_TILES.resolve(WATER, WALL, &PATH); }

Tomb::Tomb(std::shared_ptr<world::Events> events) : Location(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Tomb::getOverlay(AreaRenderer&) {
    return std::make_shared<Fog>(TOMB_FOG_ALPHA, TOMB_FOG_WIDTH, TOMB_FOG_HEIGHT);
}

void Tomb::generate() {
    int x = static_cast<int>(std::floor(kit::random() * getTileWidth()));
    placeRoads(WATER, x, 0, 0, AreaKinds::RIVER_DRIFT, false,
               {.branches = AreaKinds::RIVER_BRANCHES, .density = AreaKinds::RIVER_DENSITY});
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    AreaKinds::placeSideRoad(*this, SIDE_ROAD);
    // Both calls move the border between WALL and FLOOR, so they must be finished before
    // createWalls puts faces along it.
    drawFloor(tileAt(WALL), CARVED_PATCHES, FLOOR);
    expandRandom(WALL, FLOOR, TOMB_EXPAND_TRIES);
    createWalls(WALL, WALL_TILE, FLOOR,
                {.altChance = 0.3, .specialChance = 0.5, .variant = 0,
                 .onFace = [this](int fx, int fy) { placeWallEvents(fx, fy); }});
    Dressing dressing = Dressing::tomb(WATER);
    dressing.pathBack = SIDE_ROAD;
    dressing.apply(*this);
}

// Works on the cell above the face at (x, y), which the top row does not have. A lower tile id up
// to 9 there gets a torch with chance 0.1; a higher one gets a decoration with chance 0.1,
// UPPER_ST + 98 or + 99 at even odds.
void Tomb::placeWallEvents(int x, int y) {
    if (y == 0) return;
    if (Tile::unpackLower(getTile(x, y - 1)) <= TOMB_PLAIN_WALL_LAST) {
        if (kit::random() < TOMB_TORCH_CHANCE) placeTile(x, y - 1, tileAt(Tile::TORCH));
        return;
    }
    if (kit::random() < TOMB_DECORATION_CHANCE) {
        int id = Tile::UPPER_ST + TOMB_DECORATION_OFFSET + (kit::random() >= 0.5 ? 1 : 0);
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
    // The main road is kept as it is, so the side road cannot replace it where the two meet.
    if (floor == PATH) return;
    // The bridge is packed over the old cell, whose floor stays WATER. That is why isPath has to
    // look for the bridge in the upper layer.
    if (tile != WATER && floor == WATER)
        setTileMask(x, y, tileAt(Tile::BRIDGE).pack(cell));
    else
        setTileMask(x, y, tileAt(tile).pack(0));
}

void Tomb::handleHead(int x, int y, int tile) {
    if (tile != WATER) recordHead(x, y);
}

} // namespace world
