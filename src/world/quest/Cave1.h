#pragma once
// The puzzle cave: solid rock with two underground rivers, the lanes from the start in
// the west to the east end, a trap chest in every side room, a doorway above the start
// back to the world map, and a doorway at the far end into a chain of three rock-pushing
// rooms. When the chain is finished the far doorway becomes a second way out, and the
// next entry from the world map stands below it. The map holds the progress (the far
// doorway's misc object); the state byte stays 0.
//
// The rooms share this cave's event set and call back into it: onLeave returns the party
// below the far doorway, onEnd turns that doorway into an exit. The callbacks hold the
// cave weakly: a cave that is gone (a new game, a load) is not brought back by a room.
#include <memory>

#include "world/quest/WalledQuest.h"

namespace world::quest {

class Cave1 : public WalledQuest {
public:
    static int WALL, WATER;  // resolved by the first cave made
    static constexpr int PATH = 47;
    // Misc objects: the far doorway into the puzzle, and an exit door.
    static constexpr int PUZZLE_DOOR = 0, EXIT_DOOR = 1;
    static constexpr int DOOR = 71, DOOR_TOP = 70;
    static constexpr uint32_t COLOR = 0xE3E3DA;
    static constexpr int CAVE_LOOK = 1;

    explicit Cave1(std::shared_ptr<Events> events);

    int endX = 0, endY = 0;  // the cell in front of the far doorway, during generation

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }
    int getWater() const override { return WATER; }
    void generate() override;
    void addCircle(int x, int y, int kind) override;
    uint32_t getColor() const override { return COLOR; }
    int getType() const override { return CAVE_LOOK; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    bool isMiscVisible(int m) const override { return (m == PUZZLE_DOOR || m == EXIT_DOOR) && Area::isMiscVisible(m); }
    void handleMisc(int m, Followers& party, int x, int y) override;

    // The cave's furnishing of a walled floor of tile 1 whose kept ways are marked with
    // PATH: floor variants, puddles, boulders and objects off the marked ways, then the
    // marks turn back into floor under a last scatter of variants. The dance hall shares it.
    static void furnish(Location& area);

    // The two directions of the hand-over to the puzzle rooms, for the door at (x, y).
    void onLeavePuzzle(int x, int y);
    void onEndPuzzle(int x, int y);

private:
    static int wallTile();
    void enterPuzzle(int x, int y);
};

} // namespace world::quest
