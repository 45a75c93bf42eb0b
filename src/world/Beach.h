#pragma once
// A beach: solid wall cut into three bands (walled land with cliffs on the left, open
// sand in the middle, the sea on the right), roads from the start, pools, objects and
// sand variants.
#include "world/Location.h"

namespace world {

class Beach : public Location {
public:
    // Set from the tile table's sections by the first beach of the run.
    static int WALL, WATER;
    static constexpr int FLOOR = 47, PATH = 0, WALL_TILE = 52;
    static constexpr int FIRST_VARIANT = 48, VARIANTS = 4;

    explicit Beach(std::shared_ptr<world::Events> events);

    void generate() override;
    int getType() const override { return 3; }
    bool isPath(int32_t cell) const override;
    void handleHead(int x, int y, int tile) override;
    // The middle band's wall becomes sand, the right band's the sea (and the last column).
    virtual void segregateWalls();
    // Every floor below the variants becomes sand, now and then a variant.
    virtual void fixFloors();

    // The merfolk gathering of beaches without signs (misc id): an encounter.
    static constexpr int WATER_MASTER = 0;
    void handleMisc(int m, Followers& party, int x, int y) override;

private:
    static int wallTile();
};

} // namespace world
