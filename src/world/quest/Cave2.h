#pragma once
// The dark cave: lanes (broken in the middle, so the branches carry the way on) where
// only lit torches can be seen by, a torch salesman at the start, and the banished Goddess
// in a rock doorway at the far end, whose encounter finishes the quest. When the volcano
// quest is finished first, the exit takes the Goddess's place and the rival's note lies
// at the start.
//
// `state`: bits 0-1 the salesman's questions asked, REMARKED, DONE.
#include <array>
#include <string>

#include "world/quest/QuestSeller.h"
#include "world/quest/WalledQuest.h"

namespace world::quest {

class Cave2 : public WalledQuest {
public:
    static int WALL, WATER;
    static constexpr int PATH = 47;  // marks the lanes while generating; plain floor after
    static const std::array<std::string, 7> dialog;
    static const std::string remark, rivalNote;
    static const QuestSeller::Goods seller;

    enum Misc { GODDESS = 0, EXIT = 1, NOTE = 2, SALESMAN = 3, MARKER = 4 };
    static constexpr int QUESTIONS_MASK = 0x03, REMARKED = 0x08, DONE = 0x10;
    static constexpr int TORCH_ITEM = 23;
    static constexpr int LOWER_ROOM_EQUIPMENT = 19, UPPER_ROOM_EQUIPMENT = 40;
    static constexpr int VOLCANO_POINT = 55;  // Smoldermount on the world map

    explicit Cave2(std::shared_ptr<Events> events);

    int endX = 0, endY = 0;  // below the Goddess's cell; known only while generating

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }

    void generate() override;
    void addCircle(int x, int y, int kind) override;
    void update() override;
    void enter(Followers& party) override;
    uint32_t getColor() const override { return 0xE3E3DA; }
    int getType() const override { return 1; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& view) override;
    std::shared_ptr<kit::DisplayObject> getBackground(AreaRenderer& view) override;
    bool isMiscVisible(int m) const override { return m >= 0 && m <= SALESMAN && Area::isMiscVisible(m); }
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;
    bool isComplete() const override { return (state & DONE) != 0; }
    void handleMisc(int m, Followers& party, int x, int y) override;

    // The rival's note, shown at once (the volcano quest shows it too).
    static void showQuestComplete();

private:
    static int wallTile();
};

} // namespace world::quest
