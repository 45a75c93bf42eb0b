#pragma once
// A sky area: islands of ground scattered as patches and discs over open sky, their edges
// eroded and given cliff faces, joined by paths on the islands and bridges across the sky,
// shown see-through over a still, fogged sky while the tile layer drifts.
#include "world/Location.h"

namespace world {

class Drift;

class Sky : public Location {
public:
    // Set from the tile table's sections by the first sky area of the run.
    static int WALL, WATER;
    static constexpr int EMPTY = 2, WALL_TILE = 72, PATH = 0;

    explicit Sky(std::shared_ptr<world::Events> events);

    void generate() override;
    int getType() const override { return 9; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) override;
    std::shared_ptr<kit::DisplayObject> getBackground(AreaRenderer& renderer) override;
    // Only the sky's own figure (misc 0) shows on the mini-map.
    bool isMiscVisible(int m) const override { return m == 0 && Area::isMiscVisible(m); }
    int transparentTile() const override { return EMPTY; }
    bool isPath(int32_t cell) const override { return isPathCell(cell); }
    // A path cell of the sky: the path floor, or the path marker laid on a bridge.
    static bool isPathCell(int32_t cell);
    // The sky's look, shared with the sky quest: fog and lights over the map, and the
    // fogged sky colour behind its see-through floor. The background starts the drift of
    // the renderer's tile layer and answers it through drift when asked.
    static std::shared_ptr<kit::DisplayObject> skyOverlay();
    static std::shared_ptr<kit::DisplayObject> skyBackground(AreaRenderer& renderer,
                                                             std::shared_ptr<Drift>* drift = nullptr);
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    // The tile, unless the cell holds it already in its layer.
    virtual const Tile* isTile(const Tile& tile, int x, int y) const;
    // Every autotile floor other than tile that touches a plain floor (also diagonally)
    // becomes tile, keeping the cell's upper tiles and event.
    static void fixFloors(Area& area, int tile);
    // The sky's plants, mounds and ruins scattered over an area's ground.
    static void drawObjectsOn(Location& area);
    // The last floor variants over the ground tile.
    static void drawVariantsOn(Location& area, const Tile& ground);

    // The sky's own figure, the celestial (misc 0, a follower picture): touched, it
    // autosaves and meets the party.
    static constexpr int CELESTIAL = 0, CELESTIAL_KIND = 98;
    void handleMisc(int m, Followers& party, int x, int y) override;
    // Only the celestial has a picture here; other misc objects have none.
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;

private:
    // Sets the tile ids on the first construction; answers the floor the map starts as.
    static int floorTile();
};

} // namespace world
