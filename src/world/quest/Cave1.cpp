#include "world/quest/Cave1.h"

#include <cmath>

#include "Book.h"
#include "Equipment.h"
#include "Item.h"
#include "Lights.h"
#include "Main.h"
#include "kit/Random.h"
#include "world/quest/BlockPuzzle.h"

namespace world::quest {

int Cave1::WALL = -1, Cave1::WATER = -1;

namespace {
constexpr int WATER_OFFSET = 2, WALL_OFFSET = 5;
constexpr int RIVERS = 2, RIVER_DRIFT = 10;
constexpr double RIVER_BRANCHES = 5, RIVER_DENSITY = 0.015625;
constexpr int FLOOR = 1, WALL_FACE = 2;
constexpr int STEP_ABOVE = 2, BLOCK_ROWS = 4;
constexpr int VARIANT_OFFSET = 8, LATE_VARIANT_OFFSET = 6, OBJECT_OFFSET = 48;
const std::vector<double> VARIANTS{8, 1, 1, 1};
const std::vector<double> PUDDLES{8, 1};
const std::vector<double> BOULDERS{6, 1, 0.5};
const std::vector<double> OBJECTS{6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2};
const std::vector<double> LATE_VARIANTS{8, 4, 2};
// The trap chest of the side rooms: special event 14, the cave set's unique chest 7.
constexpr int TRAP_CHEST = 14;
constexpr int LIGHTS_BACKGROUND = 10, LIGHTS_COPIES = 2;
constexpr double LIGHTS_DEPTH = 0.25, LIGHTS_SPEED = 0.125;
} // namespace

int Cave1::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + WALL_OFFSET;
    }
    return WALL;
}

Cave1::Cave1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

// A doorway frame above the step at (x, y): the step keeps its cell, four rows of rock above.
void Cave1::buildDoorway(int x, int y) {
    placeTile(x, y, tileAt(PATH));
    for (int row = y - 1; row >= y - BLOCK_ROWS; --row)
        for (int col : {x, x - 1, x + 1}) setTileMask(col, row, tileAt(WALL).pack(0));
}

void Cave1::generate() {
    int sx = startX(), sy = startY();
    for (int i = 0; i < RIVERS; ++i) {
        int river = static_cast<int>(std::floor(getTileWidth() * kit::random()));
        placeRoads(WATER, river, 0, 0, RIVER_DRIFT, false, {.branches = RIVER_BRANCHES, .density = RIVER_DENSITY});
    }
    createPaths({.lane = FLOOR, .path = PATH, .edge = WALL});
    buildDoorway(sx, sy - STEP_ABOVE);
    createWalls(WALL, WALL_FACE, FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    furnish(*this);
    int doorY = sy - STEP_ABOVE - 1;
    setTileMask(sx, doorY, tileAt(DOOR).pack(0));
    setTileMask(sx, doorY - 1, tileAt(DOOR_TOP).pack(0));
    placeMisc(sx, doorY, EXIT_DOOR);
    setTileMask(endX, endY - 1, tileAt(DOOR).pack(0));
    setTileMask(endX, endY - 2, tileAt(DOOR_TOP).pack(0));
    placeMisc(endX, endY - 1, PUZZLE_DOOR);
}

void Cave1::furnish(Location& area) {
    wallTile();
    const Tile& floor = Tile::at(FLOOR);
    area.drawFloor(floor, VARIANTS, Tile::AUTOTILE_ST + VARIANT_OFFSET);
    area.drawFloor(floor, PUDDLES, WATER);
    area.drawObjects(BOULDERS, Tile::UPPER_ST);
    area.drawObjects(OBJECTS, Tile::UPPER_ST + OBJECT_OFFSET);
    area.replace(Tile::at(PATH), floor);
    area.drawFloor(floor, LATE_VARIANTS, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET);
}

void Cave1::addCircle(int x, int y, int kind) {
    if (kind == START) return;
    if (kind == END) {
        buildDoorway(x, y - STEP_ABOVE);
        endX = x;
        endY = y - STEP_ABOVE;
        return;
    }
    int grounds = static_cast<int>(Item::list.size() + Equipment::list.size() + Book::list.size());
    placeItem(x, y, grounds + TRAP_CHEST);
}

std::shared_ptr<kit::DisplayObject> Cave1::getOverlay(AreaRenderer&) {
    return std::make_shared<Lights>(LIGHTS_BACKGROUND, LIGHTS_DEPTH,
                                    Lights::Options{.speed = LIGHTS_SPEED, .copies = LIGHTS_COPIES});
}

void Cave1::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m == PUZZLE_DOOR)
        enterPuzzle(x, y);
    else if (m == EXIT_DOOR)
        exit(party);
}

void Cave1::enterPuzzle(int x, int y) {
    std::weak_ptr<Cave1> cave = std::static_pointer_cast<Cave1>(shared_from_this());
    auto onEnd = [cave, x, y] {
        if (auto c = cave.lock()) c->onEndPuzzle(x, y);
    };
    auto onLeave = [cave, x, y] {
        if (auto c = cave.lock()) c->onLeavePuzzle(x, y);
    };
    auto room = std::make_shared<BlockPuzzle>(events, onEnd, onLeave);
    room->resumeAt = std::make_pair(x, y + 1);
    Main::playSFX("travel");
    Main::instance->enterArea(room, room->startX(), room->startY());
}

void Cave1::onLeavePuzzle(int x, int y) {
    Main::playSFX("travel");
    Main::instance->enterArea(shared_from_this(), x, y + 1);
}

void Cave1::onEndPuzzle(int x, int y) {
    placeMisc(x, y, EXIT_DOOR);
    ropeX = x;
    ropeY = y + 1;
}

} // namespace world::quest
