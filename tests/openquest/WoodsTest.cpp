// The woods maze: every maze has one reachable goal between its statues with the wisp's
// way to it; a forest without a counted clearing is drawn again; the maze and its wisp
// survive a save; and the visit through the keys, from the opening line to Aia and out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../cutscenes/ConfrontationEnd.h"
#include "PuzzleFixture.h"
#include "ShotFolder.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/SavedGame.h"
#include "cutscenes/Scene15.h"
#include "kit/Keyboard.h"
#include "kit/SoundMixer.h"
#include "map/MapPoint.h"
#include "quest/QuestFixture.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MiniMap.h"
#include "world/quest/GuideRoute.h"
#include "world/quest/Island.h"
#include "world/quest/WillWisp.h"
#include "world/quest/Woods1.h"

using world::Tile;
using world::quest::Quest;
using world::quest::Woods1;

namespace {

constexpr int WOODS = 37;

std::shared_ptr<Woods1> woods(uint64_t seed, std::shared_ptr<world::Events> events = quest_test::eventsWithGroups(4)) {
    kit::Random::seed(seed);
    return std::dynamic_pointer_cast<Woods1>(Quest::create(WOODS, std::move(events)));
}

std::pair<int, int> goalOf(const Woods1& w) {
    auto cells = quest_test::miscCells(w)[Woods1::TRIGGER];
    return cells.size() == 1 ? cells[0] : std::make_pair(-1, -1);
}

// One maze checked whole: a single trigger the party can reach, no exit yet, and a wisp
// that ends beside the goal after waypoints spaced out from east to west.
void expectPlayable(const Woods1& w) {
    auto misc = quest_test::miscCells(w);
    ASSERT_EQ(misc[Woods1::TRIGGER].size(), 1u);
    EXPECT_EQ(misc.count(Woods1::EXIT), 0u);
    auto [gx, gy] = misc[Woods1::TRIGGER][0];
    // The forest blocks, so the goal is reached along clearings, paths and bridges alone.
    EXPECT_TRUE(quest_test::touchable(quest_test::reachedFromStart(w), gx, gy)) << "goal " << gx << "," << gy;
    ASSERT_TRUE(w.wisp);
    const auto& list = w.wisp->waypoints;
    ASSERT_GE(list.size(), 2u);
    ASSERT_EQ(list.size() % 2, 0u);
    EXPECT_EQ(std::abs(list[0] - gx) + std::abs(list[1] - gy), 1) << "the last stop is beside the goal";
    EXPECT_FALSE(world::quest::GuideRoute::find(w, {w.startX(), w.startY()}, {gx, gy}).empty())
        << "the light has a way to lead the party along";
    for (size_t i = 2; i < list.size(); i += 2) {
        EXPECT_GT(list[i], Woods1::WAYPOINT_MIN_X);
        EXPECT_LT(list[i], list[i - 2] - Woods1::WAYPOINT_GAP);
    }
}

struct WoodsMap : openquest_test::TileTable {};

TEST_F(WoodsMap, EveryMazeHasOneReachableGoalAndAWispLeadingToIt) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto w = woods(seed);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->mazes, 1);
        EXPECT_TRUE(w->islands.empty());
        expectPlayable(*w);
    }
}

// A forest whose clearing walks all fail for its first draws, as a forest too crowded
// for a walk would.
struct Clearless : Woods1 {
    Clearless(std::shared_ptr<world::Events> events, int failing) : Woods1(std::move(events)), failing(failing) {}
    int failing;
    bool isSurrounded(int x, int y, const Tile& tile, bool blocking) const override {
        return mazes > failing && Woods1::isSurrounded(x, y, tile, blocking);
    }
};

TEST_F(WoodsMap, AForestWithoutACountedClearingIsDrawnAgainAndAlwaysGetsAGoal) {
    struct Case {
        int failing, mazes;
    };
    for (Case c : {Case{2, 3}, Case{Woods1::MAX_MAZES, Woods1::MAX_MAZES}}) {
        SCOPED_TRACE("failing " + std::to_string(c.failing));
        kit::Random::seed(4);
        auto w = std::make_shared<Clearless>(quest_test::eventsWithGroups(4), c.failing);
        w->build();
        EXPECT_EQ(w->mazes, c.mazes);
        expectPlayable(*w);
    }
}

// A forest whose one path runs east from the start and then south to the goal, a river
// bridged on one cell of it: where the statues stand decides whether the goal can be
// reached at all, and the light's last stop is the cell the path comes in by.
struct OnePath : Woods1 {
    OnePath(int gx, int gy, std::pair<int, int> bridge) : Woods1(nullptr), gx(gx), gy(gy), bridge(bridge) {}
    int gx, gy;
    std::pair<int, int> bridge;
    bool pathfind(int x0, int y0, int, int) override {
        for (int x = x0; x <= gx; ++x) placeRoad(x, y0, PATH);
        for (int y = y0; y <= gy; ++y) placeRoad(gx, y, PATH);
        if (contains(bridge.first, bridge.second)) {
            setTile(bridge.first, bridge.second, Tile::at(WATER));
            placeRoad(bridge.first, bridge.second, PATH);
        }
        return true;
    }
};

TEST_F(WoodsMap, TheStatuesLeaveTheWayInOpenWhereItCrossesABridge) {
    constexpr int GX = Woods1::START_X + 60;
    struct Case {
        const char* what;
        int gy;
        std::pair<int, int> bridge, lastStop;
    };
    const int y = Woods1::START_Y;
    for (Case c : {Case{"from the west over a bridge", y, {GX - 1, y}, {GX - 1, y}},
                   Case{"from the west", y, {-1, -1}, {GX - 1, y}},
                   Case{"from the north over a bridge", y + 6, {GX, y + 5}, {GX, y + 5}},
                   Case{"from the north", y + 6, {-1, -1}, {GX, y + 5}}}) {
        SCOPED_TRACE(c.what);
        auto w = std::make_shared<OnePath>(GX, c.gy, c.bridge);
        w->islands.push_back(std::make_shared<world::quest::Island>(GX, c.gy));
        w->createIslandPaths();
        ASSERT_EQ(goalOf(*w), std::make_pair(GX, c.gy));
        EXPECT_TRUE(quest_test::touchable(quest_test::reachedFromStart(*w), GX, c.gy));
        ASSERT_TRUE(w->wisp);
        EXPECT_EQ(std::make_pair(w->wisp->waypoints[0], w->wisp->waypoints[1]), c.lastStop);
    }
}

TEST_F(WoodsMap, AClearingCellNeedsForestAllRoundAndNeverTouchesTheBorder) {
    auto forest = std::dynamic_pointer_cast<Woods1>(Quest::create(WOODS, nullptr));  // solid forest
    ASSERT_TRUE(forest);
    const Tile& wall = Tile::at(Woods1::WALL);
    int W = forest->getTileWidth(), H = forest->getTileHeight();
    forest->setTile(40, 20, Tile::at(Woods1::FLOOR));
    struct Case {
        int x, y;
        bool surrounded;
    };
    for (Case c : {Case{2, 2, true}, Case{W - 3, H - 3, true}, Case{1, 30, false}, Case{30, 1, false},
                   Case{W - 2, 30, false}, Case{30, H - 2, false}, Case{41, 21, false}, Case{42, 22, true}})
        EXPECT_EQ(forest->isSurrounded(c.x, c.y, wall, false), c.surrounded) << c.x << "," << c.y;
}

TEST_F(WoodsMap, PathsBridgeRiversAndLeaveEarlierPathsAlone) {
    auto w = std::dynamic_pointer_cast<Woods1>(Quest::create(WOODS, nullptr));
    ASSERT_TRUE(w);
    enum Outcome { KEPT, BRIDGED, REPLACED };
    struct Case {
        const char* what;
        int before, tile;
        Outcome outcome;
    };
    const Tile& object = Tile::at(Tile::UPPER_ST + 8);
    for (Case c : {Case{"a path over a river bridges it", Woods1::WATER, Woods1::PATH, BRIDGED},
                   Case{"a river over a path leaves it", Woods1::PATH, Woods1::WATER, KEPT},
                   Case{"a path over a path leaves it", Woods1::PATH, Woods1::PATH, KEPT},
                   Case{"a path over forest replaces the cell", Woods1::WALL, Woods1::PATH, REPLACED},
                   Case{"a river over a clearing replaces the cell", Woods1::FLOOR, Woods1::WATER, REPLACED}}) {
        w->setTile(5, 5, Tile::at(c.before));
        if (c.before != Woods1::WATER) w->placeTile(5, 5, object);
        w->placeEvent(5, 5, 3);
        int32_t was = w->getTile(5, 5);
        w->placeRoad(5, 5, c.tile);
        int32_t expected = c.outcome == KEPT      ? was
                           : c.outcome == BRIDGED ? Tile::at(Tile::BRIDGE).pack(was)
                                                  : Tile::at(c.tile).pack(0);
        EXPECT_EQ(w->getTile(5, 5), expected) << c.what;
    }
    EXPECT_TRUE(w->isPath(Tile::at(Woods1::PATH).pack(0)));
    EXPECT_FALSE(w->isPath(Tile::at(Woods1::FLOOR).pack(0))) << "clearings are no paths";
}

TEST_F(WoodsMap, TheMazeAndItsWispComeBackFromASave) {
    auto w = woods(6);
    w->state = 1;
    w->wisp->curx = 700;
    w->ropeX = 40;
    w->ropeY = 20;
    kit::ByteArray bytes;
    w->write(bytes);
    bytes.setPosition(0);
    EXPECT_EQ(bytes.readInt(), 700) << "the wisp comes first";
    bytes.setPosition(0);
    auto back = std::dynamic_pointer_cast<Woods1>(Quest::create(WOODS, nullptr));
    ASSERT_TRUE(back);
    back->events = quest_test::eventsWithGroups(4);  // as the map location reads it
    back->read(bytes, SavedGame::VERSION);
    EXPECT_EQ(bytes.position(), bytes.length());
    EXPECT_EQ(back->state, 1);
    EXPECT_EQ(std::make_pair(back->ropeX, back->ropeY), std::make_pair(40, 20));
    ASSERT_TRUE(back->wisp);
    EXPECT_EQ(back->wisp->curx, 700);
    EXPECT_EQ(back->wisp->waypoints, w->wisp->waypoints);
    for (int y = 0; y < w->getTileHeight(); ++y)
        for (int x = 0; x < w->getTileWidth(); ++x) ASSERT_EQ(back->getTile(x, y), w->getTile(x, y)) << x << "," << y;
}

// A running game in the woods, with sound off and a clock the test moves, so that the
// confrontation's closing music ends when the test says.
struct WoodsRun : quest_test::QuestRun {
    double now = 1000;
    std::shared_ptr<Woods1> w;
    std::pair<int, int> goal;
    void SetUp() override {
        quest_test::QuestRun::SetUp();
        if (IsSkipped()) return;
        kit::SoundMixer::setSilent(true);
        kit::SoundMixer::setClock([this] { return now; });
        w = woods(9);
        goal = goalOf(*w);
    }
    void TearDown() override {
        kit::SoundMixer::setSilent(false);
        kit::SoundMixer::setClock({});
        quest_test::QuestRun::TearDown();
    }
    // The key that walks from the wisp's last stop onto the goal.
    int keyTowardsGoal() {
        auto [gx, gy] = goal;
        int ex = w->wisp->waypoints[0], ey = w->wisp->waypoints[1];
        return gx > ex ? kit::Keyboard::D : gx < ex ? kit::Keyboard::A : gy > ey ? kit::Keyboard::S : kit::Keyboard::W;
    }
    void enterAtLastStop() { enter(w, w->wisp->waypoints[0], w->wisp->waypoints[1]); }
    // Reads every box, wins the duel on the battle screen and lets the closing music run out.
    void playScene() {
        for (int i = 0; i < 3000 && !Main::isMap(); ++i) {
            shell.headless->step();
            if (Main::isBattle() && Main::getBattle().battle->result == Battle::IN_PROGRESS) confrontation_end::fell(true);
            if (Main::cur_bgm == cutscenes::Scene15::END_MUSIC) now += 100;
            if (!Main::menus.empty() && dynamic_cast<ui::DialogBox*>(Main::menus.back().get())) {
                shell.escape();
                shell.headless->step(8);
            }
        }
    }
};

TEST_F(WoodsRun, TheOpeningLineShowsOnTheFirstEntryOnly) {
    enter(w, w->startX(), w->startY());
    ASSERT_TRUE(stepUntil([&] { return !topText().empty(); }, 5));
    EXPECT_EQ(w->state, 1);
    readAll();
    shell.headless->step(30);
    shell.headless->savePng((test_shots::shotFolder("openquest") / "woods-start.png").string());
    enter(w, w->startX(), w->startY());
    shell.headless->step(3);
    EXPECT_EQ(topText(), "");
}

// The light a newcomer follows: once the opening line is read, a newcomer who does
// nothing but tap the light whenever the party stands reaches Aia. Each time, the light
// waits inside the screen, clear of the mini-map, over ground the party can walk.
TEST_F(WoodsRun, TappingTheLightLeadsTheNewcomerToAia) {
    // Seed 8 lays the goal on a river, reached over the bridge beside it.
    for (uint64_t seed : {8, 9}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        w = woods(seed, quest_test::eventsWithGroups(0));
        goal = goalOf(*w);
        enter(w, w->startX(), w->startY());
        ASSERT_TRUE(stepUntil([&] { return !topText().empty(); }, 5));
        readAll();
        const auto& stage = shell.headless->stage();
        const auto minimap = view().minimap->getBounds(&stage);
        const auto tap = [&](int x, int y) {
            const auto at = view().localToGlobal({x * 32.0 + 16, y * 32.0 + 16});
            shell.headless->click(at.x, at.y);
        };
        int taps = 0;
        for (int frame = 0; frame < 24 * 300 && Main::isArea(); ++frame) {
            shell.headless->step();
            if (!Main::isArea()) break;
            const auto& wisp = *w->wisp;
            if (!party().standing() || wisp.curx != wisp.endX || wisp.cury != wisp.endY) continue;
            const std::pair<int, int> under{wisp.curx / 32, wisp.cury / 32};
            ASSERT_TRUE(world::quest::GuideRoute::crossable(*w, under.first, under.second))
                << "tap " << taps << ": the light rests over " << under.first << "," << under.second;
            const auto at = wisp.localToGlobal({0, 0});
            ASSERT_TRUE(at.x >= 16 && at.x <= stage.stageWidth() - 16 && at.y >= 16 && at.y <= stage.stageHeight() - 16)
                << "tap " << taps << ": the light at " << at.x << "," << at.y << " is off the screen";
            ASSERT_FALSE(minimap.contains(at.x, at.y)) << "tap " << taps << ": the light is under the mini-map";
            // Where the light stays beside the goal, the marked cell itself is tapped.
            if (under == leaderCell()) tap(goal.first, goal.second);
            else tap(under.first, under.second);
            ++taps;
        }
        EXPECT_NE(dynamic_cast<cutscenes::Scene15*>(Main::instance->getView()), nullptr) << "after " << taps << " taps";
    }
}

// The area map marks Aia's place from the start, unexplored as it is; once she has been
// met there, nothing.
TEST_F(WoodsRun, TheAreaMapMarksAiasPlaceUntilSheIsMet) {
    w->state = 1;
    enter(w, w->startX(), w->startY());
    auto* viewer = openAreaMap();
    ASSERT_NE(viewer, nullptr);
    auto mark = goalMark(*viewer);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->name, Woods1::goalName);
    EXPECT_LT(std::abs(mark->y - (3.0 * goal.second + 1)), 10);
    readAll();
    w->placeMisc(goal.first, goal.second, Woods1::EXIT);
    enter(w, w->startX(), w->startY());
    viewer = openAreaMap();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(goalMark(*viewer));
}

// A bare clearing cell whose neighbour (dx, dy) is forest, or {-1, -1}.
std::pair<int, int> clearingBesideForest(const Woods1& w, int dx, int dy) {
    const Tile &floor = Tile::at(Woods1::FLOOR), &forest = Tile::at(Woods1::WALL);
    for (int y = 1; y + 1 < w.getTileHeight(); ++y)
        for (int x = 1; x + 1 < w.getTileWidth(); ++x)
            if (w.getTile(x, y) == floor.pack(0) && forest.is(w.getTile(x + dx, y + dy))) return {x, y};
    return {-1, -1};
}

TEST_F(WoodsRun, TheForestStopsThePartyOnEverySideOfAClearing) {
    w->state = 1;
    struct Case {
        int key, dx, dy;
    };
    for (Case c : {Case{kit::Keyboard::D, 1, 0}, Case{kit::Keyboard::A, -1, 0}, Case{kit::Keyboard::S, 0, 1},
                   Case{kit::Keyboard::W, 0, -1}}) {
        auto at = clearingBesideForest(*w, c.dx, c.dy);
        SCOPED_TRACE(std::to_string(at.first) + "," + std::to_string(at.second));
        ASSERT_NE(at.first, -1);
        enter(w, at.first, at.second);
        pushAgainst(c.key, 40);
        EXPECT_EQ(leaderCell(), at);
        EXPECT_TRUE(Main::isArea());
    }
}

TEST_F(WoodsRun, TheGoalHandsOverToAiaAndThenBecomesTheWayOut) {
    w->state = 1;
    enterAtLastStop();
    shell.headless->step(40);
    shell.headless->savePng((test_shots::shotFolder("openquest") / "woods-goal.png").string());
    pushAgainst(keyTowardsGoal(), 60);
    auto* scene = dynamic_cast<cutscenes::Scene15*>(Main::instance->getView());
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->secondHalf());
    EXPECT_TRUE(Main::saveExists("autosave"));
    EXPECT_EQ(quest_test::miscAt(*w, goal.first, goal.second), Woods1::EXIT);
    EXPECT_EQ(std::make_pair(w->ropeX, w->ropeY), goal);

    playScene();
    ASSERT_TRUE(Main::isMap());
    EXPECT_EQ(map::MapPoint::getPart(), cutscenes::Scene15::STEP);

    w->ropeX = w->ropeY = -1;
    enterAtLastStop();
    pushAgainst(keyTowardsGoal(), 60);
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(std::make_pair(w->ropeX, w->ropeY), goal);
}

} // namespace
