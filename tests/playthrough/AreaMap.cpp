// Reading the area on screen to find the way, compiled once for every part of the playthrough.
#include "AreaMap.h"

#include <algorithm>
#include <cstdlib>

namespace playthrough {

// Answers questions about the area on screen by reading its tiles afresh on each call, so nothing
// is cached and a result holds only until the map or the party changes. The scans list matching
// cells, passable judges a single cell, and routeTo runs a breadth-first search over passable
// cells from the party. nearest joins these by routing to each cell a scan returns.
int AreaMap::eventAt(Cell cell) {
    // The tile stores the code plus one, so a stored 0 comes out as -1, no event.
    return world::Tile::unpackEvent(area().getTile(cell.first, cell.second)) - 1;
}

std::vector<AreaMap::Cell> AreaMap::cellsWithEvent(int code) {
    std::vector<Cell> out;
    auto& a = area();
    for (int y = 0; y < a.getTileHeight(); ++y)
        for (int x = 0; x < a.getTileWidth(); ++x)
            if (world::Tile::unpackEvent(a.getTile(x, y)) - 1 == code) out.emplace_back(x, y);
    return out;
}

std::vector<AreaMap::Cell> AreaMap::enemyCells() {
    std::vector<Cell> out;
    auto& a = area();
    for (int y = 0; y < a.getTileHeight(); ++y)
        for (int x = 0; x < a.getTileWidth(); ++x)
            if (a.isEnemy(a.getTile(x, y))) out.emplace_back(x, y);
    return out;
}

std::vector<AreaMap::Cell> AreaMap::enemyCellsNearestFirst() {
    auto cells = enemyCells();
    const Cell here = partyCell();
    auto steps = [&](Cell c) { return std::abs(c.first - here.first) + std::abs(c.second - here.second); };
    // Distance ignores walls, and the stable sort keeps equally near cells in the scan's row
    // order.
    std::stable_sort(cells.begin(), cells.end(), [&](Cell a, Cell b) { return steps(a) < steps(b); });
    return cells;
}

// The cell must lie inside the area; routeTo checks that before calling.
bool AreaMap::passable(Cell c) {
    auto& a = area();
    int32_t cell = a.getTile(c.first, c.second);
    if (world::Tile::isBlocking(cell, a, true)) return false;
    int code = world::Tile::unpackEvent(cell) - 1;
    auto layout = a.layout();
    if (code < layout.firstSpecial()) return true;  // nothing, a group, or something lying there
    if (code >= layout.firstMisc()) return !a.miscBlocking(code - layout.firstMisc());
    return false;  // fountains and chests stay where they are
}

std::vector<AreaMap::Cell> AreaMap::routeTo(Cell goal) {
    // Around enemy groups where the map allows, as a player goes.
    auto route = routeTo(goal, true);
    // A detour wins however long it is: in the corridor test, 16 cells round the group are taken
    // over 12 through it.
    return route.empty() ? routeTo(goal, false) : route;
}

std::vector<AreaMap::Cell> AreaMap::routeTo(Cell goal, bool aroundGroups) {
    auto& a = area();
    int w = a.getTileWidth();
    auto index = [w](Cell c) { return static_cast<size_t>(c.second) * w + c.first; };
    auto start = partyCell();
    // The cell each reached cell was reached from, by index; -1 for cells not reached yet.
    std::vector<int> from(static_cast<size_t>(w) * a.getTileHeight(), -1);
    // The start is its own predecessor, so it counts as reached and is never queued again.
    from[index(start)] = static_cast<int>(index(start));
    std::deque<Cell> open{start};
    std::optional<Cell> end;
    while (!open.empty() && !end) {
        auto c = open.front();
        open.pop_front();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Cell n{c.first + dx, c.second + dy};
            // Tested before passable, so a goal that cannot be stood on, such as a chest, still
            // ends the search from the cell beside it.
            if (n == goal) {
                end = c;
                break;
            }
            // The bounds check must come first, as the index of an outside cell could fall beyond
            // the vector or on another row.
            if (!a.contains(n.first, n.second) || from[index(n)] >= 0 || !passable(n)) continue;
            if (aroundGroups && a.isEnemy(a.getTile(n.first, n.second))) continue;
            from[index(n)] = static_cast<int>(index(c));
            open.push_back(n);
        }
    }
    std::vector<Cell> route;
    if (!end) return route;
    // Walks the predecessors back from the goal's neighbour, leaving out the party's own cell.
    // When the goal is right beside the party, nothing is added here and the route is the goal
    // alone.
    for (auto c = *end; c != start; c = {from[index(c)] % w, from[index(c)] / w}) route.push_back(c);
    std::reverse(route.begin(), route.end());
    route.push_back(goal);
    return route;
}

std::optional<AreaMap::Cell> AreaMap::nearest(int code) {
    std::optional<Cell> best;
    size_t bestLength = 0;
    for (auto c : cellsWithEvent(code))
        if (auto route = routeTo(c); !route.empty() && (!best || route.size() < bestLength)) {
            best = c;
            bestLength = route.size();
        }
    return best;
}

} // namespace playthrough
