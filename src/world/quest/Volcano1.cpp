/*
 * Builds a lava map crossed by a column of vents, some burning and some only painted, with the
 * ruler's door at the far end. generate() lays rivers, lanes and walls before the vents, because
 * placeFireWall() reads the finished cells to decide which vents are painted; dressing, door and
 * marker come last. addCircle() supplies endX and endY for that door. Here `state` holds one stage
 * at a time, not bits: enter() moves it from UNVISITED to ENTERED, update() to COMPLETE, and
 * miscBlocking() and shownGoal() depend on it.
 */
#include "world/quest/Volcano1.h"

#include <cmath>

#include "cutscenes/Talk.h"
#include "kit/Random.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Dressing.h"
#include "world/Events.h"
#include "world/SectionTiles.h"
#include "world/TilePixels.h"

namespace world::quest {

int Volcano1::WALL = -1, Volcano1::WATER = -1;

const std::string Volcano1::arrival =
    "This volcano could erupt at any moment! I had better find its ruler and get out of here quickly.";
const std::string Volcano1::fakeVent = "Wait... this vent is fake! It is only a picture painted on the floor.";
const std::string Volcano1::goalName = "Ruler";

namespace {
constexpr world::SectionTiles TILES{.waterOffset = 3, .wallOffset = 16};
constexpr int VOLCANO1_RIVERS = 3;
constexpr int VOLCANO1_DOOR_TOP = 90, DOOR_BOTTOM = 91;
constexpr int VOLCANO1_STEP_ABOVE = 2;
constexpr int PAINTED_RUN = 5;  // blocked cells after the first path before the vents burn
constexpr int VOLCANO1_VARIANT_OFFSET = 15, VOLCANO1_LATE_VARIANT_OFFSET = 13, BOULDERS_OFFSET = 83, ROCKS_OFFSET = 48;
constexpr int SIGN_PICTURE = 9, MARKER_PICTURE = 54;

// Lava pools, boulders and rocks, kept off the vents.
world::Dressing lavaDressing(int lava) {
    // Built on each call because the lava tile is known only at run time: WATER stays -1 until
    // wallTile() has resolved it.
    return {.floor = Volcano1::LANE,
            .variants = {{8, 1}, Tile::AUTOTILE_ST + VOLCANO1_VARIANT_OFFSET},
            .pools = {{8, 16}, lava},
            .objects = {{{6, 1}, Tile::UPPER_ST + BOULDERS_OFFSET},
                        {{6, 1, 1, 0, 0, 0.5, 0.5, 2, 0, 0, 0, 0.5, 0, 2}, Tile::UPPER_ST + ROCKS_OFFSET}},
            .blockedForObjects = Volcano1::VENT,
            .pathBack = Volcano1::PATH,
            .lateVariants = {{8, 2, 4}, Tile::AUTOTILE_ST + VOLCANO1_LATE_VARIANT_OFFSET}};
}
} // namespace

int Volcano1::wallTile() { return TILES.resolve(WATER, WALL); }

Volcano1::Volcano1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

void Volcano1::generate() {
    int H = getTileHeight();
    placeRivers(WATER, VOLCANO1_RIVERS);
    createPaths({.lane = LANE, .path = PATH, .edge = WALL});
    createWalls(WALL, FACE_FIRST, LANE, {.altChance = 0.3, .specialChance = 0.0, .variant = -1});
    int run = 0;
    // The scan direction decides which end of the column meets its first path cell first, and so
    // where the harmless crossing lies.
    if (kit::random() < 0.5)
        for (int y = 0; y < H; ++y) run = placeFireWall(FIRE_WALL_X, y, run);
    else
        for (int y = H - 1; y >= 0; --y) run = placeFireWall(FIRE_WALL_X, y, run);
    lavaDressing(WATER).apply(*this);
    placeDoor(endX, endY - 1, DOOR_BOTTOM, VOLCANO1_DOOR_TOP, LAIR_DOOR);
    placeMisc(startX() - 1, startY() - VOLCANO1_STEP_ABOVE, MARKER);
}

// Handles one cell of the column and returns the run for the next one. A run of 0 means no path
// has been met; the first path sets it to 1, and from then on each blocked cell adds 1, while open
// cells leave it unchanged. Cells that already hold an event count as blocked and are kept.
int Volcano1::placeFireWall(int x, int y, int run) {
    int32_t cell = getTile(x, y);
    int floor = Tile::unpackLower(cell);
    bool blocked = Tile::unpackEvent(cell) != 0 || floor == WALL || (floor >= FACE_FIRST && floor <= FACE_LAST);
    if (blocked) return run > 0 ? run + 1 : run;
    bool path = tileAt(PATH).is(cell);
    setTileMask(x, y, tileAt(VENT).pack(0));
    int misc;
    if (path && run == 0) {
        misc = PAINTED_VENT;
        run = 1;
    } else {
        // Vents before the first path are painted too, as the run is still 0. After that path (run
        // 1) five blocked cells raise it to 6, and the next open cell gets the first burning vent.
        misc = run <= PAINTED_RUN ? PAINTED_VENT : FIRE_VENT;
    }
    placeMisc(x, y, misc);
    return run;
}

// Draws cells at random until half of them are left and returns how many remain: 7 gives half = 3,
// so 4 are drawn. `cells` holds x, y pairs and must contain exactly `count` of them. Drawn cells
// unfit for a hidden vent go to `spare`; a count of 0 returns at once.
int Volcano1::placeEvents(std::vector<int>& cells, std::vector<int>& spare, int count) {
    int half = count >> 1;
    if (half >= count) return count;
    while (count > half) {
        int b = static_cast<int>(std::floor(count * kit::random()));
        int x = cells[2 * b], y = cells[2 * b + 1];
        int last = count - 1;
        // The last pair fills the gap, so removal needs no shifting; the order of `cells` is not
        // kept.
        if (b != last) {
            cells[2 * b] = cells[2 * last];
            cells[2 * b + 1] = cells[2 * last + 1];
        }
        cells.resize(2 * last);
        int32_t cell = getTile(x, y);
        if (tileAt(LANE).is(cell) && Tile::unpackUpper(cell, false) == 0 &&
            Events::canPlaceBlocking(*this, x, y))
            placeMisc(x, y, HIDDEN_VENT);
        else
            spare.insert(spare.end(), {x, y});
        --count;
    }
    return count;
}

void Volcano1::addCircle(int x, int y, int kind) {
    int items = static_cast<int>(Item::list.size());
    switch (kind) {
    case START: placeItem(x - 1, y, CIRCLE_ITEM); return;
    case END:
        placeItem(x - 1, y, CIRCLE_ITEM);
        buildDoorway(x, y - VOLCANO1_STEP_ABOVE, WALL);
        endX = x;
        endY = y - VOLCANO1_STEP_ABOVE;
        return;
    // Equipment numbers are counted on from the size of Item::list, so they shift with it when
    // items are added.
    case ROOM_BELOW: placeItem(x, y, items + LOWER_ROOM_EQUIPMENT); return;
    case ROOM_ABOVE: placeItem(x, y, items + UPPER_ROOM_EQUIPMENT); return;
    default: return;
    }
}

bool Volcano1::miscBlocking(int m) const {
    if (m == FIRE_VENT || m == PAINTED_VENT) return false;
    // Hidden vents block only before the first visit. Once enter() or update() has changed
    // `state`, they can be walked onto.
    if (m == HIDDEN_VENT && state != UNVISITED) return false;
    return Area::miscBlocking(m);
}

std::optional<Area::Goal> Volcano1::shownGoal() const {
    // The goal also disappears when no cell carries LAIR_DOOR, as after update() has turned it
    // into EXIT.
    auto at = state == COMPLETE ? std::nullopt : findMisc(LAIR_DOOR);
    if (!at) return std::nullopt;
    return Goal{at->first, at->second, goalName};
}

void Volcano1::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    int cell = m == NOTE ? miscPicture(SIGN_PICTURE) : m == MARKER ? Main::getTile(Tile::UPPER_ST + MARKER_PICTURE) : -1;
    if (cell >= 0) drawMiscPicture(list, x, y, RAISE, cell);
}

void Volcano1::update() {
    if (state == COMPLETE) return;
    if (!isCompleteAt(CAVE_POINT)) return;
    state = COMPLETE;
    auto door = findMisc(LAIR_DOOR);
    if (!door) return;
    placeMisc(door->first, door->second, EXIT);
    // Uses the same cell as the marker from generate(), so both offsets have to be changed
    // together.
    placeMisc(startX() - 1, startY() - VOLCANO1_STEP_ABOVE, NOTE);
}

void Volcano1::enter(Followers&) {
    // Without a player the state stays UNVISITED, so the arrival speech is kept for a later entry.
    // A quest completed beforehand by update() skips it.
    if (state != UNVISITED || !Main::player) return;
    state = ENTERED;
    int me = playerSpeaker();
    Main::openMenuLater(cutscenes::Talk::talk(me, arrival, nullptr));
}

} // namespace world::quest
