/*
 * Builds the swamp map and draws the figures standing in it. Rivers, lanes and the closed edge are
 * laid first, with placeRoad settling what happens where water and lane meet, and addCircle fills
 * the places at the ends and beside the lanes. Lanes carry the PATH mark through nearly all of
 * generate, because isFloor and myPlace need it to recognise them when the late patches are drawn.
 * The bridges made on the way are thinned out later by placePlanks, which the constructor hangs on
 * the event set.
 */
#include "world/quest/Bog1.h"

#include <cmath>

#include "kit/Random.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Fog.h"
#include "shell/Main.h"
#include "world/Events.h"
#include "world/TilePixels.h"

namespace world::quest {

// Both stay -1 until the first bog is constructed; pathTiles then fills them once for all bogs.
int Bog1::PATH = -1, Bog1::WATER = -1;

namespace {
constexpr int BOG1_PATH_OFFSET = 2, BOG1_WATER_OFFSET = 1;
constexpr double BOG1_RIVER_BRANCHES = 5, BOG1_RIVER_DENSITY = 0.015625;
constexpr int BOG1_RIVER_DRIFT = 10, BOG1_RIVERS = 2;
constexpr double BOG1_FOG_ALPHA = 0.35;
constexpr int BOG1_FOG_WIDTH = 320, BOG1_FOG_HEIGHT = 224;
constexpr int GRASS_OFFSET = 4, REEDS_OFFSET = 1;
const std::vector<double> BOG1_ISLANDS{8, 6};
const std::vector<double> GRASS{8, 1};
const std::vector<double> PLANTS{8, 1, 1, 20, 1, 0, 0, 0, 1, 0, 0, 5, 0, 1, 1, 5, 0, 0, 0, 5, 0, 3, 0, 0, 0, 3};
const std::vector<double> REEDS{8, 3, 0, 5};
const std::vector<double> BOG1_PONDS{8, 6};
constexpr int BOG1_SALESMAN_PICTURE = 16;
constexpr int FIRST_EDGE_PLACEMENT = 35, LAST_EDGE_PLACEMENT = 46;
} // namespace

void Bog1::pathTiles() {
    if (PATH != -1) return;
    PATH = Tile::AUTOTILE_ST + BOG1_PATH_OFFSET;
    WATER = Tile::AUTOTILE_ANIM_ST + BOG1_WATER_OFFSET;
}

// The comma expression resolves PATH and WATER before the base class is constructed. The tile
// handed to the base is WATER - 1, the same one that generate uses as the edge.
Bog1::Bog1(std::shared_ptr<Events> events)
    : WalledQuest((pathTiles(), Tile::AUTOTILE_ANIM_ST), std::move(events)) {
    // The parameter has been moved from by now, so the member is the one to test and use.
    if (this->events) this->events->initEvents = placePlanks;
}

std::shared_ptr<kit::DisplayObject> Bog1::getOverlay(AreaRenderer&) {
    return std::make_shared<Fog>(BOG1_FOG_ALPHA, BOG1_FOG_WIDTH, BOG1_FOG_HEIGHT);
}

void Bog1::generate() {
    int W = getTileWidth();
    for (int r = 0; r < BOG1_RIVERS; ++r) {
        int x = static_cast<int>(std::floor(kit::random() * W));
        placeRoads(WATER, x, 0, 0, BOG1_RIVER_DRIFT, false,
                   {.branches = BOG1_RIVER_BRANCHES, .density = BOG1_RIVER_DENSITY});
    }
    createPaths({.lane = LANE, .path = PATH, .edge = WATER - 1});
    // The edge becomes swamp water only after the lanes are laid; from here on it cannot be told
    // from the rivers.
    replace(tileAt(WATER - 1), tileAt(WATER));
    // Islands are drawn as tile 0, the same number as LANE, so the grass, plants, reeds and ponds
    // below treat them as ground too.
    drawFloor(tileAt(WATER), BOG1_ISLANDS, 0);
    const Tile& ground = tileAt(LANE);
    drawFloor(ground, GRASS, Tile::AUTOTILE_ST + GRASS_OFFSET);
    drawObjects(PLANTS, Tile::UPPER_ST);
    FloorOptions lanesToo{.test = [this](int x, int y, const Tile& t, bool e) { return isFloor(x, y, t, e); },
                          .place = [this](int x, int y, const Tile& t) { myPlace(x, y, t); }};
    drawFloor(ground, REEDS, Tile::AUTOTILE_ST + REEDS_OFFSET, lanesToo);
    drawFloor(ground, BOG1_PONDS, WATER, lanesToo);
    // This has to come last: without the PATH marks, myPlace would see no lane under a pond and
    // would leave no bridge there.
    replace(tileAt(PATH), ground);
}

// A crossing becomes a bridge over water whichever of the two comes second. Otherwise a PATH cell
// is kept, water gives way to nothing but that bridge, and other cells are overwritten.
void Bog1::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    int floor = Tile::unpackLower(cell);
    const Tile& bridge = tileAt(Tile::BRIDGE);
    if (tile == WATER) {
        int32_t water = tileAt(WATER).pack(0);
        setTileMask(x, y, floor == PATH ? bridge.pack(water) : water);
    } else if (floor == PATH) {
        return;
    } else if (floor == WATER) {
        if (tile == PATH) setTileMask(x, y, bridge.pack(cell));
    } else {
        setTileMask(x, y, tileAt(tile).pack(0));
    }
}

void Bog1::addCircle(int x, int y, int kind) {
    if (kind == START) {
        placeItem(x - 1, y, BOARD);
        placeMisc(x - 1, y - 1, SALESMAN);
    } else if (kind == END) {
        placeMisc(x, y, HYDRA);
    } else {
        // Special events are numbered after all items, equipment and books: with 30, 50 and 10 of
        // them, the chest would be 90 + 14 = 104.
        int n = static_cast<int>(Item::list.size() + Equipment::list.size() + Book::list.size());
        placeItem(x, y, n + TRAP_CHEST);
    }
}

bool Bog1::isFloor(int x, int y, const Tile& tile, bool checkEvent) const {
    int32_t cell = getTile(x, y);
    if (!tile.is(cell) && !tileAt(PATH).is(cell)) return false;
    // Cells whose upper tile has a placement from 35 to 46, both included, are refused. An upper
    // tile of 0 means nothing stands there, so its placement is ignored.
    int placement = Tile::at(Tile::unpackUpper(cell, false)).placement;
    if (Tile::unpackUpper(cell, false) != 0 && placement >= FIRST_EDGE_PLACEMENT && placement <= LAST_EDGE_PLACEMENT)
        return false;
    return !checkEvent || Tile::unpackEvent(cell) == 0;
}

void Bog1::myPlace(int x, int y, const Tile& tile) {
    int32_t cell = getTile(x, y);
    // The mark must be read before the tile is packed in, since packing replaces the lower tile
    // that carries it.
    bool lane = Tile::unpackLower(cell) == PATH;
    cell = tile.pack(cell);
    if (tile.id == WATER && lane) cell = tileAt(Tile::BRIDGE).pack(cell);
    setTileMask(x, y, cell);
}

void Bog1::placePlanks(Area& area, std::vector<int>& list) {
    const Tile& bridge = Tile::at(Tile::BRIDGE);
    int taken = 0;
    // Going backwards lets takePair shrink the list without disturbing the pairs still to be
    // visited. Pair i occupies list[2 * i] and list[2 * i + 1].
    for (size_t i = list.size() / 2; i-- > 0;) {
        int x = list[2 * i], y = list[2 * i + 1];
        if (!bridge.is(area.getTile(x, y))) continue;
        area.setTileMask(x, y, Tile::empty->pack(area.getTile(x, y)));
        takePair(list, i);
        ++taken;
    }
    // The division drops the remainder: 11 bridges give 2 boards, and fewer than 4 give none. The
    // loop also ends early when no reachable cell is left.
    int boards = taken / BRIDGES_PER_BOARD;
    for (int k = 0; k < boards && !list.empty(); ++k) {
        size_t n = list.size() / 2;
        size_t e = static_cast<size_t>(std::floor(static_cast<double>(n) * kit::random()));
        int x = list[2 * e], y = list[2 * e + 1];
        takePair(list, e);
        area.placeItem(x, y, BOARD);
    }
}

void Bog1::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    double px = Main::TILE_SIZE * x + 0.5, py = Main::TILE_SIZE * (y - RAISE) + 0.5;
    if (m == SALESMAN) {
        list.insert(list.end(), {px, py, double(miscPicture(BOG1_SALESMAN_PICTURE))});
    } else if (m == HYDRA && static_cast<size_t>(HYDRA_KIND) < FollowerType::list.size()) {
        // The list is moved into draw and comes back as its result, so it must be assigned again
        // to keep what was already in it.
        list = FollowerType::list[HYDRA_KIND]->draw(px, py, std::move(list));
    }
}

} // namespace world::quest
