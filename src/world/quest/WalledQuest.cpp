#include "world/quest/WalledQuest.h"

#include <cmath>

#include "Main.h"
#include "world/Followers.h"
#include "world/quest/RoadCell.h"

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

void WalledQuest::placeRoad(int x, int y, int tile) { RoadCell::place(*this, x, y, tile, pathTile(), waterTile()); }

} // namespace world::quest
