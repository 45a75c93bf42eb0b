/*
 * Carves a cave out of solid wall: rivers, bridged roads and patches first, then walls, pools and
 * objects. The crystal kind gets one more river, made in two stages. During generation placeRiver
 * marks its course and leaves createRiver in the event set's initEvents hook; createRiver then
 * turns the marks into water and bridges and takes flooded positions out of the list it is given.
 */
#include "world/Cave.h"

#include <cmath>

#include "effects/Lights.h"
#include "kit/Random.h"
#include "world/AreaKinds.h"
#include "world/Events.h"
#include "world/TileOverride.h"

namespace world {

int Cave::WALL = -1, Cave::WATER = -1;

namespace {
constexpr int CAVE_WALL_OFFSET = 5, CAVE_WATER_OFFSET = 2;
constexpr int CAVE_LIGHT_PICTURE = 10;
constexpr double CAVE_LIGHT_DEPTH = 0.25, CAVE_LIGHT_SPEED = 0.125;
constexpr int CAVE_EXPAND_TRIES = 4096;
constexpr int CAVE_WALL_FAMILY = 2;
constexpr int CAVE_VARIANT_OFFSET = 8, CAVE_LATE_VARIANT_OFFSET = 6, CAVE_OBJECT_OFFSET = 48;
const std::vector<double> CAVE_CARVED_PATCHES{2, 1};
const std::vector<double> CAVE_VARIANTS{8, 1, 1, 1};
const std::vector<double> CAVE_POOLS{8, 1};
const std::vector<double> BOULDERS{6, 1, 0.5};
const std::vector<double> CAVE_OBJECTS{6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2};
const std::vector<double> CRYSTAL_OBJECTS{6, 1, 1, 1, 1, 6, 6, 0, 0, 1, 0, 6, 0, 0, 0, 1};
const std::vector<double> LATE_VARIANTS{8, 4, 2};
constexpr double RIVER_HOME = 0.4;
} // namespace

int Cave::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + CAVE_WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + CAVE_WALL_OFFSET;
    }
    return WALL;
}

Cave::Cave(std::shared_ptr<world::Events> events, bool isCrystal)
    : Location(wallTile(), std::move(events)), isCrystal(isCrystal) {}

void Cave::generate() {
    AreaKinds::placeRivers(*this, WATER);
    placeRoads(ROAD, startX(), startY(), 10, 0, true);
    // Needs the road ends that handleHead recorded during the call above.
    AreaKinds::placeSideRoad(*this, ROAD);
    drawFloor(tileAt(WALL), CAVE_CARVED_PATCHES, FLOOR);
    expandRandom(WALL, FLOOR, CAVE_EXPAND_TRIES);
    // Done before createWalls, so that the walls are formed with the river's course already open.
    if (isCrystal) placeRiver(*this);
    createWalls(WALL, CAVE_WALL_FAMILY, FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    const Tile& floor = tileAt(FLOOR);
    drawFloor(floor, CAVE_VARIANTS, Tile::AUTOTILE_ST + CAVE_VARIANT_OFFSET);
    drawFloor(floor, CAVE_POOLS, WATER);
    {
        // River crossings keep objects off while the objects are scattered, and only then:
        // a boulder on a crossing's bridge would cut the path the bridge keeps open.
        TileOverride crossings(RIVER_CROSSING);
        crossings.setBlocking(true);
        drawObjects(BOULDERS, Tile::UPPER_ST);
        drawObjects(isCrystal ? CRYSTAL_OBJECTS : CAVE_OBJECTS, Tile::UPPER_ST + CAVE_OBJECT_OFFSET);
    }
    // Roads keep their own tile until the objects are placed, because isPath knows them by it;
    // bridges and crossings are still recognised afterwards.
    replace(tileAt(ROAD), floor);
    drawFloor(floor, LATE_VARIANTS, Tile::AUTOTILE_ST + CAVE_LATE_VARIANT_OFFSET);
}

std::shared_ptr<kit::DisplayObject> Cave::getOverlay(AreaRenderer&) {
    return std::make_shared<Lights>(CAVE_LIGHT_PICTURE, CAVE_LIGHT_DEPTH,
                                    Lights::Options{.speed = CAVE_LIGHT_SPEED, .copies = 2});
}

bool Cave::isPath(int32_t cell) const {
    int floor = Tile::unpackLower(cell);
    return floor == ROAD || floor == RIVER_CROSSING || Tile::unpackUpper(cell, false) >= Tile::BRIDGE;
}

void Cave::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    if (tile == ROAD && Tile::unpackLower(cell) == WATER)
        setTileMask(x, y, tileAt(Tile::BRIDGE).pack(cell));
    else
        Location::placeRoad(x, y, tile);
}

void Cave::handleHead(int x, int y, int tile) {
    if (tile == ROAD) recordHead(x, y);
}

// ---- Underground rivers ----

void Cave::placeRiver(Location& area) {
    const int w = area.getTileWidth(), h = area.getTileHeight();
    const int x0 = static_cast<int>(std::floor(w * RIVER_HOME));
    area.events->initEvents = &Cave::createRiver;
    // isPath counts RIVER_CROSSING as a path, so a crossing marked a second time stays a crossing.
    auto mark = [&](int x, int y) {
        int32_t cell = area.getTile(x, y);
        cell = Tile::at(area.isPath(cell) ? RIVER_CROSSING : RIVER_MARK).pack(cell);
        area.setTileMask(x, y, Tile::empty->pack(cell));
    };
    mark(x0, 0);
    int x = x0, y = 0, d = 0;
    for (;;) {
        // One draw serves twice: below 0.5 it changes the direction, and 2 * r is then a number
        // from 0 to 1 that chooses the side. The exponent pulls the river back to x0: at x0 both
        // sides are equally likely, while 10 columns to the right it is about 0.39 and the river
        // turns left in some 83 of 100 cases.
        double r = kit::random();
        if (r < 0.5 && d == 0)
            d = std::pow(2 * r, std::pow(1.1, x0 - x)) > 0.5 ? -1 : 1;
        else if (r < 0.5)
            d = 0;
        // With d at 0 the step goes down; with d at -1 or 1 it goes sideways about half the time.
        if (std::abs(d) > (1 + std::abs(d)) * kit::random())
            x += d;
        else
            ++y;
        // A step off the sides is not marked, and the walk goes on until the pull towards x0
        // brings it back.
        if (x < 0 || x >= w) continue;
        if (y >= h) return;
        mark(x, y);
    }
}

// The river runs from the top border to the bottom one, so as water everywhere it would
// cut the cave in two and leave the far side, with whatever the event set placed there
// (the tomb's altars among them), out of reach: where it crosses a path the path goes
// over it on a bridge, as the cave's roads cross its other water.
void Cave::createRiver(Area& area, std::vector<int>& list) {
    const Tile& water = Tile::at(area.getWater());
    const Tile& mark = Tile::at(RIVER_MARK);
    const Tile& crossing = Tile::at(RIVER_CROSSING);
    const Tile& bridge = Tile::at(Tile::BRIDGE);
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x) {
            int32_t cell = area.getTile(x, y);
            if (crossing.is(cell)) area.setTileMask(x, y, bridge.pack(water.pack(cell)));
            else if (mark.is(cell)) area.setTileMask(x, y, water.pack(cell));
        }
    // Has to follow the loop, since it looks for the water just laid.
    dropWater(area, list);
}

void Cave::dropWater(Area& area, std::vector<int>& list) {
    const Tile& water = Tile::at(area.getWater());
    // The list holds x, y pairs. A flooded pair is overwritten by the last one and the list is cut
    // by two; going backwards, the pair moved in has already been checked. Of A, B, C, D with B
    // flooded, A, D, C remain, so the order is not kept.
    for (int i = static_cast<int>(list.size()) - 2; i >= 0; i -= 2) {
        if (!water.is(area.getTile(list[i], list[i + 1]))) continue;
        size_t last = list.size() - 2;
        list[i] = list[last];
        list[i + 1] = list[last + 1];
        list.resize(last);
    }
}

// Both a and b are tested against the same reading of the cell, so a cell is changed at most once.
void Cave::myReplace(Area& area, const Tile& a, const Tile& b, const Tile& to) {
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x) {
            int32_t cell = area.getTile(x, y);
            if (a.is(cell) || b.is(cell)) area.setTileMask(x, y, to.pack(cell));
        }
}

} // namespace world
