#pragma once
// Quest maps on the shipped tile table: event sets of plain enemy groups, where each misc
// object of a generated quest lies, and whether the party can reach it from the start.
// QuestRun adds a running game with a strong party on a headless stage, so a quest can
// be played through the player's own input path, battles fought out by their rules.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "areagen/AreaGenFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Keyboard.h"
#include "kit/MainThread.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"
#include "ui/DialogBox.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/WalkFixture.h"
#include "world/quest/Quest.h"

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
    void placeEvents(world::Area& area) override {
        ++placements;
        Events::placeEvents(area);
    }
};

// An event set of n groups, each one weak follower (kinds exist only in a running game).
inline std::shared_ptr<QuestEvents> eventsWithGroups(int n, bool withFollowers = false) {
    auto events = std::make_shared<QuestEvents>();
    for (int g = 0; g < n; ++g) {
        auto group = std::make_shared<EnemyGroup>();
        if (withFollowers) group->team = {std::make_shared<Follower>(nullptr, FollowerType::list[6], 1)};
        events->enemy_groups.push_back(group);
    }
    return events;
}

inline int miscAt(const world::Area& area, int x, int y) {
    int code = Tile::unpackEvent(area.getTile(x, y)) - 1;
    return code < area.layout().firstMisc() ? -1 : code - area.layout().firstMisc();
}

// The cells one misc object covers, as (x, y).
using Cells = std::vector<std::pair<int, int>>;

// Every cell of each misc object.
inline std::map<int, Cells> miscCells(const world::Area& area) {
    std::map<int, Cells> found;
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x)
            if (int m = miscAt(area, x, y); m >= 0) found[m].emplace_back(x, y);
    return found;
}

// Whether the party can stand on the cell or bump into it from a reachable neighbour.
inline bool touchable(const std::set<std::pair<int, int>>& reached, int x, int y) {
    if (reached.count({x, y})) return true;
    for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}})
        if (reached.count({x + dx, y + dy})) return true;
    return false;
}

// Cells the party can walk to from the start. Loose items and enemy groups are taken or
// fought on the way, so only tiles and blocking misc objects stop it (and whatever the
// quest's own test adds: a burning cell, say).
inline std::set<std::pair<int, int>> reachedFromStart(
    const world::Area& area, const std::function<bool(int, int)>& avoid = nullptr) {
    auto passable = [&](int x, int y) {
        int32_t cell = area.getTile(x, y);
        if (Tile::isBlocking(cell, area, true)) return false;
        int m = miscAt(area, x, y);
        if (m >= 0 && area.miscBlocking(m)) return false;
        return !avoid || !avoid(x, y);
    };
    std::set<std::pair<int, int>> seen{{area.startX(), area.startY()}};
    std::deque<std::pair<int, int>> open{{area.startX(), area.startY()}};
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            std::pair<int, int> n{x + dx, y + dy};
            if (!area.contains(n.first, n.second) || seen.count(n) || !passable(n.first, n.second)) continue;
            seen.insert(n);
            open.push_back(n);
        }
    }
    return seen;
}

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
    ShellStage shell;
    std::shared_ptr<world::Area> area;

    void SetUp() override {
        shell.toTitle();
        ASSERT_GT(Tile::list.size(), 200u) << "the title screen loads the shipped tile table";
        Main::newGame("Orla", 0, 1, 3);
        Main::player->gainExp(Main::player->experienceToNextLevel(STRONG - 1));
        Main::player_team = {strong(3), strong(4), strong(5)};
        Main::SHOW_HELP = 999;
    }
    // The world-map location at point i, with a finished quest as its area, as when the
    // player has completed that quest.
    static void finishQuestAt(int point) {
        struct DoneQuest : world::quest::Quest {
            DoneQuest() : Quest(0, nullptr) {}
            bool isComplete() const override { return true; }
        };
        auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(point));
        ASSERT_NE(location, nullptr) << "point " << point << " is a location";
        location->area = std::make_shared<DoneQuest>();
    }
    std::shared_ptr<Follower> strong(int kind) {
        return std::make_shared<Follower>(Main::player, FollowerType::list[kind], STRONG - 1);
    }
    void enter(std::shared_ptr<world::Area> a, int x, int y) {
        area = std::move(a);
        Main::instance->enterArea(area, x, y, false);
        shell.headless->step();
    }
    // Travels from the world map into the location at point, whose area is a, as the
    // location window's "Travel" does: the area's update runs on the way in.
    void travelTo(int point, std::shared_ptr<world::Area> a) {
        auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(point));
        ASSERT_NE(location, nullptr) << "point " << point << " is a location";
        location->area = a;
        area = std::move(a);
        if (Main::isArea()) {  // out to the world map first, without a save
            Main::instance->leaveArea(false);
            shell.pastMosaic();
        }
        location->enter();
        ASSERT_TRUE(stepUntil([this] { return Main::isArea() && Main::getArea().area == area; }));
    }
    world::AreaRenderer& view() { return Main::getArea(); }
    world::Followers& party() { return *view().party(); }
    std::pair<int, int> leaderCell() { return {party().tileX(), party().tileY()}; }
    static size_t popupCount() { return world_test::WalkTest::popups().size(); }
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
    void readAll() {
        for (int i = 0; i < 40 && (!Main::menus.empty() || Main::open_menu); ++i) {
            shell.headless->step();
            if (!Main::menus.empty() && Main::menus.back()) shell.escape();
            shell.headless->step(8);
        }
        shell.headless->step(2);
    }
    // The text of the box on top (or the one queued for the next frame), its line breaks
    // read as spaces.
    std::string topText() {
        auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu ? Main::open_menu.get() : Main::peekLast());
        return box ? flat(box->getText()) : "";
    }
    static std::string flat(std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    // Holds a key for some frames; answers whether anything opened or the view changed.
    bool pushAgainst(int key, int frames = 30) {
        shell.headless->keyDown(key);
        bool happened = false;
        for (int i = 0; i < frames && !happened; ++i) {
            shell.headless->step();
            happened = !Main::isArea() || !Main::menus.empty() || Main::open_menu;
        }
        shell.headless->keyUp(key);
        shell.headless->step();
        return happened;
    }
    // Fights the battle on screen out by its rules, then lets the screen hand it back.
    int fightOut() {
        auto battle = Main::getBattle().battle;
        for (int i = 0; i < 200000 && battle->result == Battle::IN_PROGRESS; ++i) battle->handleFrame();
        int result = battle->result;
        Main::getBattle().onEnd();
        return result;
    }
};

} // namespace quest_test
