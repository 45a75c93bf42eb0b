#pragma once
// A tundra area: solid ice wall with a main road and a side road carved through it, the
// ground opened, widened and walled, objects scattered, and the ground mixed about half
// and half with its variant.
#include "world/Location.h"

namespace world {

class Ice : public Location {
public:
    // Set from the tile table's sections by the first tundra area of the run.
    static int WALL;
    static constexpr int FLOOR = 61, PATH = 0, WALL_TILE = 62, FLOOR_VARIANT = 60;
    // No water of its own (the generation checks name every kind's river tile).
    static constexpr int WATER = -1;

    explicit Ice(std::shared_ptr<world::Events> events);

    void generate() override;
    int getType() const override { return 7; }
    // The falling snow the ice battles share, moved back to the origin each time.
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) override;
    bool isPath(int32_t cell) const override;
    void handleHead(int x, int y, int tile) override;
    // About half of the ground becomes its variant.
    virtual void fixFloor();

    // The floor of a wall face against which the figures of tundra areas stand.
    static constexpr int MIDDLE_FACE = 69;

    // The figures of tundra areas without signs (misc ids): two encounters and the
    // entrance of the crystal caves.
    static constexpr int ICE_CREAM = 0, ICE_LORD = 1, CRYSTAL_CAVES = 2;
    void handleMisc(int m, Followers& party, int x, int y) override;

private:
    static int wallTile();
    void closeTopRow();
};

} // namespace world
