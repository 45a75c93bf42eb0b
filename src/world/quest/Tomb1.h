#pragma once
// The catacombs: a dark maze of lanes cut into solid wall, with a ghost at the start that
// guards a sealed doorway, three haunted altars to cleanse by battle, and the boss behind
// the doorway once the ghost has opened it. When the sky quest is finished first, the
// catacombs finish themselves: the doorway opens and the rival's note lies by it.
//
// `state` bits: 0..2 an altar touched (its battle won or running), TALKED, EXIT_OPEN,
// DONE and GREETED below. Scripts keep the game paused with a pause token while the
// ghost's boxes and the earthquake run; every path through them removes it once.
#include <array>
#include <string>

#include "world/quest/WalledQuest.h"

namespace world::quest {

class Tomb1 : public WalledQuest {
public:
    static int WALL, PATH, WATER;
    static const std::array<std::string, 13> dialog;

    // Misc objects.
    enum Misc { ALTAR_BELOW = 0, ALTAR_ABOVE = 1, ALTAR_END = 2, GHOST = 3, EXIT = 4, NOTE = 5, DECORATION = 6 };
    // State bits.
    static constexpr int ALTARS = 0x07, TALKED = 0x08, EXIT_OPEN = 0x10, DONE = 0x20, GREETED = 0x40;
    // Fixed tiles of the table: the open floor of the lanes, the sealed and the opened doorway.
    static constexpr int FLOOR = 1, SEALED_TOP = 10, SEALED_BOTTOM = 11, OPEN_TOP = 70, OPEN_BOTTOM = 71;
    static constexpr int GHOST_SPEAKER = 15;
    static constexpr int ALTAR_GROUP = 10, BOSS_GROUP = 13;
    static constexpr int LOOSE_ITEM = 6;         // lies beside the far altar
    static constexpr int DISTINCTION_ITEM = 19;  // the promotion reward
    static constexpr int SKY_QUEST_POINT = 20;   // Divaradevo on the world map

    explicit Tomb1(std::shared_ptr<Events> events);

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }

    void generate() override;
    void addCircle(int x, int y, int kind) override;
    void update() override;
    void enter(Followers& party) override;
    uint32_t getColor() const override { return 0xE0D1EE; }
    int getType() const override { return 6; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) override;
    bool isMiscVisible(int m) const override { return m < DECORATION && Area::isMiscVisible(m); }
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;
    bool isComplete() const override { return (state & DONE) != 0; }

    // ---- The script ----
    void handleMisc(int m, Followers& party, int x, int y) override;
    virtual void handleAltar(int which, Followers& party, int x, int y);
    // The ghost at (x, y) gives way to the opened doorway and its exit; with a party the
    // map shakes first and the ghost's pause token is removed when it settles.
    virtual void openExit(int x, int y, Followers* party);
    // The boss battle; the party re-enters at (tileX, tileY) next time.
    virtual void catacombs_boss(int tileX, int tileY);
    // The rival's note, shown at once.
    static void showQuestComplete();
    // The promotion reward, at story step 2 and only while the player has none.
    static void becomeDistinguished();
    // Torches and wall decorations above a wall face (the tomb quest uses them too).
    static void placeWallEvents(Area& area, int x, int y);

private:
    static int wallTile();
    void carve();
    void talkToGhost(Followers& party, int x, int y);
    void walkIntoExit(Followers& party);
};

} // namespace world::quest
