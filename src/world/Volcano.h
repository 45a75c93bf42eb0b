#pragma once
// A volcano area: solid rock cut by lava rivers, with roads carved through it (bridged over
// lava), the carved ground widened and walled, lava pools, rocks, and the roads turned
// into volcano ground at the end.
#include "world/Location.h"

namespace world {

class Volcano : public Location {
public:
    // Set from the tile table's sections by the first volcano of the run.
    static int WALL, WATER;
    static constexpr int FLOOR = 45, PATH = 0, WALL_TILE = 35;

    explicit Volcano(std::shared_ptr<world::Events> events);

    void generate() override;
    int getType() const override { return 8; }
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;

private:
    static int wallTile();
};

} // namespace world
