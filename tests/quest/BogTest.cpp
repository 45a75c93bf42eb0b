// The bog: road cells over water and lanes, the bridges taken away for boards, where the
// salesman and the Hydra stand, and the Hydra's scene, battle and reward.
#include "QuestFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "world/quest/Bog1.h"

namespace {

using world::Events;

using quest_test::QuestMapTest;
using quest_test::Cells;
using quest_test::QuestRun;
using world::Tile;
using world::quest::Bog1;

// Drives the bog quest at three depths: single road and plank placements on a bare map, whole maps
// drawn from ten seeds, and one played visit to the Hydra. The bare-map tests build Bog1 with a
// null event set and write cells by hand, while the others go through bog(), which seeds the
// generator before the quest is created so that a seed names one map. The played test needs the
// team that the Bog fixture puts together, and follows the party from the cell beside the Hydra
// through talk, battle and reward to the world map.
constexpr int BOG_GROUPS = 4;

std::shared_ptr<Bog1> bog(uint64_t seed, std::shared_ptr<Events> events) {
    // Seeding has to come before create, since the map is drawn from the shared generator.
    kit::Random::seed(seed);
    return std::static_pointer_cast<Bog1>(world::quest::Quest::create(30, std::move(events)));
}

TEST_F(QuestMapTest, BogRoadsBridgeLanesAndRiversButNeverOverdrawALane) {
    auto q = std::make_shared<Bog1>(nullptr);
    int W = Bog1::WATER, P = Bog1::PATH, L = Bog1::LANE;
    struct Case {
        const char* name;
        int under, drawn, floor;
        bool bridge;
    };
    // In these names a lane is PATH and a band is LANE. Water and PATH crossing in either order
    // end as water under a bridge, whereas a LANE drawn over either one changes nothing.
    for (const Case& c : {Case{"river over a lane", P, W, W, true}, Case{"lane over a river", W, P, W, true},
                          Case{"band over a river", W, L, W, false}, Case{"band over a lane", P, L, P, false},
                          Case{"river over ground", L, W, W, false}, Case{"band over the swamp", W - 1, L, L, false}}) {
        // Each case overwrites the same cell completely, so nothing carries over from the case
        // before.
        q->setTileMask(4, 4, Tile::at(c.under).pack(0));
        q->placeRoad(4, 4, c.drawn);
        EXPECT_EQ(Tile::unpackLower(q->getTile(4, 4)), c.floor) << c.name;
        EXPECT_EQ(Tile::unpackUpper(q->getTile(4, 4), false) == Tile::BRIDGE, c.bridge) << c.name;
    }
}

TEST_F(QuestMapTest, ReachableBridgesGiveOneBoardForEveryFour) {
    // The board count is the bridge count divided by four and rounded down, so 7 bridges still
    // give 1 board and 8 give 2.
    for (auto [bridges, boards] : {std::pair{3, 0}, {4, 1}, {7, 1}, {8, 2}}) {
        auto q = std::make_shared<Bog1>(nullptr);
        std::vector<int> list;
        for (int x = 0; x < 20; ++x) {
            q->setTileMask(x, 5, Tile::at(Bog1::WATER).pack(0));
            // Packing the bridge onto the cell's present value keeps the water beneath it.
            if (x < bridges) q->setTileMask(x, 5, Tile::at(Tile::BRIDGE).pack(q->getTile(x, 5)));
            list.insert(list.end(), {x, 5});
        }
        Bog1::placePlanks(*q, list);
        int laid = 0;
        for (int x = 0; x < 20; ++x) {
            EXPECT_NE(Tile::unpackUpper(q->getTile(x, 5), false), Tile::BRIDGE) << "taken away";
            // A cell stores its event code plus one, with zero for no event, hence the
            // subtraction. The comparison adds 1 for each board found.
            laid += Tile::unpackEvent(q->getTile(x, 5)) - 1 == q->layout().firstItem() + Bog1::BOARD;
        }
        EXPECT_EQ(laid, boards) << bridges << " bridges";
        // The list holds two numbers per cell. With 8 bridges and 2 boards, 20 - 8 - 2 leaves 10
        // cells, or 20 numbers, which also shows that boards lie on cells that had no bridge.
        EXPECT_EQ(list.size(), size_t(2 * (20 - bridges - boards))) << "the used cells leave the list";
    }
}

TEST_F(QuestMapTest, TheBogPutsItsSalesmanBoardAndHydraInPlaceAndKeepsNoLaneMarks) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto events = quest_test::eventsWithGroups(BOG_GROUPS);
        auto q = bog(seed, events);
        std::vector<int> reachable = areagen_test::reachableCells(*q);
        events->initEvents(*q, reachable);
        auto misc = quest_test::miscCells(*q);
        EXPECT_EQ(misc[Bog1::SALESMAN], (Cells{{11, 31}}));
        // The board lies directly below the salesman.
        EXPECT_EQ(Tile::unpackEvent(q->getTile(11, 32)) - 1, q->layout().firstItem() + Bog1::BOARD);
        // The size is asserted first because the next line indexes the list.
        ASSERT_EQ(misc[Bog1::HYDRA].size(), 1u);
        EXPECT_EQ(misc[Bog1::HYDRA][0].first, 244);
        // This goes over the stored chunks rather than the reachable cells, so a leftover PATH
        // mark in a closed-off corner fails too.
        for (const auto& chunk : q->chunks)
            for (int32_t cell : chunk.tiles) ASSERT_NE(Tile::unpackLower(cell), Bog1::PATH);
        for (size_t i = 0; i + 1 < reachable.size(); i += 2)
            EXPECT_NE(Tile::unpackUpper(q->getTile(reachable[i], reachable[i + 1]), false), Tile::BRIDGE);
        EXPECT_TRUE(q->canLeave());
    }
}

struct Bog : QuestRun {
    // The base set-up runs first, because the team it leaves is then replaced.
    void SetUp() override {
        QuestRun::SetUp();
        // Six of the swamp's own kinds at the deity's level: a match for the Hydra.
        Main::player_team.clear();
        for (int kind : {88, 89, 90, 91, 92, 35}) Main::player_team.push_back(strong(kind));
    }
};

TEST_F(Bog, TheHydraBitesThenFightsAndAVictoryLeavesWithItsReward) {
    auto quest = bog(6, quest_test::eventsWithGroups(BOG_GROUPS, true));
    // The position is taken now, as the Hydra is off the map by the time the talk starts.
    auto [hx, hy] = quest_test::miscCells(*quest)[Bog1::HYDRA].at(0);
    enter(quest, hx - 1, hy);
    readAll();
    ASSERT_TRUE(walkUntil(kit::Keyboard::RIGHT, [] { return !Main::menus.empty(); }));
    EXPECT_TRUE(Main::saveExists("autosave"));
    EXPECT_EQ(quest_test::miscAt(*quest, hx, hy), -1) << "the Hydra leaves the map";
    std::vector<std::string> lines;
    // Each text is copied before escape closes its box, and the twelve steps give the next one
    // time to open.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(stepUntil([&] { return !topText().empty(); }));
        lines.push_back(topText());
        shell.escape();
        shell.headless->step(12);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{flat(Bog1::dialog[9]), flat(Bog1::dialog[10]), flat(Bog1::dialog[11])}));
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }));
    std::vector<std::pair<int, int>> team;
    for (const auto& f : Main::getBattle().battle->team2) team.emplace_back(f->type->id, f->level);
    std::sort(team.begin(), team.end());  // the group lines itself up in its best order
    EXPECT_EQ(team, (std::vector<std::pair<int, int>>{{35, 21}, {88, 22}, {89, 21}, {90, 21}, {91, 22}, {92, 23}}));
    ASSERT_EQ(fightOut(), Battle::TEAM1_VICTORY);
    // Using at() makes a list too short for the reward throw instead of reading past its end.
    EXPECT_EQ(Main::item_list.at(Bog1::HYDRA_REWARD), 1);
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
}

} // namespace
