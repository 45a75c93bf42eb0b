#pragma once
// A cave: solid rock with two water networks and a road network carved into it, the
// carved ground eroded and walled, floor variants, pools and objects. A crystal cave adds
// an underground river, marked while the terrain is drawn and turned into water once the
// event set knows the reachable tiles.
#include "world/Location.h"

namespace world {

class Cave : public Location {
public:
    // Set from the tile table's sections by the first cave of the run.
    static int WALL, WATER;
    static constexpr int ROAD = 0, FLOOR = 1, RIVER_CROSSING = 47;

    // River marks: where the river crossed a path, and elsewhere.
    static constexpr int RIVER_MARK = 23;

    explicit Cave(std::shared_ptr<world::Events> events, bool isCrystal = false);
    const bool isCrystal;

    void generate() override;
    uint32_t getColor() const override { return 0xE3E3DA; }
    int getType() const override { return 1; }
    // A pulsing light picture, two copies wide.
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) override;
    bool tileOverlayX() const override { return true; }
    int getWater() const override { return WATER; }
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;

    // Walks a river from the top border to the bottom around the column at 0.4 of the
    // width, marking its cells, and hands createRiver to the event set.
    static void placeRiver(Location& area);
    // Turns the river marks into the area's water, with a bridge where the river crossed
    // a path, and takes every water cell out of the reachable list (x, y pairs).
    static void createRiver(Area& area, std::vector<int>& list);
    // Takes every cell of the area's water out of the candidate list (x, y pairs).
    static void dropWater(Area& area, std::vector<int>& list);
    // Packs to into every cell holding a (in a's layer) or else b (in b's layer).
    static void myReplace(Area& area, const Tile& a, const Tile& b, const Tile& to);

private:
    static int wallTile();
};

} // namespace world
