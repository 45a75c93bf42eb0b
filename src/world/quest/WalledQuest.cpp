/*
 * Supplies the map-building and scripting steps that walled quests share. While a map is
 * generated, the carving, river, doorway and door helpers write tiles straight into the cells, and
 * misc objects are stored in a cell's event field, where findMisc looks them up again. During
 * play, the exit, altar and quake helpers link the area to the main game. ropeX and ropeY carry
 * the re-entry cell between visits, so they are set whenever a way out is made or used. Callbacks
 * that outlive a call hold weak pointers and check them before use.
 */
#include "world/quest/WalledQuest.h"

#include <cmath>

#include "effects/Shake.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "world/AreaKinds.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/MiniMap.h"
#include "world/quest/QuestBattle.h"
#include "world/quest/RoadCell.h"

namespace world::quest {

void WalledQuest::exit(Followers& party, bool save) {
    exitAt(static_cast<int>(std::floor(party.getX() / Main::TILE_SIZE)),
           static_cast<int>(std::floor(party.getY() / Main::TILE_SIZE)), save);
}

void WalledQuest::exitAt(int tileX, int tileY, bool save) {
    // The re-entry cell is stored before leaveArea, so it is already in place if the area is saved
    // on leaving.
    ropeX = tileX;
    ropeY = tileY;
    Main::playSFX("travel");
    if (Main::instance) Main::instance->leaveArea(save);
}

void WalledQuest::handleHead(int x, int y, int tile) {
    // River ends are left out, so enemy groups are not given a spot at the end of a stream.
    if (tile != waterTile()) recordHead(x, y);
}

bool WalledQuest::isPath(int32_t cell) const {
    int floor = Tile::unpackLower(cell);
    if (floor == 0 || floor == pathTile() || floor == extraPathTile()) return true;
    // A bridge counts as path whatever floor lies under it, so a lane stays unbroken where it
    // crosses water.
    return Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void WalledQuest::placeRoad(int x, int y, int tile) { RoadCell::place(*this, x, y, tile, pathTile(), waterTile()); }

namespace {
constexpr int DOORWAY_ROWS = 4;
} // namespace

void WalledQuest::placeRivers(int water, int count) {
    for (int i = 0; i < count; ++i) {
        int x = static_cast<int>(std::floor(getTileWidth() * kit::random()));
        placeRoads(water, x, 0, 0, AreaKinds::RIVER_DRIFT, false,
                   {.branches = AreaKinds::RIVER_BRANCHES, .density = AreaKinds::RIVER_DENSITY});
    }
}

void WalledQuest::carveWithBothRooms(const std::function<void()>& carve) {
    carve();
    // The loop ends only when one carving has drawn both rooms, so carve must be able to produce
    // them on the given map size. The map is wiped between tries to keep remains of a failed one
    // out.
    while (!drewCircle(ROOM_BELOW) || !drewCircle(ROOM_ABOVE)) {
        clearMap();
        carve();
    }
}

void WalledQuest::buildDoorway(int x, int y, int wall) {
    placeTile(x, y, tileAt(pathTile()));
    // For a step at y = 10 this fills rows 9 down to 6. Packing onto 0 discards whatever those
    // cells held, events included.
    for (int row = y - 1; row >= y - DOORWAY_ROWS; --row)
        for (int col : {x - 1, x, x + 1}) setTileMask(col, row, tileAt(wall).pack(0));
}

void WalledQuest::placeDoor(int x, int y, int bottom, int top, int m) {
    setTileMask(x, y, tileAt(bottom).pack(0));
    setTileMask(x, y - 1, tileAt(top).pack(0));
    // The misc object goes in last, because setTileMask replaces the whole cell and would erase
    // its event.
    if (m >= 0) placeMisc(x, y, m);
}

std::optional<std::pair<int, int>> WalledQuest::findMisc(int m) const {
    int code = layout().firstMisc() + m;
    for (int x = 0; x < getTileWidth(); ++x)
        for (int y = 0; y < getTileHeight(); ++y)
            if (Tile::unpackEvent(getTile(x, y)) - 1 == code) return std::make_pair(x, y);
    return std::nullopt;
}

void WalledQuest::fightAtAltar(Followers& party, EnemyGroup& group, int x, int y) {
    // The fight may outlast the area, so the callbacks hold it weakly. The party's cell is copied
    // now because its sprite may be gone when the fight ends.
    std::weak_ptr<Area> self = weak_from_this();
    int cx = party.tileX(), cy = party.tileY();
    QuestBattle::start(*this, group,
                       {.onVictory = [self] { if (auto a = self.lock()) a->events->openBox(true); },
                        .then = [self, cx, cy] {
                            auto a = self.lock();
                            if (!a || !Main::instance) return;
                            Main::instance->enterArea(a, cx, cy);
                            Main::playSFX("fire");
                        }});
    // The torch does not depend on the outcome: it is placed as soon as the fight has been set up.
    placeTile(x, y - 1, tileAt(Tile::TORCH));
}

void WalledQuest::makeExit(int x, int y, int m) {
    placeMisc(x, y, m);
    ropeX = x;
    ropeY = y + 1;
}

void WalledQuest::quakeUnpausing(Followers& party) {
    // The caller must already have paused the game with the null token. The pause is released even
    // when the view is gone by the end of the quake; only the redraw is skipped then.
    std::weak_ptr<AreaRenderer> view = party.area->sharedAs<AreaRenderer>();
    Shake::start(party.area->tiles, {.ct = SHAKE_TIME, .power = SHAKE_POWER, .onEnd = [view] {
                                         if (auto v = view.lock()) v->refreshChunks();
                                         Main::unpause(nullptr);
                                     }});
    Main::playSFX("earthquake");
}

std::shared_ptr<kit::DisplayObject> WalledQuest::darkBackground(AreaRenderer& view) {
    if (view.minimap) view.minimap->visible = false;
    return nullptr;
}

void WalledQuest::drawMiscPicture(Tile::DrawList& list, int x, int y, double raise, int cell) {
    // Each picture adds three numbers to the list: x, y and cell. raise is in tiles, so row 5 with
    // a raise of 0.5 draws at 4.5 tiles.
    list.insert(list.end(), {Main::TILE_SIZE * x + 0.5, Main::TILE_SIZE * (y - raise) + 0.5, static_cast<double>(cell)});
}

} // namespace world::quest
