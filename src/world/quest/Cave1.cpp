/*
 * Lays out the rock cave with a doorway at each end and joins the far one to the puzzle rooms.
 * While the map is generated, addCircle notes where the far doorway goes and generate puts the
 * door there at the end. In play, handleMisc sends the party from that door into the first room,
 * and the room's two callbacks lead back to onLeavePuzzle or onEndPuzzle.
 */
#include "world/quest/Cave1.h"


#include "effects/Lights.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Dressing.h"
#include "world/SectionTiles.h"
#include "world/quest/BlockPuzzle.h"

namespace world::quest {

int Cave1::WALL = -1, Cave1::WATER = -1;

namespace {
constexpr world::SectionTiles CAVE1_TILES{.waterOffset = world::SectionTiles::ROCK_WATER,
                                          .wallOffset = world::SectionTiles::ROCK_WALL};
constexpr int CAVE1_RIVERS = 2;
constexpr int CAVE1_FLOOR = 1, CAVE1_WALL_FACE = 2;
constexpr int CAVE1_STEP_ABOVE = 2;
// The trap chest of the side rooms: special event 14, the cave set's unique chest 7.
constexpr int CAVE1_TRAP_CHEST = 14;
constexpr int LIGHTS_BACKGROUND = 10, CAVE1_LIGHTS_COPIES = 2;
constexpr double CAVE1_LIGHTS_DEPTH = 0.25, CAVE1_LIGHTS_SPEED = 0.125;
} // namespace

// It is static because the constructor calls it for the base class argument, before the cave
// itself exists. It also fills in WATER, not just the wall it returns.
int Cave1::wallTile() { return CAVE1_TILES.resolve(WATER, WALL); }

Cave1::Cave1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

void Cave1::generate() {
    int sx = startX(), sy = startY();
    placeRivers(WATER, CAVE1_RIVERS);
    createPaths({.lane = CAVE1_FLOOR, .path = PATH, .edge = WALL});
    buildDoorway(sx, sy - CAVE1_STEP_ABOVE, WALL);
    createWalls(WALL, CAVE1_WALL_FACE, CAVE1_FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    furnish(*this);
    placeDoor(sx, sy - CAVE1_STEP_ABOVE - 1, DOOR, DOOR_TOP, EXIT_DOOR);
    // endX and endY are set by addCircle for the END place, so this must follow createPaths. An
    // END place at y = 20 gives endY = 18 and a door at y = 17.
    placeDoor(endX, endY - 1, DOOR, DOOR_TOP, PUZZLE_DOOR);
}

void Cave1::furnish(Location& area) {
    // Called for its effect alone: furnish is static and may run before any cave has been made,
    // when WATER would still be -1.
    wallTile();
    world::Dressing::rockCave(WATER, PATH).apply(area);
}

void Cave1::addCircle(int x, int y, int kind) {
    if (kind == START) return;
    if (kind == END) {
        buildDoorway(x, y - CAVE1_STEP_ABOVE, WALL);
        endX = x;
        endY = y - CAVE1_STEP_ABOVE;
        return;
    }
    int grounds = static_cast<int>(Item::list.size() + Equipment::list.size() + Book::list.size());
    placeItem(x, y, grounds + CAVE1_TRAP_CHEST);
}

std::shared_ptr<kit::DisplayObject> Cave1::getOverlay(AreaRenderer&) {
    return std::make_shared<Lights>(LIGHTS_BACKGROUND, CAVE1_LIGHTS_DEPTH,
                                    Lights::Options{.speed = CAVE1_LIGHTS_SPEED, .copies = CAVE1_LIGHTS_COPIES});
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
    room->location = location;
    // The cell below the door, the same one that onLeavePuzzle returns the party to: a door at
    // (40, 17) gives (40, 18).
    room->resumeAt = std::make_pair(x, y + 1);
    Main::playSFX("travel");
    Main::instance->enterArea(room, room->startX(), room->startY());
}

void Cave1::onLeavePuzzle(int x, int y) {
    Main::playSFX("travel");
    Main::instance->enterArea(shared_from_this(), x, y + 1);
}

// The party is not moved here, as the last room goes on to the dance hall by itself. With the door
// now an EXIT_DOOR, handleMisc calls exit instead of starting the puzzle again.
void Cave1::onEndPuzzle(int x, int y) {
    makeExit(x, y, EXIT_DOOR);
}

} // namespace world::quest
