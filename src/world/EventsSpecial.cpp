// The special objects some event sets put far from the start before anything else:
// the figures and the crystal-cave entrance of the tundra, the figure of the shore,
// and the far misc object of the sets with a quest behind them.
#include "world/Area.h"
#include "world/Events.h"

namespace world {

namespace {

constexpr double FAR_HALF = 0.5, FAR_QUARTER = 0.75;
constexpr int ICE_GROUND = 69;                   // the floor an ice object stands against
constexpr int ICE_OBJECT = 89, ICE_OBJECT_TOP = 88;
constexpr int SHORE_FIGURE = 131;                // after UPPER_ST
constexpr int ICE_CREAM_MAN = 0, SPECIAL_ICE_LORD = 1, SPECIAL_CRYSTAL_CAVES = 2, SPECIAL_WATER_MASTER = 0,
              FAR_OBJECT = 0;

// Draws each pair at most once until accept takes one (it stays out of the list); the
// refused pairs go back to the end of the list in the order they were drawn.
template <class Accept>
void searchCells(std::vector<int>& list, Accept accept) {
    int n = static_cast<int>(list.size() / 2);
    std::vector<int> kept;
    while (n > 0) {
        auto [x, y] = Events::drawTile(list, n);
        if (accept(x, y)) break;
        kept.insert(kept.end(), {x, y});
    }
    list.insert(list.end(), kept.begin(), kept.end());
}

void packInto(Area& area, int x, int y, int tile) {
    if (tile >= 0 && static_cast<size_t>(tile) < Tile::list.size() && area.contains(x, y))
        area.setTileMask(x, y, Tile::at(tile).pack(area.getTile(x, y)));
}

// An ice object stands on the cell north of a reachable tile, against a wall of ice,
// with its top one cell higher; a candidate whose top would leave the map is skipped.
void addIceObject(Area& area, std::vector<int>& list, double threshold, int m) {
    searchCells(list, [&](int x, int y) {
        if (y < 2 || !(area.distance(x, y) > threshold)) return false;
        if (Tile::unpackLower(area.getTile(x, y - 1)) != ICE_GROUND) return false;
        area.placeMisc(x, y - 1, m);
        packInto(area, x, y - 1, ICE_OBJECT);
        packInto(area, x, y - 2, ICE_OBJECT_TOP);
        return true;
    });
}

} // namespace

void Events::addUnique(Area& area, std::vector<int>& list) {
    searchCells(list, [&](int x, int y) {
        if (!(area.distance(x, y) > FAR_QUARTER) || Tile::unpackUpper(area.getTile(x, y), true) != 0) return false;
        area.placeMisc(x, y, FAR_OBJECT);
        return true;
    });
}

void Events::addIceCreamMan(Area& area, std::vector<int>& list) { addIceObject(area, list, FAR_HALF, ICE_CREAM_MAN); }

void Events::addIceLord(Area& area, std::vector<int>& list) { addIceObject(area, list, FAR_QUARTER, SPECIAL_ICE_LORD); }

void Events::addCrystalCaves(Area& area, std::vector<int>& list) {
    addIceObject(area, list, FAR_QUARTER, SPECIAL_CRYSTAL_CAVES);
}

void Events::addWaterMaster(Area& area, std::vector<int>& list) {
    searchCells(list, [&](int x, int y) {
        if (!(area.distance(x, y) > FAR_QUARTER) || !canPlaceBlocking(area, x, y)) return false;
        area.placeMisc(x, y, SPECIAL_WATER_MASTER);
        packInto(area, x, y, Tile::UPPER_ST + SHORE_FIGURE);
        return true;
    });
}

} // namespace world
