#include "world/quest/Volcano1.h"

#include <cmath>

#include "Item.h"
#include "Main.h"
#include "cutscenes/Scene1.h"
#include "kit/Random.h"
#include "world/Events.h"

namespace world::quest {

int Volcano1::WALL = -1, Volcano1::WATER = -1;

const std::string Volcano1::arrival =
    "This volcano could erupt at any moment! I had better find its ruler and get out of here quickly.";
const std::string Volcano1::fakeVent = "Wait... this vent is fake! It is only a picture painted on the floor.";

namespace {
constexpr int WATER_OFFSET = 3, WALL_OFFSET = 16;
constexpr double RIVER_BRANCHES = 5, RIVER_DENSITY = 0.015625;
constexpr int RIVER_DRIFT = 10, RIVERS = 3;
constexpr int DOOR_TOP = 90, DOOR_BOTTOM = 91;
constexpr int STEP_ABOVE = 2, BLOCK_ROWS = 4;
constexpr int PAINTED_RUN = 5;  // blocked cells after the first path before the vents burn
constexpr int VARIANT_OFFSET = 15, LATE_VARIANT_OFFSET = 13, BOULDERS_OFFSET = 83, ROCKS_OFFSET = 48;
const std::vector<double> VARIANTS{8, 1};
const std::vector<double> LAVA_POOLS{8, 16};
const std::vector<double> BOULDERS{6, 1};
const std::vector<double> ROCKS{6, 1, 1, 0, 0, 0.5, 0.5, 2, 0, 0, 0, 0.5, 0, 2};
const std::vector<double> LATE_VARIANTS{8, 2, 4};
constexpr int SIGN_PICTURE = 9, MARKER_PICTURE = 54;
constexpr double RAISE = 0.25;

// Vents count as blocking while objects are scattered; the flag lives in the shared tile
// table, so it is put back however the passes end.
class VentsBlocked {
public:
    VentsBlocked() : tile(*Tile::list.at(Volcano1::VENT)), was(tile.blocking) { tile.blocking = true; }
    ~VentsBlocked() { tile.blocking = was; }
    VentsBlocked(const VentsBlocked&) = delete;
    VentsBlocked& operator=(const VentsBlocked&) = delete;

private:
    Tile& tile;
    bool was;
};
} // namespace

int Volcano1::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + WALL_OFFSET;
    }
    return WALL;
}

Volcano1::Volcano1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

void Volcano1::generate() {
    int W = getTileWidth(), H = getTileHeight();
    for (int r = 0; r < RIVERS; ++r) {
        int x = static_cast<int>(std::floor(kit::random() * W));
        placeRoads(WATER, x, 0, 0, RIVER_DRIFT, false, {.branches = RIVER_BRANCHES, .density = RIVER_DENSITY});
    }
    createPaths({.lane = LANE, .path = PATH, .edge = WALL});
    createWalls(WALL, FACE_FIRST, LANE, {.altChance = 0.3, .specialChance = 0.0, .variant = -1});
    int run = 0;
    if (kit::random() < 0.5)
        for (int y = 0; y < H; ++y) run = placeFireWall(FIRE_WALL_X, y, run);
    else
        for (int y = H - 1; y >= 0; --y) run = placeFireWall(FIRE_WALL_X, y, run);
    const Tile& lane = tileAt(LANE);
    drawFloor(lane, VARIANTS, Tile::AUTOTILE_ST + VARIANT_OFFSET);
    drawFloor(lane, LAVA_POOLS, WATER);
    {
        VentsBlocked blocked;
        drawObjects(BOULDERS, Tile::UPPER_ST + BOULDERS_OFFSET);
        drawObjects(ROCKS, Tile::UPPER_ST + ROCKS_OFFSET);
    }
    replace(tileAt(PATH), lane);
    drawFloor(lane, LATE_VARIANTS, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET);
    setTileMask(endX, endY - 1, tileAt(DOOR_BOTTOM).pack(0));
    setTileMask(endX, endY - 2, tileAt(DOOR_TOP).pack(0));
    placeMisc(endX, endY - 1, LAIR_DOOR);
    placeMisc(startX() - 1, startY() - STEP_ABOVE, MARKER);
}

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
        misc = run <= PAINTED_RUN ? PAINTED_VENT : FIRE_VENT;
    }
    placeMisc(x, y, misc);
    return run;
}

int Volcano1::placeEvents(std::vector<int>& cells, std::vector<int>& spare, int count) {
    int half = count >> 1;
    if (half >= count) return count;
    while (count > half) {
        int b = static_cast<int>(std::floor(count * kit::random()));
        int x = cells[2 * b], y = cells[2 * b + 1];
        int last = count - 1;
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
        placeTile(x, y - STEP_ABOVE, tileAt(PATH));
        for (int row = y - STEP_ABOVE - 1; row >= y - STEP_ABOVE - BLOCK_ROWS; --row)
            for (int col : {x, x - 1, x + 1}) setTileMask(col, row, tileAt(WALL).pack(0));
        endX = x;
        endY = y - STEP_ABOVE;
        return;
    case ROOM_BELOW: placeItem(x, y, items + LOWER_ROOM_EQUIPMENT); return;
    case ROOM_ABOVE: placeItem(x, y, items + UPPER_ROOM_EQUIPMENT); return;
    default: return;
    }
}

bool Volcano1::miscBlocking(int m) const {
    if (m == FIRE_VENT || m == PAINTED_VENT) return false;
    if (m == HIDDEN_VENT && state != UNVISITED) return false;
    return Area::miscBlocking(m);
}

void Volcano1::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    int cell = m == NOTE ? miscPicture(SIGN_PICTURE) : m == MARKER ? Main::getTile(Tile::UPPER_ST + MARKER_PICTURE) : -1;
    if (cell < 0) return;
    list.insert(list.end(), {Main::TILE_SIZE * x + 0.5, Main::TILE_SIZE * (y - RAISE) + 0.5, double(cell)});
}

void Volcano1::update() {
    if (state == COMPLETE) return;
    if (!isCompleteAt(CAVE_POINT)) return;
    state = COMPLETE;
    int door = layout().firstMisc() + LAIR_DOOR;
    for (int x = 0; x < getTileWidth(); ++x)
        for (int y = 0; y < getTileHeight(); ++y) {
            if (Tile::unpackEvent(getTile(x, y)) - 1 != door) continue;
            placeMisc(x, y, EXIT);
            placeMisc(startX() - 1, startY() - STEP_ABOVE, NOTE);
            return;
        }
}

void Volcano1::enter(Followers&) {
    if (state != UNVISITED || !Main::player) return;
    state = ENTERED;
    int me = playerSpeaker();
    Main::openMenuLater(cutscenes::Scene1::talk(me, arrival, nullptr));
}

} // namespace world::quest
