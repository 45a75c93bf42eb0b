#pragma once
// The bog: lanes of solid ground across swamp water, from a board salesman in the west to
// the Hydra in the east. Bridges the party could reach are taken away when the map is
// filled and boards are scattered in their stead (one for every four), so the swamp is
// crossed by laying boards. Touching the Hydra leads into its battle; a victory leaves
// the quest with its reward. The bog may be left at any time.
//
// `state`: the salesman's questions asked, and nothing else.
#include <array>
#include <string>
#include <vector>

#include "world/quest/QuestSeller.h"
#include "world/quest/WalledQuest.h"

namespace world::quest {

class Bog1 : public WalledQuest {
public:
    static int PATH, WATER;
    static const std::array<std::string, 12> dialog;
    static const QuestSeller::Goods seller;

    enum Misc { SALESMAN = 0, HYDRA = 1 };
    static constexpr int BOARD = 20;
    static constexpr int LANE = 0;
    static constexpr int BRIDGES_PER_BOARD = 4;
    static constexpr int TRAP_CHEST = 14;  // the special event of the lane chests
    static constexpr int HYDRA_KIND = 92;
    static constexpr int HYDRA_REWARD = 22;

    explicit Bog1(std::shared_ptr<Events> events);

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }

    void generate() override;
    void placeRoad(int x, int y, int tile) override;
    void addCircle(int x, int y, int kind) override;
    uint32_t getColor() const override { return 0xE6FFF7; }
    int getType() const override { return 5; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool isMiscVisible(int m) const override { return (m == SALESMAN || m == HYDRA) && Area::isMiscVisible(m); }
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;
    bool canLeave() const override { return true; }
    void handleMisc(int m, Followers& party, int x, int y) override;

    // The floor test of the late patches: lane cells pass as well as the ground tile.
    virtual bool isFloor(int x, int y, const Tile& tile, bool checkEvent) const;
    // Writes a patch cell; water over a lane keeps a bridge on it.
    virtual void myPlace(int x, int y, const Tile& tile);
    // Starts the Hydra's battle; a victory leaves the quest from (tileX, tileY).
    virtual void fightHydra(int tileX, int tileY);
    // Takes away every reachable bridge (cells of list, x y pairs) and puts a board on a
    // reachable cell for every four; the cells used are taken out of the list.
    static void placePlanks(Area& area, std::vector<int>& list);

private:
    static void pathTiles();
    void meetHydra(Followers& party, int x, int y);
};

} // namespace world::quest
