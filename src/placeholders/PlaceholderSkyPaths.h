#pragma once
// Stand-in for the sky quest's path tool (world::quest::Sky1::removePath) until the sky
// quest is built: takes the path marker (the layer-1 tile Tile::BRIDGE + 1) off every cell
// that shows tile (with invert, every cell that does not), keeping the cell's floor, its
// layer-2 tile and its event. Cells without the marker are left exactly as they were.
#include "world/Area.h"
#include "world/Tile.h"

class PlaceholderSkyPaths {
public:
    static void removePath(world::Area& area, const world::Tile& tile, bool invert = false) {
        using world::Tile;
        const Tile& marker = Tile::at(Tile::BRIDGE + 1);
        for (int y = 0; y < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); ++x) {
                int32_t cell = area.getTile(x, y);
                if (tile.is(cell) == invert || !marker.is(cell)) continue;
                int32_t kept = Tile::at(Tile::unpackLower(cell)).pack(0);
                if (int upper = Tile::unpackUpper(cell, true)) kept = Tile::at(upper).pack(kept);
                if (int event = Tile::unpackEvent(cell)) kept = Tile::packEvent(kept, event);
                area.setTileMask(x, y, kept);
            }
    }
};
