/*
 * Lays out a bog on open ground: water first, then roads across it, then a trail, patches, pools
 * and objects. placeRoad settles what happens where water and roads cross, and handleHead records
 * the road ends from which the trail can start.
 */
#include "world/Bog.h"

#include "shell/Fog.h"
#include "world/AreaKinds.h"

namespace world {

int Bog::PATH = -1, Bog::WATER = -1;

namespace {
constexpr double BOG_FOG_ALPHA = 0.35;
constexpr int BOG_FOG_WIDTH = 320, BOG_FOG_HEIGHT = 224;
constexpr int BOG_WATER_OFFSET = 1, BOG_PATCH_OFFSET = 4, LATE_OFFSET = 1;
const std::vector<double> BOG_GROUND_PATCHES{8, 1};
const std::vector<double> BOG_POOLS{8, 20};
const std::vector<double> BOG_OBJECTS{8, 1, 1, 20, 1, 0, 0, 0, 1, 0, 0, 5, 0, 1, 1, 5, 0, 0, 0, 5, 0, 3, 0, 0, 0, 3};
const std::vector<double> BOG_LATE_PATCHES{8, 3, 1, 5};
} // namespace

Bog::Bog(std::shared_ptr<world::Events> events) : Location(FLOOR, std::move(events)) {
    if (PATH == -1) {
        PATH = Tile::AUTOTILE_ST + AreaKinds::PATH_OFFSET;
        WATER = Tile::AUTOTILE_ANIM_ST + BOG_WATER_OFFSET;
    }
}

void Bog::generate() {
    // The rivers come first because placeRoad leaves PATH cells as they are: a river laid later
    // would be interrupted where it met a road, with no bridge.
    AreaKinds::placeRivers(*this, WATER);
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    AreaKinds::placeSideRoad(*this, TRAIL);
    const Tile& ground = tileAt(FLOOR);
    drawFloor(ground, BOG_GROUND_PATCHES, Tile::AUTOTILE_ST + BOG_PATCH_OFFSET);
    drawFloor(ground, BOG_POOLS, WATER);
    drawObjects(BOG_OBJECTS, Tile::UPPER_ST);
    // Up to here isPath takes the trail for a path; now it becomes plain ground, which the late
    // patches may cover.
    replace(tileAt(TRAIL), ground);
    drawFloor(ground, BOG_LATE_PATCHES, Tile::AUTOTILE_ST + LATE_OFFSET);
}

std::shared_ptr<kit::DisplayObject> Bog::getOverlay(AreaRenderer&) {
    return std::make_shared<Fog>(BOG_FOG_ALPHA, BOG_FOG_WIDTH, BOG_FOG_HEIGHT);
}

bool Bog::isPath(int32_t cell) const {
    int floor = Tile::unpackLower(cell);
    return floor == TRAIL || floor == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Bog::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    int floor = Tile::unpackLower(cell);
    if (floor == PATH) return;
    // Water replaces the cell, while a road or trail that meets water becomes a bridge.
    if (tile == WATER || floor != WATER)
        setTile(x, y, tileAt(tile));
    else
        placeTile(x, y, tileAt(Tile::BRIDGE));
}

void Bog::handleHead(int x, int y, int tile) {
    if (tile != WATER) recordHead(x, y);
}

} // namespace world
