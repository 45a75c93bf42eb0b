#pragma once
// An open field: two rivers, a main path from the start with bridges where it crosses
// water, closed rings of cliffs, ground variants, ponds and a sparse set of objects. It
// keeps the plain look of an area.
#include "world/Location.h"

namespace world {

class Field : public Location {
public:
    static constexpr int FLOOR = 0;
    // Set from the tile table's sections by the first field area of the run.
    static int PATH, WATER;

    explicit Field(std::shared_ptr<world::Events> events);

    void generate() override;
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
};

} // namespace world
