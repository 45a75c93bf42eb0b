#include "world/quest/Tomb1.h"

#include <cmath>

#include "Fog.h"
#include "Main.h"
#include "cutscenes/Scene1.h"
#include "kit/Random.h"

namespace world::quest {

int Tomb1::WALL = -1, Tomb1::PATH = -1, Tomb1::WATER = -1;

namespace {
constexpr int WATER_OFFSET = 2, WALL_OFFSET = 5, PATH_OFFSET = 11;
constexpr double FOG_ALPHA = 0.5;
constexpr int FOG_WIDTH = 320, FOG_HEIGHT = 224;
constexpr double RIVER_BRANCHES = 5, RIVER_DENSITY = 0.015625;
constexpr int RIVER_DRIFT = 10;
constexpr int WALL_FACE = 2;
constexpr int GHOST_ROWS_ABOVE = 2, WALL_BLOCK_ROWS = 4;
constexpr int PLAIN_WALL_LAST = 9;
constexpr double TORCH_CHANCE = 0.1, DECORATION_CHANCE = 0.1;
constexpr int DECORATION_OFFSET = 98, DECORATION_PICTURE = 51;
constexpr int VARIANT_OFFSET = 8, LATE_VARIANT_OFFSET = 6, BONES_OFFSET = 48, GRAVES_OFFSET = 71;
const std::vector<double> VARIANTS{8, 1, 1, 1, 1};
const std::vector<double> PUDDLES{8, 1};
const std::vector<double> RUBBLE{6, 1, 0.5};
const std::vector<double> BONES{8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1};
const std::vector<double> GRAVES{8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16};
const std::vector<double> LATE_VARIANTS{8, 2, 2};
// Misc pictures and how far above its cell each stands.
constexpr int SIGN_PICTURE = 9, ALTAR_PICTURE = 10, GHOST_PICTURE = 11;
constexpr double ALTAR_RAISE = 0.375, RAISE = 0.25;
} // namespace

int Tomb1::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + WALL_OFFSET;
        PATH = Tile::AUTOTILE_ST + PATH_OFFSET;
    }
    return WALL;
}

Tomb1::Tomb1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Tomb1::getOverlay(AreaRenderer&) {
    return std::make_shared<Fog>(FOG_ALPHA, FOG_WIDTH, FOG_HEIGHT);
}

void Tomb1::generate() {
    carve();
    // Without both side rooms an altar would be missing and the ghost could never open the way.
    while (!drewCircle(ROOM_BELOW) || !drewCircle(ROOM_ABOVE)) {
        clearMap();
        carve();
    }
}

void Tomb1::carve() {
    int sx = startX(), sy = startY();
    int river = static_cast<int>(std::floor(getTileWidth() * kit::random()));
    placeRoads(WATER, river, 0, 0, RIVER_DRIFT, false, {.branches = RIVER_BRANCHES, .density = RIVER_DENSITY});
    createPaths({.lane = FLOOR, .path = PATH, .edge = WALL});
    int ghostY = sy - GHOST_ROWS_ABOVE;
    placeTile(sx, ghostY, tileAt(PATH));
    placeMisc(sx, ghostY, GHOST);
    placeMisc(sx - 1, ghostY, DECORATION);
    for (int y = ghostY - 1; y >= ghostY - WALL_BLOCK_ROWS; --y)
        for (int x : {sx, sx - 1, sx + 1}) setTileMask(x, y, tileAt(WALL).pack(0));
    createWalls(WALL, WALL_FACE, FLOOR,
                {.altChance = 0.3, .specialChance = 0.5, .variant = 0,
                 .onFace = [this](int fx, int fy) { placeWallEvents(*this, fx, fy); }});
    const Tile& floor = tileAt(FLOOR);
    drawFloor(floor, VARIANTS, Tile::AUTOTILE_ST + VARIANT_OFFSET);
    drawFloor(floor, PUDDLES, WATER);
    drawObjects(RUBBLE, FLOOR);
    drawObjects(BONES, Tile::UPPER_ST + BONES_OFFSET);
    drawObjects(GRAVES, Tile::UPPER_ST + GRAVES_OFFSET);
    drawFloor(floor, LATE_VARIANTS, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET);
    setTileMask(sx, ghostY - 1, tileAt(SEALED_BOTTOM).pack(0));
    setTileMask(sx, ghostY - 2, tileAt(SEALED_TOP).pack(0));
}

void Tomb1::addCircle(int x, int y, int kind) {
    int misc = kind == END ? ALTAR_END : kind == ROOM_BELOW ? ALTAR_BELOW : kind == ROOM_ABOVE ? ALTAR_ABOVE : -1;
    if (misc < 0) return;
    placeMisc(x, y, misc);
    placeTile(x, y - 1, tileAt(Tile::TORCH_OFF));
    if (kind == END) placeItem(x - 2, y, LOOSE_ITEM);
}

void Tomb1::placeWallEvents(Area& area, int x, int y) {
    if (y == 0) return;
    if (Tile::unpackLower(area.getTile(x, y - 1)) <= PLAIN_WALL_LAST && kit::random() < TORCH_CHANCE) {
        area.placeTile(x, y - 1, Tile::at(Tile::TORCH));
        return;
    }
    if (kit::random() < DECORATION_CHANCE) {
        int id = Tile::UPPER_ST + DECORATION_OFFSET + (kit::random() < 0.5 ? 0 : 1);
        area.placeTile(x, y - 1, Tile::at(id));
    }
}

void Tomb1::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    double px = Main::TILE_SIZE * x + 0.5;
    auto at = [&](double raise, int cell) { list.insert(list.end(), {px, Main::TILE_SIZE * (y - raise) + 0.5,
                                                                     static_cast<double>(cell)}); };
    switch (m) {
    case ALTAR_BELOW:
    case ALTAR_ABOVE:
    case ALTAR_END: return at(ALTAR_RAISE, miscPicture(ALTAR_PICTURE));
    case GHOST: return at(RAISE, miscPicture(GHOST_PICTURE));
    case NOTE: return at(RAISE, miscPicture(SIGN_PICTURE));
    case DECORATION: return at(RAISE, Main::getTile(Tile::UPPER_ST + DECORATION_PICTURE));
    default: return;
    }
}

void Tomb1::update() {
    if (state & DONE) return;
    if (!isCompleteAt(SKY_QUEST_POINT)) return;
    state |= EXIT_OPEN | DONE;
    int ghost = layout().firstMisc() + GHOST;
    for (int x = 0; x < getTileWidth(); ++x)
        for (int y = 0; y < getTileHeight(); ++y) {
            if (Tile::unpackEvent(getTile(x, y)) - 1 != ghost) continue;
            placeMisc(x - 1, y, NOTE);
            openExit(x, y, nullptr);
            return;
        }
}

void Tomb1::enter(Followers&) {
    if (state & (DONE | GREETED)) return;
    state |= GREETED;
    Main::openMenuLater(cutscenes::Scene1::talk(GHOST_SPEAKER, dialog[0], nullptr));
}

} // namespace world::quest
