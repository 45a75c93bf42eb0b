#include "world/Ice.h"

#include "battlescreen/BattleRenderer.h"
#include "effects/Snow.h"
#include "kit/Random.h"
#include "world/AreaKinds.h"
#include "world/TileOverride.h"

namespace world {

int Ice::WALL = -1;

namespace {
constexpr int ICE_WALL_OFFSET = 20, ICE_PATCH_OFFSET = 21;
constexpr int ICE_EXPAND_TRIES = 8192;
constexpr int WALL_FAMILY = 10;
constexpr int ICE_ROCK_OFFSET = 106, DRIFT_OFFSET = 117;
constexpr double VARIANT_SHARE = 0.5;
const std::vector<double> ICE_GROUND_PATCHES{2, 1};
const std::vector<double> ICE_ROCKS{6, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0};
const std::vector<double> DRIFTS{6, 1, 0, 0.5, 0, 0, 0, 2, 0, 0, 0, 2};
const std::vector<double> LATE_PATCHES{8, 4};
} // namespace

int Ice::wallTile() {
    if (WALL == -1) WALL = Tile::AUTOTILE_ST + ICE_WALL_OFFSET;
    return WALL;
}

Ice::Ice(std::shared_ptr<world::Events> events) : Location(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Ice::getOverlay(AreaRenderer&) { return BattleRenderer::getSnow(); }

void Ice::generate() {
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    AreaKinds::placeSideRoad(*this, PATH);
    drawFloor(tileAt(WALL), ICE_GROUND_PATCHES, FLOOR);
    expandRandom(WALL, FLOOR, ICE_EXPAND_TRIES);
    createWalls(WALL, WALL_TILE, FLOOR, {.altChance = 0, .specialChance = 0, .variant = -1});
    closeTopRow();
    drawObjects(ICE_ROCKS, Tile::UPPER_ST + ICE_ROCK_OFFSET);
    {
        // The wall takes no drift while they are scattered; the catalogue is left as authored.
        TileOverride wall(WALL);
        wall.setPlacement(Tile::AUTOTILE);
        drawObjects(DRIFTS, Tile::UPPER_ST + DRIFT_OFFSET);
    }
    replace(tileAt(PATH), tileAt(FLOOR));
    drawFloor(tileAt(FLOOR), LATE_PATCHES, Tile::AUTOTILE_ST + ICE_PATCH_OFFSET);
    fixFloor();
}

// A face in the top row has no room for its top above it; there the wall stays plain, so
// nothing that stands against a face (the tundra's figures, two cells tall) lands there.
void Ice::closeTopRow() {
    for (int x = 0; x < getTileWidth(); ++x) {
        int floor = Tile::unpackLower(getTile(x, 0));
        bool face = floor >= WALL_TILE && floor < WALL_TILE + WALL_FAMILY && (floor - WALL_TILE) % 2 == 1;
        if (face) setTile(x, 0, tileAt(WALL));
    }
}

void Ice::fixFloor() {
    const Tile& ground = tileAt(FLOOR);
    const Tile& variant = tileAt(FLOOR_VARIANT);
    for (int y = 0; y < getTileHeight(); ++y)
        for (int x = 0; x < getTileWidth(); ++x) {
            int32_t cell = getTile(x, y);
            if (ground.is(cell) && kit::random() < VARIANT_SHARE) setTileMask(x, y, variant.pack(cell));
        }
}

bool Ice::isPath(int32_t cell) const {
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) >= Tile::BRIDGE;
}

void Ice::handleHead(int x, int y, int tile) {
    if (tile == PATH) recordHead(x, y);
}

} // namespace world
