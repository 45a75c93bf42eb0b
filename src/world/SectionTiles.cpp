/*
 * Turns section offsets into absolute tile ids once; a wall of -1 marks them as not worked out.
 */
#include "world/SectionTiles.h"

#include "world/Tile.h"

namespace world {

int SectionTiles::resolve(int& water, int& wall, int* path) const {
    if (wall == -1) {
        water = Tile::AUTOTILE_ANIM_ST + waterOffset;
        wall = Tile::AUTOTILE_ST + wallOffset;
        if (path) *path = Tile::AUTOTILE_ST + pathOffset;
    }
    return wall;
}

} // namespace world
