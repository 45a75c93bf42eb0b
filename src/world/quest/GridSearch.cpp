/*
 * Searches a grid from a start cell to a goal with a heap of nodes, asking a caller's function
 * what each cell costs. The general search knows nothing of tiles; route supplies the grid size
 * and a cost function that reads them from an area.
 */
#include "world/quest/GridSearch.h"

#include <cstdlib>
#include <vector>

#include "model/Heap.h"
#include "world/Area.h"
#include "world/Tile.h"

namespace world::quest {

bool GridSearch::search(int width, int height, int x0, int y0, int x1, int y1, const StepCost& cost,
                        const Found& onFound) {
    if (x0 == x1 && y0 == y1) return true;
    std::vector<char> seen(static_cast<size_t>(width) * height, 0);
    auto isSeen = [&](int x, int y) -> char& { return seen[static_cast<size_t>(x) + static_cast<size_t>(y) * width]; };
    Heap<Node::Ptr> open(&Node::lessThan);
    open.insert(std::make_shared<Node>(x0, y0, nullptr));
    // A start off the grid is allowed: it is not marked, but its neighbours inside the grid are
    // still tried.
    if (x0 >= 0 && y0 >= 0 && x0 < width && y0 < height) isSeen(x0, y0) = 1;
    while (auto next = open.remove()) {
        Node::Ptr n = *next;
        if (n->x == x1 && n->y == y1) {
            if (onFound) onFound(n);
            return true;
        }
        const int nx[] = {n->x - 1, n->x, n->x + 1, n->x};
        const int ny[] = {n->y, n->y - 1, n->y, n->y + 1};
        for (int k = 0; k < 4; ++k) {
            int cx = nx[k], cy = ny[k];
            if (cx < 0 || cy < 0 || cx >= width || cy >= height || isSeen(cx, cy)) continue;
            int c = cost(cx, cy);
            if (c == BLOCKED) continue;
            // Marking at creation means a cheaper way found later never replaces the first one. A
            // blocked cell stays unmarked, so its cost may be asked again from another side.
            isSeen(cx, cy) = 1;
            auto child = std::make_shared<Node>(cx, cy, n);
            // Cost and distance must be added before the insert, since the heap orders by them.
            child->depth += c;
            child->addTargetDist(x1, y1);
            open.insert(std::move(child));
        }
    }
    return false;
}

bool GridSearch::route(const Area& area, int x0, int y0, int x1, int y1, const Tile& freeTile,
                       const Tile& cheapTile, const Found& onFound) {
    auto cost = [&](int x, int y) {
        int32_t cell = area.getTile(x, y);
        if (freeTile.is(cell)) return 0;
        return cheapTile.is(cell) ? ROUTE_CHEAP : ROUTE_DEAR;
    };
    return search(area.getTileWidth(), area.getTileHeight(), x0, y0, x1, y1, cost, onFound);
}

} // namespace world::quest
