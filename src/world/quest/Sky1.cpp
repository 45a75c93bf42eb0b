// The sky quest's cloud map: lanes of cloud with a one-cell path, bridges where the path
// crosses open sky, the islands of the fairies and of the Sand Man, hidden ambushes on
// the bridges, and the catacombs' claim on the quest.
#include "world/quest/Sky1.h"

#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Drift.h"
#include "world/Events.h"
#include "world/Sky.h"
#include "world/TilePixels.h"

namespace world::quest {

// -1 means not set yet; wallTile fills both in when the first Sky1 is constructed.
int Sky1::WALL = -1, Sky1::WATER = -1;

namespace {
constexpr int SKY1_WALL_OFFSET = 22, SECOND_CLOUD_OFFSET = 4;
const std::vector<double> PUFFS{6, 2};
const std::vector<double> SECOND_CLOUD{8, 2};
const std::vector<double> POOLS{8, 1};
constexpr int TRIGGERS_PER_ENEMY = 4;  // one ambush for every four enemies of the event set
constexpr double FAIRY_RAISE = 0.375;
constexpr int SKY1_SIGN_PICTURE = 9, FAIRY_PICTURE_SHIFT = 10;
} // namespace

// Called for the base constructor's argument, so WALL and WATER are set before any WalledQuest
// code runs. It returns SKY, not WALL: the quest's wall is the open sky.
int Sky1::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST;
        WALL = Tile::AUTOTILE_ST + SKY1_WALL_OFFSET;
    }
    return SKY;
}

Sky1::Sky1(std::shared_ptr<Events> events) : WalledQuest(wallTile(), std::move(events)) {}

int Sky1::marker() { return Tile::BRIDGE + 1; }

// The order matters. addPath looks for the PATH tiles that createPaths has just laid, and its
// markers must be down before the second cloud and the pools are drawn, because isFloor uses them
// to keep both off the path. removePath then takes the marker off cells whose floor is still plain
// cloud; marked cells with another floor keep it, and placeEvents looks for those.
void Sky1::generate() {
    createPaths({.lane = WALL, .path = PATH, .edge = SKY}, {.thickness = 1, .gap = false});
    addPath();
    const Tile& cloud = tileAt(WALL);
    drawFloor(tileAt(SKY), PUFFS, WALL);
    createWalls(WALL, EDGE, SKY, {.altChance = 0, .specialChance = 0, .variant = -1});
    FloorTest unmarked = [this](int x, int y, const Tile& t, bool noEvent) { return isFloor(x, y, t, noEvent); };
    drawFloor(cloud, SECOND_CLOUD, Tile::AUTOTILE_ST + SECOND_CLOUD_OFFSET, {.test = unmarked});
    drawFloor(cloud, POOLS, WATER, {.test = unmarked});
    Sky::drawObjectsOn(*this);
    removePath(*this, cloud);
    Sky::drawVariantsOn(*this, cloud);
    Sky::fixFloors(*this, WALL);
}

void Sky1::addPath() {
    const Tile& path = tileAt(PATH);
    // Built up from an empty cell: cloud as the floor, the marker above it. Only the event of the
    // old cell is carried over.
    int32_t marked = tileAt(marker()).pack(tileAt(WALL).pack(0));
    for (int y = 0; y < getTileHeight(); ++y)
        for (int x = 0; x < getTileWidth(); ++x) {
            int32_t cell = getTile(x, y);
            if (!path.is(cell)) continue;
            int event = Tile::unpackEvent(cell);
            setTileMask(x, y, event ? Tile::packEvent(marked, event) : marked);
        }
}

// A marked cell is refused even though its floor may be the very cloud tile asked for.
bool Sky1::isFloor(int x, int y, const Tile& tile, bool noEvent) const {
    return !tileAt(marker()).is(getTile(x, y)) && _isFloor(x, y, tile, noEvent);
}

void Sky1::placeRoad(int x, int y, int tile) {
    if (Tile::unpackLower(getTile(x, y)) == PATH) return;
    // Packing into 0 starts from an empty cell, so an upper tile or event that was there is lost.
    setTileMask(x, y, tileAt(tile).pack(0));
}

void Sky1::addCircle(int x, int y, int kind) {
    switch (kind) {
    case END:
        placeMisc(x, y, SANDMAN);
        placeItem(x - 2, y, LOOSE_ITEM);
        return;
    case ROOM_BELOW: placeMisc(x, y, LIA); return;
    case ROOM_ABOVE: placeMisc(x, y, PIA); return;
    default: return;
    }
}

void Sky1::removePath(Area& area, const Tile& tile, bool invert) {
    const Tile& mark = Tile::at(marker());
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x) {
            int32_t cell = area.getTile(x, y);
            // Skips cells that do not hold tile or, with invert, those that do; unmarked cells are
            // skipped either way.
            if (tile.is(cell) == invert || !mark.is(cell)) continue;
            // The cell is rebuilt from its parts, and the marker goes simply because it is not
            // packed again. Anything else a cell should keep must be added here.
            int32_t stripped = Tile::at(Tile::unpackLower(cell)).pack(0);
            if (int upper = Tile::unpackUpper(cell, true)) stripped = Tile::at(upper).pack(stripped);
            if (int event = Tile::unpackEvent(cell)) stripped = Tile::packEvent(stripped, event);
            area.setTileMask(x, y, stripped);
        }
}

int Sky1::placeEvents(std::vector<int>& cells, std::vector<int>& aside, int count) {
    // The division rounds down: 10 enemies give 2 ambushes, 3 give none.
    int triggers = events ? events->nEnemies / TRIGGERS_PER_ENEMY : 0;
    const Tile& mark = tileAt(marker());
    for (int i = 0; i < triggers; ++i) {
        for (;;) {
            // With no cells left to draw, the remaining ambushes are dropped and 0 tells the
            // caller that nothing is left.
            if (count == 0) return 0;
            auto [x, y] = Events::drawTile(cells, count);
            if (mark.is(getTile(x, y))) {
                placeMisc(x, y, AMBUSH_TRIGGER);
                break;
            }
            // Unmarked cells are handed back as x, y pairs; a cell that received a trigger is not,
            // so it cannot be offered again.
            aside.push_back(x);
            aside.push_back(y);
        }
    }
    return count;
}

bool Sky1::isPath(int32_t cell) const { return Sky::isPathCell(cell); }

std::shared_ptr<kit::DisplayObject> Sky1::getOverlay(AreaRenderer&) { return Sky::skyOverlay(); }

std::shared_ptr<kit::DisplayObject> Sky1::getBackground(AreaRenderer& renderer) {
    std::shared_ptr<Drift> made;
    auto background = Sky::skyBackground(renderer, &made);
    // Kept only weakly, so that handleAttack can end the sway while the view still has it.
    drift = made;
    return background;
}

void Sky1::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    double px = Main::TILE_SIZE * x + 0.5;
    // Raises a picture by a fraction of a tile: a fairy on row 4 is drawn at 3.625 tiles. The
    // ambush trigger has no case below and so stays unseen.
    auto at = [&](double raise) { return Main::TILE_SIZE * (y - raise) + 0.5; };
    switch (m) {
    case SANDMAN:
        if (static_cast<size_t>(SANDMAN_KIND) < FollowerType::list.size() && FollowerType::list[SANDMAN_KIND])
            list = FollowerType::list[SANDMAN_KIND]->draw(px, at(RAISE), std::move(list));
        return;
    case NOTE: list.insert(list.end(), {px, at(RAISE), double(miscPicture(SKY1_SIGN_PICTURE))}); return;
    case PIA:
    case LIA: list.insert(list.end(), {px, at(FAIRY_RAISE), double(miscPicture(m + FAIRY_PICTURE_SHIFT))}); return;
    default: return;
    }
}

void Sky1::update() {
    if ((state & DONE) || !isCompleteAt(CATACOMBS_POINT)) return;
    // Set before the search, so the map is scanned once at most, even if the Sand Man is not
    // found.
    state |= DONE;
    // A cell stores its event as the index plus one, leaving 0 for no event.
    int sandman = layout().firstMisc() + SANDMAN + 1;
    for (int y = 0; y < getTileHeight(); ++y)
        for (int x = 0; x < getTileWidth(); ++x)
            if (Tile::unpackEvent(getTile(x, y)) == sandman) {
                placeMisc(x, y, NOTE);
                return;
            }
}

} // namespace world::quest
