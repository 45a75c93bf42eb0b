#include "world/quest/WalledQuest.h"

#include <cmath>

#include "Main.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/quest/QuestBattle.h"

namespace world::quest {

void WalledQuest::exit(Followers& party, bool save) {
    exitAt(static_cast<int>(std::floor(party.getX() / Main::TILE_SIZE)),
           static_cast<int>(std::floor(party.getY() / Main::TILE_SIZE)), save);
}

void WalledQuest::exitAt(int tileX, int tileY, bool save) {
    ropeX = tileX;
    ropeY = tileY;
    Main::playSFX("travel");
    if (Main::instance) Main::instance->leaveArea(save);
}

void WalledQuest::handleHead(int x, int y, int tile) {
    if (tile != waterTile()) recordHead(x, y);
}

bool WalledQuest::isPath(int32_t cell) const {
    int floor = Tile::unpackLower(cell);
    if (floor == 0 || floor == pathTile() || floor == extraPathTile()) return true;
    return Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void WalledQuest::placeRoad(int x, int y, int tile) {
    int32_t cell = getTile(x, y);
    int floor = Tile::unpackLower(cell);
    if (floor == pathTile()) return;
    if (tile == waterTile() || floor != waterTile())
        setTileMask(x, y, Tile::at(tile).pack(0));
    else if (tile == pathTile())
        setTileMask(x, y, Tile::at(Tile::BRIDGE).pack(cell));
}

namespace {
constexpr int DOORWAY_ROWS = 4;
} // namespace

void WalledQuest::buildDoorway(int x, int y, int wall) {
    placeTile(x, y, tileAt(pathTile()));
    for (int row = y - 1; row >= y - DOORWAY_ROWS; --row)
        for (int col : {x - 1, x, x + 1}) setTileMask(col, row, tileAt(wall).pack(0));
}

void WalledQuest::placeDoor(int x, int y, int bottom, int top, int m) {
    setTileMask(x, y, tileAt(bottom).pack(0));
    setTileMask(x, y - 1, tileAt(top).pack(0));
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
    placeTile(x, y - 1, tileAt(Tile::TORCH));
}

} // namespace world::quest
