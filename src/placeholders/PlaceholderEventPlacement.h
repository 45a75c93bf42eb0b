#pragma once
// Stand-in for world::Events::canPlaceBlocking until the event sets are built: whether a
// blocking object may stand on a cell without cutting the walkable ground around it in
// two. The walkable neighbours of the cell, taken round its eight neighbours in order,
// must form a single run (a cell with no walkable neighbour is refused).
#include <array>
#include <utility>

#include "world/Area.h"
#include "world/Tile.h"

class PlaceholderEventPlacement {
public:
    static bool canPlaceBlocking(const world::Area& area, int x, int y) {
        static constexpr std::array<std::pair<int, int>, 8> RING{
            {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
        auto open = [&](int k) {
            auto [dx, dy] = RING[k % 8];
            int nx = x + dx, ny = y + dy;
            return area.contains(nx, ny) && !world::Tile::isBlocking(area.getTile(nx, ny), area);
        };
        int runs = 0, walkable = 0;
        for (int k = 0; k < 8; ++k) {
            walkable += open(k);
            if (open(k) && !open(k + 7)) ++runs;
        }
        return walkable > 0 && runs <= 1;
    }
};
