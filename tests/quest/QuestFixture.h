#pragma once
// Quest maps on the shipped tile table: event sets of plain enemy groups, where each misc
// object of a generated quest lies, and whether the party can reach it from the start.
// QuestRun adds a running game with a strong party on a headless stage, so a quest can
// be played through the player's own input path, battles fought out by their rules.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "areagen/AreaGenFixture.h"
#include "shell/ShellStage.h"
#include "world/Events.h"
#include "world/Tile.h"

class Follower;
namespace world {
class Area;
class AreaRenderer;
class Followers;
}

namespace ui {
class MapViewer;
}

namespace quest_test {

using world::EnemyGroup;
using world::Events;
using world::Tile;

// How many seeds the checks that every generated map of a quest can be finished walk through.
inline constexpr int SEEDS = 40;

// An event set that places only what the quest itself asks for (its unique chests and its
// own objects): no enemies, loose items, chests, fountains or checkpoints, and no redrawn
// maps. Its treasure is always a handful of gold. It counts how often it filled an area.
struct QuestEvents : Events {
    static constexpr int TREASURE_GOLD = 10;
    QuestEvents() {
        nEnemies = nItems = nTreasure = nFountains = 0;
        regenerate = false;
        treasure = {GOLD, TREASURE_GOLD, TREASURE_GOLD, 1};
    }
    int placements = 0;
    void placeEvents(world::Area& area) override;
};

// An event set of n groups, each one weak follower (kinds exist only in a running game).
std::shared_ptr<QuestEvents> eventsWithGroups(int n, bool withFollowers = false);

// The misc object at a cell, -1 where there is none.
int miscAt(const world::Area& area, int x, int y);

// The cells one misc object covers, as (x, y).
using Cells = std::vector<std::pair<int, int>>;

// Every cell of each misc object.
std::map<int, Cells> miscCells(const world::Area& area);

// The cells of an area the party can walk to, one flag a cell.
class Reached {
public:
    Reached(int width, int height) : width_(width), height_(height), cells_(size_t(width) * height, 0) {}
    bool has(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && cells_[size_t(y) * width_ + x];
    }
    void add(int x, int y) { cells_[size_t(y) * width_ + x] = 1; }

private:
    int width_, height_;
    std::vector<char> cells_;
};

// Whether the party can stand on the cell or bump into it from a reachable neighbour.
bool touchable(const Reached& reached, int x, int y);

// Cells the party can walk to from the start. Loose items and enemy groups are taken or
// fought on the way, so only tiles and blocking misc objects stop it (and whatever the
// quest's own test adds: a burning cell, say).
Reached reachedFromStart(const world::Area& area, const std::function<bool(int, int)>& avoid = nullptr);

class QuestMapTest : public areagen_test::AreaGenTest {};

// A quest whose first layout loses its side rooms, as one whose branches never forked
// would: the quest must draw its map again rather than keep one it cannot finish.
template <class Q>
struct RoomlessFirst : Q {
    using Q::Q;
    int layouts = 0;
    void drawCircle3(int lane, int path, int x, int y, int radius, bool right) override {
        if (right) ++layouts;
        Q::drawCircle3(lane, path, x, y, radius, right);
    }
    void drawCircle2(int lane, int path, int x, int y, int radius, int fromY) override {
        if (layouts > 1) Q::drawCircle2(lane, path, x, y, radius, fromY);
    }
};

// A running game on the shipped data whose party is far above the quests' enemies:
// frames, keys and closing boxes go through the stage as a player's input does.
struct QuestRun : ::testing::Test {
    static constexpr int STRONG = 40;
    shell_test::ShellStage shell;
    std::shared_ptr<world::Area> area;

    void SetUp() override;
    // The world-map location at point i, with a finished quest as its area, as when the
    // player has completed that quest.
    static void finishQuestAt(int point);
    std::shared_ptr<Follower> strong(int kind);
    void enter(std::shared_ptr<world::Area> a, int x, int y);
    // Travels from the world map into the location at point, whose area is a, as the
    // location window's "Travel" does: the area's update runs on the way in.
    void travelTo(int point, std::shared_ptr<world::Area> a);
    world::AreaRenderer& view();
    world::Followers& party();
    std::pair<int, int> leaderCell();
    static size_t popupCount();
    template <class F>
    bool stepUntil(F done, int max = 200) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            shell.headless->step();
        }
        return done();
    }
    // Holds a key (walking, and bumping what blocks the way) until cond holds.
    template <class F>
    bool walkUntil(int key, F cond, int max = 200) {
        shell.headless->keyDown(key);
        bool done = stepUntil(cond, max);
        shell.headless->keyUp(key);
        shell.headless->step();
        return done;
    }
    // Closes the top window with Escape and lets it slide out, until none is open or queued.
    void readAll();
    // The text of the box on top (or the one queued for the next frame), its line breaks
    // read as spaces.
    std::string topText();
    static std::string flat(std::string text);
    // Holds a key for some frames; answers whether anything opened or the view changed.
    bool pushAgainst(int key, int frames = 30);
    // Fights the battle on screen out by its rules, then lets the screen hand it back.
    int fightOut();
    // A press and release on the mini-map, and the area map it opens; null when none opened.
    ui::MapViewer* openAreaMap();
    // The name the area map shows beside its goal's mark, and where on the picture the
    // name stands; none when it marks no goal.
    struct GoalMark {
        std::string name;
        double x, y;
    };
    static std::optional<GoalMark> goalMark(const ui::MapViewer& viewer);
};

} // namespace quest_test
