#include "world/quest/Cave1.h"


#include "Book.h"
#include "Equipment.h"
#include "Item.h"
#include "Lights.h"
#include "Main.h"
#include "world/Dressing.h"
#include "world/SectionTiles.h"
#include "world/quest/BlockPuzzle.h"

namespace world::quest {

int Cave1::WALL = -1, Cave1::WATER = -1;

namespace {
constexpr world::SectionTiles TILES{.waterOffset = world::SectionTiles::ROCK_WATER,
                                    .wallOffset = world::SectionTiles::ROCK_WALL};
constexpr int RIVERS = 2;
constexpr int FLOOR = 1, WALL_FACE = 2;
constexpr int STEP_ABOVE = 2;
// The trap chest of the side rooms: special event 14, the cave set's unique chest 7.
constexpr int TRAP_CHEST = 14;
constexpr int LIGHTS_BACKGROUND = 10, LIGHTS_COPIES = 2;
constexpr double LIGHTS_DEPTH = 0.25, LIGHTS_SPEED = 0.125;
} // namespace

int Cave1::wallTile() { return TILES.resolve(WATER, WALL); }

Cave1::Cave1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

void Cave1::generate() {
    int sx = startX(), sy = startY();
    placeRivers(WATER, RIVERS);
    createPaths({.lane = FLOOR, .path = PATH, .edge = WALL});
    buildDoorway(sx, sy - STEP_ABOVE, WALL);
    createWalls(WALL, WALL_FACE, FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    furnish(*this);
    placeDoor(sx, sy - STEP_ABOVE - 1, DOOR, DOOR_TOP, EXIT_DOOR);
    placeDoor(endX, endY - 1, DOOR, DOOR_TOP, PUZZLE_DOOR);
}

void Cave1::furnish(Location& area) {
    wallTile();
    world::Dressing::rockCave(WATER, PATH).apply(area);
}

void Cave1::addCircle(int x, int y, int kind) {
    if (kind == START) return;
    if (kind == END) {
        buildDoorway(x, y - STEP_ABOVE, WALL);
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
    makeExit(x, y, EXIT_DOOR);
}

} // namespace world::quest
