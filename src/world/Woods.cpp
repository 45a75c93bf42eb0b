/*
 * Grows a woods area on open ground instead of carving it from wall. Rivers go down first so that
 * the main path and the lane can bridge them, then ground patches, ponds and trees fill in around
 * both. The lane is only a marker: it keeps its own tile while the obstacles are placed and
 * becomes ground afterwards.
 */
#include "world/Woods.h"

#include "effects/Lights.h"
#include "kit/Random.h"
#include "world/AreaKinds.h"
#include "world/Events.h"

namespace world {

int Woods::PATH = -1, Woods::WATER = -1;

namespace {
const std::vector<double> FOREST{12, 1, 1, 1, 1, 1, 1, 1, 1, 10, 0, 10, 0, 1, 1, 0,
                                 0, 5, 0, 0, 5, 40, 0, 0, 0, 20, 0, 0, 0, 40};
const std::vector<double> GROUND_PATCHES{8, 1};
const std::vector<double> WOODS_PONDS{8, 1};
const std::vector<double> GROUND_VARIANTS{8, 2, 3, 1, 2};
constexpr int GROUND_PATCH_OFFSET = 4;
constexpr int LIGHT_PICTURE = 11;
constexpr double LIGHT_DEPTH = 0.35, LIGHT_SPEED = 0.125;
constexpr double MAIN_BRANCHES = 30, MAIN_DENSITY = 0.05;
} // namespace

Woods::Woods(std::shared_ptr<world::Events> events) : Location(FLOOR, std::move(events)) {
    // The base class only needs the constant FLOOR, so these ids can wait for the constructor
    // body.
    if (PATH == -1) {
        PATH = Tile::AUTOTILE_ST + AreaKinds::PATH_OFFSET;
        WATER = Tile::AUTOTILE_ANIM_ST;
    }
}

void Woods::generate() {
    AreaKinds::placeRivers(*this, WATER);
    placeRoads(PATH, startX(), startY(), 10, 0, true, {.branches = MAIN_BRANCHES, .density = MAIN_DENSITY});
    AreaKinds::placeSideRoad(*this, LANE);
    const Tile& ground = tileAt(FLOOR);
    drawFloor(ground, GROUND_PATCHES, Tile::AUTOTILE_ST + GROUND_PATCH_OFFSET);
    drawFloor(ground, WOODS_PONDS, WATER);
    drawObjects(FOREST, Tile::UPPER_ST);
    // Must follow the ponds and the forest, which would otherwise treat the lane as plain ground,
    // and precede the variants, which then cover it too.
    replace(tileAt(LANE), ground);
    drawFloor(ground, GROUND_VARIANTS, Tile::AUTOTILE_ST);
}

std::shared_ptr<kit::DisplayObject> Woods::getOverlay(AreaRenderer&) {
    return std::make_shared<Lights>(LIGHT_PICTURE, LIGHT_DEPTH, Lights::Options{.speed = LIGHT_SPEED, .copies = 2});
}

bool Woods::isPath(int32_t cell) const {
    int floor = Tile::unpackLower(cell);
    // Counts every upper tile id from BRIDGE upwards, not the bridge alone.
    return floor == LANE || floor == PATH || Tile::unpackUpper(cell, false) >= Tile::BRIDGE;
}

void Woods::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    int floor = Tile::unpackLower(cell);
    // Neither the lane nor water replaces a main path cell that is already laid.
    if (floor == PATH) return;
    if (tile == WATER || floor != WATER)
        Location::placeRoad(x, y, tile);
    else
        setTileMask(x, y, tileAt(Tile::BRIDGE).pack(cell));
}

void Woods::handleHead(int x, int y, int tile) {
    if (tile != WATER) recordHead(x, y);
}

} // namespace world
