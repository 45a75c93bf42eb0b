/*
 * Builds an area by laying ground over open sky in passes, and supplies the fog, lights and
 * backdrop it is drawn with. The constructor fixes the section-based tile ids before anything else
 * uses them. In generate each pass works on the floors left by the one before, so the order of the
 * calls matters: islands have to exist before roads, because placeRoad picks its tile from the
 * floor already there. The static helpers keep no state and work on whatever area they are given.
 */
#include "world/Sky.h"

#include <cmath>

#include "effects/Lights.h"
#include "kit/Random.h"
#include "kit/Sprite.h"
#include "shell/Fog.h"
#include "world/AreaKinds.h"
#include "world/AreaRenderer.h"
#include "world/Drift.h"

namespace world {

int Sky::WALL = -1, Sky::WATER = -1;

namespace {
constexpr int SKY_WALL_OFFSET = 22;
constexpr int SKY_ISLANDS = 32, ISLAND_MIN = 3, ISLAND_SPAN = 6;
constexpr int SKY_EXPAND_TRIES = 4096;
constexpr int SCREEN_W = 320, SCREEN_H = 224;
constexpr uint32_t SKY_COLOUR = 0x74A0C0;
constexpr double OVERLAY_FOG = 0.75, BACKGROUND_FOG = 1.0, SKY_LIGHT_DEPTH = 0.35;
constexpr int SKY_LIGHT_PICTURE = 13;
constexpr int PATCH_OFFSET = 4, MOUND_OFFSET = 52, RUIN_OFFSET = 73;
const std::vector<double> ISLAND_PATCHES{2, 16};
const std::vector<double> SKY_GRASS{1, 2};
const std::vector<double> SKY_PONDS{1, 1};
const std::vector<double> SKY_PLANTS{8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0,
                                     0, 0.5, 0, 0, 0.5, 0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.5};
const std::vector<double> MOUNDS{8, 0.5, 0.5, 0, 0, 0, 0, 0.5};
const std::vector<double> RUINS{8, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0.25};
const std::vector<double> SKY_VARIANTS{8, 2, 2, 1, 2};
} // namespace

// Needs the tile table loaded, as both ids are counted from its section starts: with AUTOTILE_ST
// at 100, WALL becomes 122. Later calls keep the first result.
int Sky::floorTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST;
        WALL = Tile::AUTOTILE_ST + SKY_WALL_OFFSET;
    }
    return EMPTY;
}

// As an argument of the base constructor, floorTile runs before any Location code, so WALL and
// WATER are set by then.
Sky::Sky(std::shared_ptr<world::Events> events) : Location(floorTile(), std::move(events)) {}

std::shared_ptr<kit::DisplayObject> Sky::getOverlay(AreaRenderer&) { return skyOverlay(); }

std::shared_ptr<kit::DisplayObject> Sky::getBackground(AreaRenderer& renderer) { return skyBackground(renderer); }

std::shared_ptr<kit::DisplayObject> Sky::skyOverlay() {
    auto overlay = std::make_shared<kit::Sprite>();
    overlay->addChild(std::make_shared<Fog>(OVERLAY_FOG, SCREEN_W, SCREEN_H));
    overlay->addChild(std::make_shared<Lights>(SKY_LIGHT_PICTURE, SKY_LIGHT_DEPTH));
    return overlay;
}

std::shared_ptr<kit::DisplayObject> Sky::skyBackground(AreaRenderer& renderer, std::shared_ptr<Drift>* drift) {
    if (renderer.tiles) {
        // Without a tile layer no drift is made and the caller's pointer is left untouched, so it
        // should start out null.
        auto made = Drift::create(*renderer.tiles);
        if (drift) *drift = made;
    }
    auto background = std::make_shared<kit::Sprite>();
    background->graphics().beginFill(SKY_COLOUR);
    background->graphics().drawRect(0, 0, SCREEN_W, SCREEN_H);
    background->graphics().endFill();
    background->addChild(std::make_shared<Fog>(BACKGROUND_FOG, SCREEN_W, SCREEN_H));
    return background;
}

void Sky::generate() {
    const int w = getTileWidth(), h = getTileHeight();
    drawFloor(tileAt(EMPTY), ISLAND_PATCHES, WALL);
    for (int i = 0; i < SKY_ISLANDS; ++i) {
        // For random values from 0 up to but not including 1, the radius is 3 to 8.
        int r = static_cast<int>(std::floor(kit::random() * ISLAND_SPAN + ISLAND_MIN));
        // The centre lies between r + 1 and w - r - 2, which keeps the disc at least one cell off
        // the map's edge. With r = 8 the map must be at least 19 cells wide and high for this to
        // hold.
        int cx = static_cast<int>(std::floor(kit::random() * (w - 2 * r - 2) + r + 1));
        int cy = static_cast<int>(std::floor(kit::random() * (h - 2 * r - 2) + r + 1));
        drawCircle(WALL, cx, cy, r);
    }
    expandRandom(WALL, EMPTY, SKY_EXPAND_TRIES);
    createWalls(WALL, WALL_TILE, EMPTY, {.altChance = 0, .specialChance = 0, .variant = -1});
    placeRoads(EMPTY, startX(), startY(), 10, 0, true);
    AreaKinds::placeSideRoad(*this, EMPTY);
    const Tile& ground = tileAt(WALL);
    drawFloor(ground, SKY_GRASS, Tile::AUTOTILE_ST + PATCH_OFFSET);
    drawFloor(ground, SKY_PONDS, WATER);
    drawObjectsOn(*this);
    replace(tileAt(PATH), ground);
    drawVariantsOn(*this, ground);
    // Comes last because it judges each cell by its neighbours' final floors; a floor drawn
    // afterwards could bring back the contacts it removes.
    fixFloors(*this, WALL);
}

void Sky::drawObjectsOn(Location& area) {
    area.drawObjects(SKY_PLANTS, Tile::UPPER_ST);
    area.drawObjects(MOUNDS, Tile::UPPER_ST + MOUND_OFFSET);
    area.drawObjects(RUINS, Tile::UPPER_ST + RUIN_OFFSET);
}

void Sky::drawVariantsOn(Location& area, const Tile& ground) {
    area.drawFloor(ground, SKY_VARIANTS, Tile::AUTOTILE_ST);
}

bool Sky::isPathCell(int32_t cell) {
    return Tile::unpackUpper(cell, false) == Tile::BRIDGE + 1 || Tile::unpackLower(cell) == PATH;
}

void Sky::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    int floor = Tile::unpackLower(cell);
    // A request for WALL is obeyed as it is. Otherwise ground and existing path become path floor,
    // and other floors, such as the open sky, get the bridge marker. isPathCell looks for the same
    // two ids.
    int id = tile == WALL ? WALL : floor == WALL || floor == PATH ? PATH : Tile::BRIDGE + 1;
    setTileMask(x, y, tileAt(id).pack(cell));
}

void Sky::handleHead(int x, int y, int tile) {
    if (tile != WATER) recordHead(x, y);
}

// The answer points at the caller's own tile, so it is valid only as long as that tile is.
const Tile* Sky::isTile(const Tile& tile, int x, int y) const { return tile.is(getTile(x, y)) ? nullptr : &tile; }

// Cells are changed during the scan. With an autotile such as WALL this is harmless, since a
// changed cell never becomes a plain floor that would affect the next ones; a plain tile id would
// spread from cell to cell.
void Sky::fixFloors(Area& area, int tile) {
    const int w = area.getTileWidth(), h = area.getTileHeight();
    const Tile& fill = Tile::at(tile);
    auto plain = [&](int x, int y) { return Tile::unpackLower(area.getTile(x, y)) < Tile::AUTOTILE_ST; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int floor = Tile::unpackLower(area.getTile(x, y));
            if (floor < Tile::AUTOTILE_ST || floor == tile) continue;
            bool edge = false;
            // Looks at up to eight neighbours, leaving out the cell itself and positions off the
            // map, and stops at the first plain one. A pond cell with open sky only at its lower
            // right still counts as an edge.
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = (dx || dy) && area.contains(x + dx, y + dy) && plain(x + dx, y + dy);
            if (edge) area.setTileMask(x, y, fill.pack(area.getTile(x, y)));
        }
}

} // namespace world
