#pragma once
// The way a guide leads the party to a goal: the shortest walk from a cell to the goal
// over the cells the party can cross. What lies on the ground counts as crossable, since
// the party takes it on its way, and so does an enemy group, fought on the way, though a
// way round it is taken when it is at most GROUP_DETOUR steps longer; fountains, chests
// and whatever its tiles make blocking do not, nor a misc object that blocks. A goal the
// party cannot stand on (a trigger on water) is reached beside it, where the party bumps
// into it. Ties go by a fixed order of cells, so the same cell always gives the same way.
#include <utility>
#include <vector>

namespace world {
class Area;
}

namespace world::quest {

class GuideRoute {
public:
    using Cell = std::pair<int, int>;
    static constexpr int GROUP_DETOUR = 12;

    // The cells from `from` to the goal, or to the cell beside it where a goal the party
    // cannot stand on is bumped into; empty when neither can be reached.
    static std::vector<Cell> find(const Area& area, Cell from, Cell goal);
    static bool crossable(const Area& area, int x, int y);
    // What stepping onto a crossable cell costs: one step, and GROUP_DETOUR more onto a group.
    static int stepCost(const Area& area, int x, int y);
};

} // namespace world::quest
