#pragma once
// The volcano: lanes through rock and lava, a fire wall across column 170 of which only
// one painted stretch can be crossed, hidden vents that burn when stepped on, and the lair
// door at the far end whose encounter finishes the quest. When the dark cave is finished
// first, the lair door becomes the exit and the rival's note lies at the start.
//
// `state`: UNVISITED, then ENTERED, then COMPLETE. Fire damage holds the game with a
// pause token until the first follower's number has bounced, and removes it then.
#include <string>

#include "world/quest/WalledQuest.h"

namespace world::quest {

class Volcano1 : public WalledQuest {
public:
    static int WALL, WATER;
    static const std::string arrival, fakeVent, goalName;

    enum Misc { HIDDEN_VENT = 0, FIRE_VENT = 1, LAIR_DOOR = 2, EXIT = 3, NOTE = 4, MARKER = 5, PAINTED_VENT = 6 };
    enum Progress { UNVISITED = 0, ENTERED = 1, COMPLETE = 2 };
    static constexpr int LANE = 45, VENT = 46, PATH = 0;
    static constexpr int FACE_FIRST = 35, FACE_LAST = 44;
    static constexpr int FIRE_WALL_X = 170;
    static constexpr int CIRCLE_ITEM = 24, LOWER_ROOM_EQUIPMENT = 18, UPPER_ROOM_EQUIPMENT = 39;
    static constexpr int FLAME = 2;
    static constexpr int FIRE = 1;  // the damage type
    static constexpr int CAVE_POINT = 54;  // Godmount, the dark cave, on the world map

    explicit Volcano1(std::shared_ptr<Events> events);

    int endX = 0, endY = 0;  // known only while generating

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }

    void generate() override;
    void addCircle(int x, int y, int kind) override;
    int placeEvents(std::vector<int>& cells, std::vector<int>& spare, int count) override;
    void update() override;
    void enter(Followers& party) override;
    int getType() const override { return 8; }
    bool isMiscVisible(int m) const override {
        return (m == LAIR_DOOR || m == EXIT || m == NOTE) && Area::isMiscVisible(m);
    }
    bool miscBlocking(int m) const override;
    // The ruler's lair door, until the party has been through it.
    std::optional<Goal> shownGoal() const override;
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;
    bool isComplete() const override { return state == COMPLETE; }
    void handleMisc(int m, Followers& party, int x, int y) override;

    // One cell of the fire wall; answers the new count of blocked cells since the first path.
    virtual int placeFireWall(int x, int y, int run);
    // Burns the active followers for amount (times each one's fire multiplier) once the
    // first follower's number has shown, if the area is still the view.
    static void flameDamage(Followers& party, double amount);

private:
    static int wallTile();
    void removePaintedVents();
};

} // namespace world::quest
