#pragma once
// The road-cell rule of the quest areas and the puzzle rooms: a cell already holding the
// area's path is never overwritten; water, and any road over dry ground, replaces the
// cell whole (its other layers and its event go); a path laid over water becomes a
// bridge on it, and any other road over water leaves the cell as it is.
namespace world {
class Area;
}

namespace world::quest {

class RoadCell {
public:
    static void place(Area& area, int x, int y, int tile, int path, int water);
};

} // namespace world::quest
