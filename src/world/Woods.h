#pragma once
// A woods area: two rivers, a branching main path from the start with bridges over the
// water, a hidden lane that keeps a second way through the trees free, ground patches,
// ponds and a dense forest, shown under a flickering light overlay.
#include "world/Location.h"

namespace world {

class Woods : public Location {
public:
    static constexpr int FLOOR = 0;
    // Set from the tile table's sections by the first woods area of the run.
    static int PATH, WATER;
    // The tile the hidden lane is drawn with before it turns back into ground.
    static constexpr int LANE = 1;

    explicit Woods(std::shared_ptr<world::Events> events);

    void generate() override;
    uint32_t getColor() const override { return 0xE6D2F7; }
    int getType() const override { return 4; }
    // A flickering light picture, two copies wide.
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) override;
    bool tileOverlayX() const override { return true; }
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
};

} // namespace world
