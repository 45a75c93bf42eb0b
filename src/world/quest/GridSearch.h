#pragma once
// The best-first search over an area's cells that lays the quests' routes and the block
// puzzle's walks while they are generated. A node's priority is its parent's plus one,
// plus the cost of entering its cell, plus its Manhattan distance to the goal; the
// distances add up along a route, so the search runs greedily at the goal and leaves
// the straight way only where the costs ahead outweigh that. Every cell gets at most one
// node (a cell counts as seen when its node is made), so a search ends after at most
// width x height nodes. Among equal priorities the heap's order decides.
//
// The search changes nothing itself; onFound receives the goal node, whose parent chain
// leads back to the start (both ends included).
#include <functional>

#include "world/Node.h"

namespace world {
class Area;
class Tile;
}

namespace world::quest {

class GridSearch {
public:
    static constexpr int BLOCKED = -1;
    // The cost of entering (x, y), or BLOCKED.
    using StepCost = std::function<int(int x, int y)>;
    using Found = std::function<void(const Node::Ptr&)>;

    // From (x0, y0) to (x1, y1) on a width x height grid. True when the goal was reached,
    // or when start and goal are the same cell (then onFound is not called).
    static bool search(int width, int height, int x0, int y0, int x1, int y1, const StepCost& cost,
                       const Found& onFound);

    // The route search of the woods and field quests: nothing blocks; a cell showing
    // freeTile costs nothing, one showing cheapTile ROUTE_CHEAP, any other ROUTE_DEAR.
    static constexpr int ROUTE_CHEAP = 4, ROUTE_DEAR = 24;
    static bool route(const Area& area, int x0, int y0, int x1, int y1, const Tile& freeTile, const Tile& cheapTile,
                      const Found& onFound);
};

} // namespace world::quest
