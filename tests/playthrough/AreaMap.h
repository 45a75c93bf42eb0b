#pragma once
// What the area on screen holds, read to find the way as a player looks at the map:
// the party's cell, the events on cells, and a way over cells the party can get
// through. It reads the game's state only; walking is the driver's.
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

namespace playthrough {

struct AreaMap {
    using Cell = std::pair<int, int>;

    static world::Area& area() { return *Main::getArea().area; }
    static world::Followers& party() { return *Main::getArea().party(); }
    static Cell partyCell() { return {party().tileX(), party().tileY()}; }

    // The event code on a cell (-1 for none).
    static int eventAt(Cell cell) {
        return world::Tile::unpackEvent(area().getTile(cell.first, cell.second)) - 1;
    }
    // Cells of the area whose event is the code.
    static std::vector<Cell> cellsWithEvent(int code) {
        std::vector<Cell> out;
        auto& a = area();
        for (int y = 0; y < a.getTileHeight(); ++y)
            for (int x = 0; x < a.getTileWidth(); ++x)
                if (world::Tile::unpackEvent(a.getTile(x, y)) - 1 == code) out.emplace_back(x, y);
        return out;
    }
    static std::vector<Cell> enemyCells() {
        std::vector<Cell> out;
        auto& a = area();
        for (int y = 0; y < a.getTileHeight(); ++y)
            for (int x = 0; x < a.getTileWidth(); ++x)
                if (a.isEnemy(a.getTile(x, y))) out.emplace_back(x, y);
        return out;
    }
    // Whether the party can get through a cell: its floor lets it, and what is there is
    // taken or fought on the way (fountains, chests and blocking objects stop it).
    static bool passable(Cell c) {
        auto& a = area();
        int32_t cell = a.getTile(c.first, c.second);
        if (world::Tile::isBlocking(cell, a, true)) return false;
        int code = world::Tile::unpackEvent(cell) - 1;
        auto layout = a.layout();
        if (code < layout.firstSpecial()) return true;  // nothing, a group, or something lying there
        if (code >= layout.firstMisc()) return !a.miscBlocking(code - layout.firstMisc());
        return false;  // fountains and chests stay where they are
    }
    // The way from the party to a cell beside the goal (or onto it, when it can be stood
    // on), over cells the party can get through: empty when there is none.
    static std::vector<Cell> routeTo(Cell goal) {
        // Around enemy groups where the map allows, as a player goes.
        auto route = routeTo(goal, true);
        return route.empty() ? routeTo(goal, false) : route;
    }
    static std::vector<Cell> routeTo(Cell goal, bool aroundGroups) {
        auto& a = area();
        auto start = partyCell();
        std::map<Cell, Cell> from{{start, start}};
        std::deque<Cell> open{start};
        std::optional<Cell> end;
        while (!open.empty() && !end) {
            auto c = open.front();
            open.pop_front();
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                Cell n{c.first + dx, c.second + dy};
                if (n == goal) {
                    end = c;
                    break;
                }
                if (!a.contains(n.first, n.second) || from.count(n) || !passable(n)) continue;
                if (aroundGroups && a.isEnemy(a.getTile(n.first, n.second))) continue;
                from[n] = c;
                open.push_back(n);
            }
        }
        std::vector<Cell> route;
        if (!end) return route;
        for (auto c = *end; c != start; c = from[c]) route.insert(route.begin(), c);
        route.push_back(goal);
        return route;
    }
    // The nearest cell holding the event code that the party can reach.
    static std::optional<Cell> nearest(int code) {
        std::optional<Cell> best;
        size_t bestLength = 0;
        for (auto c : cellsWithEvent(code))
            if (auto route = routeTo(c); !route.empty() && (!best || route.size() < bestLength)) {
                best = c;
                bestLength = route.size();
            }
        return best;
    }
};

} // namespace playthrough
