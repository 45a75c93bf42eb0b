// The play in a rock-pushing room: pushing, the plates, the exit and leaving.
#include <memory>

#include "effects/Lights.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/TilePixels.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Disco.h"
#include "world/quest/WalledQuest.h"

namespace world::quest {

namespace {
constexpr int ROCK_PICTURE = 14;  // misc picture of the core sheet
constexpr int PUZZLE_LIGHTS_BACKGROUND = 10, PUZZLE_LIGHTS_COPIES = 2;
constexpr double PUZZLE_LIGHTS_DEPTH = 0.25, PUZZLE_LIGHTS_SPEED = 0.125;
} // namespace

std::shared_ptr<kit::DisplayObject> BlockPuzzle::getOverlay(AreaRenderer&) {
    return std::make_shared<Lights>(PUZZLE_LIGHTS_BACKGROUND, PUZZLE_LIGHTS_DEPTH,
                                    Lights::Options{.speed = PUZZLE_LIGHTS_SPEED, .copies = PUZZLE_LIGHTS_COPIES});
}

void BlockPuzzle::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (m != ROCK) return;
    auto l = layout();
    list.insert(list.end(), {CELL * x + PIXEL_CENTRE, CELL * (y - RAISE) + PIXEL_CENTRE,
                             double(Main::ITEM_ST + l.items + l.books + ROCK_PICTURE)});
}

void BlockPuzzle::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m == ROCK)
        push(party, x, y);
    else if (m == EXIT)
        exit(party);
}

void BlockPuzzle::push(Followers& party, int x, int y) {
    // The target is the party's cell mirrored across the rock: a party at x = 4 and a rock at x =
    // 5 give 2 * 5 - 4 = 6. If that cell is outside the room or cannot be entered, the push ends
    // before anything has changed.
    int tx = 2 * x - party.tileX(), ty = 2 * y - party.tileY();
    if (!contains(tx, ty) || !canMove(tx, ty, *this, false)) return;
    party.area->placeEvent(x, y, Chunk::NO_EVENT);
    party.area->placeEvent(tx, ty, layout().firstMisc() + ROCK);
    Main::playSFX("push");
    // A rock that ends off the plates closes the exit, wherever it was pushed from; closeExit
    // returns at once if the exit is not open.
    if (!plate().is(getTile(tx, ty)))
        closeExit(party);
    else if (platesCovered(tx, ty))
        openExit(party);
}

// The two other plates of the row, looked for beside (x, y); both must hold a rock.
bool BlockPuzzle::platesCovered(int x, int y) const {
    // Partners that are not found stay -1, which counts as uncovered. With plates at 4, 5 and 6
    // and the rock on 4, steps 1 and 2 find 5 and 6; with the rock on 5, steps -1 and 1 find 4 and
    // 6.
    int partners[2] = {-1, -1}, found = 0;
    for (int dx : {-1, -2, 1, 2}) {
        if (!plate().is(getTile(x + dx, y))) continue;
        partners[found == 0 ? 0 : 1] = x + dx;
        ++found;
    }
    // A cell stores its event number plus one, with 0 for no event, so the number given to
    // placeEvent is raised by one before comparing.
    int rock = layout().firstMisc() + ROCK + 1;
    for (int px : partners)
        if (px < 0 || Tile::unpackEvent(getTile(px, y)) != rock) return false;
    return true;
}

void BlockPuzzle::openExit(Followers& party) {
    int open = layout().firstMisc() + EXIT + 1;
    // The event on the exit cell is the record of its being open, so an open exit is neither
    // rewritten nor shaken again.
    if (Tile::unpackEvent(getTile(ex, ey)) == open) return;
    setTile(ex, ey, Tile::at(EXIT_OPEN));
    setTile(ex, ey - 1, Tile::at(EXIT_OPEN_TOP));
    placeMisc(ex, ey, EXIT);
    WalledQuest::quakeUnpausing(party);
}

void BlockPuzzle::closeExit(Followers& party) {
    int open = layout().firstMisc() + EXIT + 1;
    if (Tile::unpackEvent(getTile(ex, ey)) != open) return;
    setTile(ex, ey, Tile::at(EXIT_CLOSED));
    setTile(ex, ey - 1, Tile::at(EXIT_CLOSED_TOP));
    // The changed exit shows once the room has stopped shaking.
    WalledQuest::quakeUnpausing(party);
}

void BlockPuzzle::exit(Followers&) {
    std::shared_ptr<Area> next;
    // The last room reports onEnd before the dance hall is entered. An earlier room hands both
    // callbacks on, so the cave can still be reached from any later room.
    if (ct >= LAST_ROOM) {
        if (onEnd) onEnd();
        next = std::make_shared<Disco>(events);
    } else {
        next = std::make_shared<BlockPuzzle>(events, onEnd, onLeave, ct + 1);
    }
    next->location = location;
    next->resumeAt = resumeAt;
    Main::playSFX("travel");
    Main::instance->enterArea(next, next->startX(), next->startY());
}

void BlockPuzzle::leave() {
    if (onLeave) onLeave();
}

} // namespace world::quest
