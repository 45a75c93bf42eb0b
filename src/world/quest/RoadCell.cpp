/*
 * Chooses from a cell's present floor whether a new road or water tile replaces it, bridges it or
 * leaves it alone.
 */
#include "world/quest/RoadCell.h"

#include "world/Area.h"

namespace world::quest {

void RoadCell::place(Area& area, int x, int y, int tile, int path, int water) {
    int32_t cell = area.getTile(x, y);
    int floor = Tile::unpackLower(cell);
    if (floor == path) return;
    if (tile == water || floor != water)
        area.setTile(x, y, Tile::at(tile));
    else if (tile == path)
        area.setTileMask(x, y, Tile::at(Tile::BRIDGE).pack(cell));
}

} // namespace world::quest
