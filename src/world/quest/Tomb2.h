#pragma once
// The tomb before Death's Door: lanes in the dark where only lit torches shine, a southern
// and a northern altar to fight at in the side rooms, and a plate before the sealed door
// at the far end that opens it once both altars are fought. Death's Door saves the game
// and hands over to the finale; the doorway above the start leads back out.
//
// `state` bits 0 and 1: the southern and the northern altar fought (or being fought).
// Every generated map has both side rooms, so the door can always be opened.
#include "world/quest/WalledQuest.h"

namespace world::quest {

class Tomb2 : public WalledQuest {
public:
    static int WALL, PATH, WATER;
    static const std::string starSign;

    enum Misc { SOUTH_ALTAR = 0, NORTH_ALTAR = 1, EXIT = 2, DEATHS_DOOR = 3, STAR_SIGN = 4, PLATE = 5 };
    static constexpr int BOTH_ALTARS = 0x03;
    // The mark of an underground river's lane crossings while the map is drawn, counted as
    // path until the event set turns the river to water and bridges them.
    static constexpr int RIVER_PATH = 47;

    explicit Tomb2(std::shared_ptr<Events> events);

    // The sealed door's column and the plate's row; known only while generating.
    int endX = 0, endY = 0;

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }
    int extraPathTile() const override { return RIVER_PATH; }

    void generate() override;
    void addCircle(int x, int y, int kind) override;
    uint32_t getColor() const override { return 0xE0D1EE; }
    int getType() const override { return 6; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& view) override;
    // No mini-map in the dark; the default background.
    std::shared_ptr<kit::DisplayObject> getBackground(AreaRenderer& view) override;
    int getWater() const override { return WATER; }
    bool isMiscVisible(int m) const override { return m >= 0 && m <= PLATE && Area::isMiscVisible(m); }
    bool miscBlocking(int m) const override { return m != PLATE && Area::miscBlocking(m); }
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;

    void handleMisc(int m, Followers& party, int x, int y) override;
    virtual void handleAltar(int which, Followers& party, int x, int y);
    // Opens Death's Door above the plate at (x, y); with a party the map shakes, the game
    // paused until it settles.
    virtual void openExit(int x, int y, Followers* party);

private:
    static int wallTile();
    void carve();
    void enterDeathsDoor(int x, int y);
};

} // namespace world::quest
