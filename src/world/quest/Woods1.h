#pragma once
// The woods maze: solid forest with clearings carved by random walks. The counted
// clearings hang in a tree rooted at the start; every edge of the tree becomes a path
// laid by the route search, so paths merge, branch and end blind at the leaves. Decoy
// clearings, two rivers (bridged where a path crosses), ponds, objects and patches of
// path-coloured ground make up the rest. One of the far clearings is the goal: a marked
// cell between two statues holding the trigger of the confrontation with Aia, which then
// gives way to an exit. A will-o'-wisp floats ahead of the party towards the goal.
//
// The maze is generated once, with the quest's event set; it is drawn again (a bounded
// number of times) when no counted clearing came out, and after that it gets one plain
// clearing in the east, so there is always a goal. The wisp is saved in front of the
// quest record and never null once the maze is generated or read. The roads, rivers and
// exit work as in the walled quests, whose helpers it shares; its clearings, unlike
// theirs, do not count as path.
#include <memory>
#include <string>
#include <vector>

#include "world/Node.h"
#include "world/quest/WalledQuest.h"

namespace world::quest {

class Island;
class WillWisp;

class Woods1 : public WalledQuest {
public:
    static constexpr int FLOOR = 0;
    static int PATH, WATER, WALL;  // resolved by the first maze made
    static constexpr int START_Y = 32;
    // Misc objects: the finale trigger, and the exit that takes its place.
    static constexpr int TRIGGER = 0, EXIT = 1;
    static constexpr int GOAL_MARK = 133, STATUE_TOP = 75, STATUE_FOOT = 76;  // upper tiles
    static constexpr int GOAL_CANDIDATES = 9;
    static constexpr double GOAL_SWITCH = 0.25;
    static constexpr int WAYPOINT_MIN_X = 50, WAYPOINT_GAP = 20;
    static constexpr int MAX_MAZES = 8;  // draws of the forest before the plain clearing
    static constexpr uint32_t COLOR = 0xE6D2F7;
    static constexpr int WOODS_LOOK = 4;
    static const std::string opening, goalName;

    explicit Woods1(std::shared_ptr<Events> events);

    std::vector<std::shared_ptr<Island>> islands;  // only while generating
    std::shared_ptr<WillWisp> wisp;
    int mazes = 0;  // forests drawn by the last generation

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }
    int getWater() const override { return WATER; }
    int startY() const override { return START_Y; }
    void generate() override;
    void enter(Followers& party) override;
    uint32_t getColor() const override { return COLOR; }
    int getType() const override { return WOODS_LOOK; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    void handleMisc(int m, Followers& party, int x, int y) override;
    bool isMiscVisible(int m) const override { return (m == TRIGGER || m == EXIT) && Area::isMiscVisible(m); }
    bool miscBlocking(int) const override { return false; }
    // Aia's place, until the party has been there.
    std::optional<Goal> shownGoal() const override;
    void write(kit::ByteArray& out) const override;
    void read(kit::ByteArray& in, int version) override;
    bool isPath(int32_t cell) const override;
    bool pathfind(int x0, int y0, int x1, int y1) override;

    virtual void placeStatue(int x, int y);
    // -1 when a lies farther from the start than b (Manhattan), else 1.
    int isle_distance(const Island& a, const Island& b) const;
    virtual void createIslandPaths();
    virtual void drawPath(const Node::Ptr& node);
    virtual void placeIsland(const Tile& tile, const std::vector<int>& cells);
    virtual void addIsland(const Tile& tile, const std::vector<int>& cells);
    virtual bool isSurrounded(int x, int y, const Tile& tile, bool blocking) const;

private:
    static int wallTile();
    void drawForest();
    void addPlainClearing();
    void dress();
    void enterFinale(int x, int y);
};

} // namespace world::quest
