/*
 * Finds the cheapest walk between two cells with Dijkstra's algorithm on a grid flattened to one
 * index per cell. crossable decides which cells may be entered and stepCost what entering them
 * adds; find spreads out from the start with both, then follows the recorded predecessors back
 * from the end and reverses them.
 */
#include "world/quest/GuideRoute.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <queue>

#include "world/Area.h"
#include "world/Tile.h"

namespace world::quest {

namespace {
constexpr std::array<std::array<int, 2>, 4> NEIGHBOURS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
constexpr int UNSEEN = -1;
constexpr int FAR = 1 << 30;
} // namespace

bool GuideRoute::crossable(const Area& area, int x, int y) {
    if (!area.contains(x, y)) return false;
    const int32_t cell = area.getTile(x, y);
    if (Tile::isBlocking(cell, area, true)) return false;
    const int event = Tile::unpackEvent(cell);
    if (event == 0) return true;
    const int code = event - 1;
    const auto l = area.layout();
    if (code < l.firstSpecial()) return true;
    // Codes from firstSpecial up to firstMisc are refused here; from firstMisc on, the area
    // decides for each misc object.
    return code >= l.firstMisc() && !area.miscBlocking(code - l.firstMisc());
}

// Entering a group's cell costs 13. A 5-step way through one group costs 17, so a clear way of 16
// steps beats it and one of 18 does not.
int GuideRoute::stepCost(const Area& area, int x, int y) {
    const int event = Tile::unpackEvent(area.getTile(x, y));
    return event != 0 && event - 1 < area.layout().firstItem() ? 1 + GROUP_DETOUR : 1;
}

std::vector<GuideRoute::Cell> GuideRoute::find(const Area& area, Cell from, Cell goal) {
    // The start only has to lie on the map. It is never tested for being crossable, because only
    // neighbours are.
    if (!area.contains(from.first, from.second) || !area.contains(goal.first, goal.second)) return {};
    const int w = area.getTileWidth(), h = area.getTileHeight();
    auto index = [w](int x, int y) { return y * w + x; };
    const int start = index(from.first, from.second);
    const bool onGoal = crossable(area, goal.first, goal.second);
    auto arrived = [&](int at) {
        const int dx = std::abs(at % w - goal.first), dy = std::abs(at / w - goal.second);
        return onGoal ? dx + dy == 0 : dx + dy == 1;
    };
    std::vector<int> cost(static_cast<size_t>(w) * h, FAR), came(static_cast<size_t>(w) * h, UNSEEN);
    using Entry = std::pair<int, int>;  // cost, cell: equal costs go by cell, so the way is always the same
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<size_t>(start)] = 0;
    came[static_cast<size_t>(start)] = start;
    open.push({0, start});
    int end = UNSEEN;
    while (!open.empty()) {
        const auto [c, at] = open.top();
        open.pop();
        // The queue cannot lower an entry's cost, so a cell reached more cheaply is pushed again
        // and its older, dearer entry is dropped here.
        if (c != cost[static_cast<size_t>(at)]) continue;
        // Every step costs at least 1, so the first arrival taken from the queue is a cheapest
        // one.
        if (arrived(at)) {
            end = at;
            break;
        }
        for (auto [dx, dy] : NEIGHBOURS) {
            const int x = at % w + dx, y = at / w + dy;
            if (x < 0 || y < 0 || x >= w || y >= h || !crossable(area, x, y)) continue;
            const int next = index(x, y), through = c + stepCost(area, x, y);
            if (through >= cost[static_cast<size_t>(next)]) continue;
            cost[static_cast<size_t>(next)] = through;
            came[static_cast<size_t>(next)] = at;
            open.push({through, next});
        }
    }
    if (end == UNSEEN) return {};
    std::vector<Cell> way;
    // The walk back stops at the start, which is recorded as its own predecessor.
    for (int at = end;; at = came[static_cast<size_t>(at)]) {
        way.emplace_back(at % w, at / w);
        if (at == start) break;
    }
    std::reverse(way.begin(), way.end());
    return way;
}

} // namespace world::quest
