#pragma once
// A tomb: solid tomb wall with a river, a main road of tomb path and a side road carved
// through it, walls with torches and decorations, floor variants, pools and objects,
// under a fog.
#include "world/Location.h"

namespace world {

class Tomb : public Location {
public:
    // Set from the tile table's sections by the first tomb of the run.
    static int WATER, WALL, PATH;
    static constexpr int FLOOR = 1, WALL_TILE = 2, SIDE_ROAD = 0;

    explicit Tomb(std::shared_ptr<world::Events> events);

    void generate() override;
    uint32_t getColor() const override { return 0xE0D1EE; }
    int getType() const override { return 6; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) override;
    // Only the tomb's own figure (misc 0) shows on the mini-map.
    bool isMiscVisible(int m) const override { return m == 0 && Area::isMiscVisible(m); }
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    // Torches and decorations on the wall above a face.
    virtual void placeWallEvents(int x, int y);

    // The tomb's own figure, the lich (misc 0, a follower picture): touched, it autosaves
    // and meets the party.
    static constexpr int LICH = 0, LICH_KIND = 103;
    void handleMisc(int m, Followers& party, int x, int y) override;
    // Only the lich has a picture here; other misc objects have none.
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;

private:
    static int wallTile();
};

} // namespace world
