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
    static int eventAt(Cell cell);
    // Cells of the area whose event is the code.
    static std::vector<Cell> cellsWithEvent(int code);
    static std::vector<Cell> enemyCells();
    // The enemy groups' cells, nearest to the party first (by steps along the axes).
    static std::vector<Cell> enemyCellsNearestFirst();
    // Whether the party can get through a cell: its floor lets it, and what is there is
    // taken or fought on the way (fountains, chests and blocking objects stop it).
    static bool passable(Cell c);
    // The way from the party to a cell beside the goal (or onto it, when it can be stood
    // on), over cells the party can get through: empty when there is none.
    static std::vector<Cell> routeTo(Cell goal);
    static std::vector<Cell> routeTo(Cell goal, bool aroundGroups);
    // The nearest cell holding the event code that the party can reach.
    static std::optional<Cell> nearest(int code);
};

} // namespace playthrough
