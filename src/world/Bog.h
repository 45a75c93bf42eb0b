#pragma once
// A bog: two streams, a road network from the start bridged over the water, an unmarked
// trail grown from one of its ends, ground patches, many pools and objects, under a pale
// tint.
#include "world/Location.h"

namespace world {

class Bog : public Location {
public:
    static constexpr int FLOOR = 0;
    // The tile the trail is drawn with before it turns back into ground.
    static constexpr int TRAIL = 1;
    // Set from the tile table's sections by the first bog of the run.
    static int PATH, WATER;

    explicit Bog(std::shared_ptr<world::Events> events);

    void generate() override;
    uint32_t getColor() const override { return 0xE6FFF7; }
    int getType() const override { return 5; }
    // A new fog over the view at each call.
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) override;
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
};

} // namespace world
