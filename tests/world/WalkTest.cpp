// The party on a small fixed map, moved by clicks and keys through the stage: it walks,
// follows its leader's trail and touches every kind of event on the way.
#include <gtest/gtest.h>

#include "WalkFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/Sign.h"
#include "world/Tile.h"

using namespace world_test;
using world::EventLayout;

namespace {

struct Walk : WalkTest {
    std::shared_ptr<world::Area> fixedMap(int groups = 2, int signs = 0) {
        auto a = makeArea(2, 2, groups);
        a->events->nSign = signs;
        for (int y = 0; y < 32; ++y) a->setTile(20, y, *world::Tile::list[ROCK]);  // a wall at x = 20
        a->setTile(10, 10, *world::Tile::list[WATER]);
        return a;
    }
    EventLayout l() const { return area->layout(); }
    ui::DialogBox* topBox() const { return dynamic_cast<ui::DialogBox*>(Main::peekLast()); }
    // The words over the map that say so, as they answer a click or a bump.
    std::vector<ui::BounceWriter*> saying(const std::string& words) {
        std::vector<ui::BounceWriter*> found;
        for (int i = 0; i < view().numChildren(); ++i)
            if (auto* w = dynamic_cast<ui::BounceWriter*>(view().getChildAt(i)); w && w->caption() == words)
                found.push_back(w);
        return found;
    }
    // The words that answer clicks on cells no way leads to.
    std::vector<ui::BounceWriter*> noWays() { return saying("No way there"); }
};

TEST_F(Walk, ClicksWalkTheShortestRouteAndTheTeamFollowsTheTrail) {
    enter(fixedMap(), 3, 3);
    ASSERT_EQ(party().numChildren(), 3);
    clickCell(3, 3);
    shell.headless->step(8);
    EXPECT_EQ(leaderCell(), (std::pair{3, 3})) << "a click on the party's own cell does nothing";

    clickCell(7, 3);
    ASSERT_TRUE(stepUntil([&] { return party().standing(); }));
    EXPECT_EQ(leaderCell(), (std::pair{7, 3}));
    EXPECT_EQ(party().getChildAt(1)->x, 6 * 32 + 16) << "each follower one cell behind the one before";
    EXPECT_EQ(party().getChildAt(0)->x, 5 * 32 + 16);

    clickCell(8, 3);
    clickCell(25, 3);  // beyond the wall at x = 20: no way leads there
    shell.headless->step(20);
    EXPECT_EQ(leaderCell(), (std::pair{8, 3})) << "the step under way is finished, then the party stops";

    hold(kit::Keyboard::DOWN);
    hold(kit::Keyboard::RIGHT);
    shell.headless->step(8);
    release(kit::Keyboard::DOWN);
    release(kit::Keyboard::RIGHT);
    ASSERT_TRUE(stepUntil([&] { return party().standing(); }));
    EXPECT_EQ(leaderCell().second, 3) << "right wins over down";
    EXPECT_GE(leaderCell().first, 9);
    EXPECT_LE(leaderCell().first, 11) << "a cell every four frames";
}

// A click on a cell no way leads to (beyond a wall, as across a river) is answered over
// that cell, in words kept on the screen; a click the party can reach is not.
TEST_F(Walk, AClickOnACellNoWayLeadsToSaysSo) {
    enter(fixedMap(), 16, 16);
    clickCell(17, 16);
    EXPECT_TRUE(noWays().empty()) << "a cell the party can reach";
    ASSERT_TRUE(stepUntil([&] { return party().standing(); }));
    clickCell(21, 16);  // beyond the wall at x = 20, by the screen's right edge
    ASSERT_EQ(noWays().size(), 1u) << "the cell beyond the wall";
    const auto* words = noWays().front();
    const double shownLeft = -view().x, shownRight = shownLeft + 2 * world::AreaRenderer::HALF_WIDTH * 16 * 32;
    EXPECT_GE(words->x, shownLeft);
    EXPECT_LE(words->x + 10.0 * static_cast<double>(words->caption().size()), shownRight) << "the words stay on the screen";
    shell.headless->step(90);
    EXPECT_TRUE(noWays().empty()) << "the words fade away";
    EXPECT_EQ(leaderCell(), (std::pair{17, 16})) << "the party stays";
}

// On the screen beyond a wall, a cell or a group whose way round is longer than the short
// search reaches: a click takes the whole way there, and a group's battle begins.
TEST_F(Walk, AClickOnACellOrAGroupALongWayRoundWalksTheWholeWay) {
    auto a = fixedMap();
    a->setTile(20, 30, *world::Tile::list[GRASS]);  // the wall's one gap, far below
    a->events->enemy_groups[1]->team = {std::make_shared<Follower>(nullptr, FollowerType::list[6], 1)};
    enter(a, 18, 3);
    area->placeEnemyGroup(23, 5, 1);
    view().refreshChunks();

    clickCell(22, 3);  // four cells away as the crow flies, some sixty steps round
    ASSERT_TRUE(stepUntil([&] { return party().standing() && leaderCell() == std::pair{22, 3}; }, 600));
    EXPECT_TRUE(noWays().empty());

    enter(area, 18, 3);
    clickCell(23, 5);
    ASSERT_TRUE(stepUntil([&] { return Main::isBattle(); }, 600)) << "the group is reached and fought";
}

TEST_F(Walk, TouchingPicksUpDrinksOpensAndSaves) {
    enter(fixedMap(), 3, 3);
    area->placeItem(8, 3, 2);
    area->placeSign(8, 6, EventLayout::HEAL_FOUNTAIN);
    area->placeSign(8, 9, EventLayout::CHEST);
    area->placeMisc(5, 12, world::Area::CHECKPOINT);
    view().refreshChunks();
    for (const auto& f : Main::player_team) f->set_hp(0);

    clickCell(8, 3);  // a blocked cell: the party stops beside it and touches it
    ASSERT_TRUE(stepUntil([&] { return code(8, 3) == -1; }));
    EXPECT_EQ(leaderCell(), (std::pair{7, 3}));
    EXPECT_EQ(Main::item_list[2], 1);
    ASSERT_EQ(popups().size(), 1u);
    closeWindows();  // the pop-up that shows what was found

    clickCell(8, 6);
    ASSERT_TRUE(stepUntil([&] { return topBox() != nullptr; }));
    EXPECT_EQ(topBox()->getText(), "All active followers drink\nfrom the fountain and are\nfully healed.");
    for (const auto& f : Main::player_team) EXPECT_EQ(f->hp(), f->max_hp()) << "fallen followers rise too";
    int fountain = code(8, 6) - l().firstSpecial();
    EXPECT_TRUE(fountain == EventLayout::HEAL_FOUNTAIN || fountain == EventLayout::DRY_FOUNTAIN);
    auto before = party().getX();
    clickCell(3, 12);
    shell.headless->step(8);
    EXPECT_EQ(party().getX(), before) << "the party waits while the box is open";
    closeWindows();

    int gold = Main::gold;
    clickCell(8, 9);
    ASSERT_TRUE(stepUntil([&] { return code(8, 9) == l().firstSpecial() + EventLayout::OPEN_CHEST; }));
    EXPECT_EQ(Main::gold, gold + BOX_GOLD);
    closeWindows();

    ASSERT_FALSE(Main::saveExists("autosave"));
    clickCell(5, 12);
    ASSERT_TRUE(stepUntil([&] { return Main::saveExists("autosave"); }));
    EXPECT_EQ(code(5, 12), l().firstMisc() + world::Area::CHECKPOINT) << "the checkpoint stays";
    ASSERT_TRUE(stepUntil([&] { return topBox() != nullptr; }, 3));
    EXPECT_EQ(topBox()->getText(), "Game Autosaved!");
}

// Walking into a chest opened before, by a key or a click beside it, is answered over the
// chest: it holds nothing more, and nothing else happens.
TEST_F(Walk, BumpingAnOpenedChestSaysItIsEmpty) {
    enter(fixedMap(), 3, 3);
    area->placeSign(5, 3, EventLayout::CHEST);
    area->placeSign(3, 5, EventLayout::OPEN_UNIQUE_CHEST);
    view().refreshChunks();
    hold(kit::Keyboard::RIGHT);
    ASSERT_TRUE(stepUntil([&] { return code(5, 3) == l().firstSpecial() + EventLayout::OPEN_CHEST; }));
    release(kit::Keyboard::RIGHT);
    EXPECT_TRUE(saying("The chest is empty").empty()) << "a chest that opens says what it held instead";
    closeWindows();
    const int gold = Main::gold;

    hold(kit::Keyboard::RIGHT);
    shell.headless->step(6);
    release(kit::Keyboard::RIGHT);
    ASSERT_EQ(saying("The chest is empty").size(), 1u) << "the chest just opened, bumped by a key";
    EXPECT_EQ(leaderCell(), (std::pair{4, 3}));
    EXPECT_EQ(Main::gold, gold);
    EXPECT_EQ(Main::peekLast(), nullptr) << "no window opens";
    shell.headless->step(90);
    EXPECT_TRUE(saying("The chest is empty").empty()) << "the words fade away";

    clickCell(4, 5);
    ASSERT_TRUE(stepUntil([&] { return party().standing() && leaderCell() == std::pair{4, 5}; }));
    clickCell(3, 5);  // beside the party: the click bumps it
    ASSERT_TRUE(stepUntil([&] { return !saying("The chest is empty").empty(); }));
    EXPECT_EQ(code(3, 5), l().firstSpecial() + EventLayout::OPEN_UNIQUE_CHEST);
}

TEST_F(Walk, SignsShowTheirHintAndMoveOnToTheNext) {
    enter(fixedMap(2, 5), 3, 3);
    area->placeMisc(3, 5, 9);
    area->placeMisc(5, 3, 21);
    view().refreshChunks();
    hold(kit::Keyboard::DOWN);
    shell.headless->step(6);
    release(kit::Keyboard::DOWN);
    ASSERT_TRUE(stepUntil([&] { return topBox() != nullptr; }));
    std::string wrapped;
    ui::DialogBox::breakLines(wrapped, world::Sign::list[9], 30);
    EXPECT_EQ(topBox()->getText(), wrapped);
    EXPECT_EQ(code(3, 5), l().firstMisc() + 11) << "sign 9 moves on to 11, past the checkpoint's id";
    EXPECT_EQ(leaderCell(), (std::pair{3, 4}));
    closeWindows();
    clickCell(5, 3);
    ASSERT_TRUE(stepUntil([&] { return code(5, 3) == l().firstMisc(); })) << "sign 21 moves on to 0";
}

TEST_F(Walk, AnEnemyGroupFightsForTheRewardBesideItAndThePartyComesBack) {
    auto map = fixedMap();
    map->events->enemy_groups[1]->team = {std::make_shared<Follower>(nullptr, FollowerType::list[6], 1)};
    enter(map, 3, 3);
    area->placeEnemyGroup(9, 3, 1);
    area->placeEquipment(9, 4, 0);
    view().refreshChunks();

    hold(kit::Keyboard::RIGHT);
    ASSERT_TRUE(stepUntil([&] { return Main::isBattle(); }));
    release(kit::Keyboard::RIGHT);
    EXPECT_EQ(code(9, 3), -1) << "the group leaves the map";
    EXPECT_EQ(code(9, 4), -1) << "and so does the reward it guards";
    shell.headless->step();
    auto* message = dynamic_cast<ui::DialogBox*>(Main::open_menu ? Main::open_menu.get()
                                                                 : Main::peekLast());
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->getText().find("Sword"), std::string::npos)
        << "the prize is named from the equipment catalogue: " << message->getText();

    closeWindows();
    auto& fight = Main::getBattle();
    fight.battle->result = Battle::TEAM1_VICTORY;
    fight.onEnd();  // what the battle screen does when the battle is over
    closeWindows();
    ASSERT_TRUE(Main::isArea());
    EXPECT_EQ(leaderCell(), (std::pair{8, 3})) << "back on the cell it fought from";
    EXPECT_EQ(Main::equipment_list[0], 1) << "the prize is given after the victory";
}

// A prize that is several things is guarded in the plural: "The Bones are guarded!".
TEST_F(Walk, APrizeOfSeveralThingsIsGuardedInThePlural) {
    constexpr int PRIZE = 4;
    Item::list.at(PRIZE).name = "Bones";
    std::string told;
    for (uint64_t seed = 1; seed < 12 && told.rfind("The ", 0) != 0; ++seed) {
        auto map = fixedMap();
        map->events->enemy_groups[1]->team = {std::make_shared<Follower>(nullptr, FollowerType::list[6], 1)};
        shell.pastMosaic();  // the way back from the last try
        enter(map, 3, 3);
        area->placeEnemyGroup(5, 3, 1);
        kit::Random::seed(seed);
        area->startBattle(EventLayout::MEMBERS, party(), 5 * 32, 3 * 32, PRIZE);  // group 1, member 0
        shell.headless->step();
        auto* message = dynamic_cast<ui::DialogBox*>(Main::open_menu ? Main::open_menu.get() : Main::peekLast());
        ASSERT_NE(message, nullptr);
        told = message->getText();
        closeWindows();
        Main::getBattle().battle->result = Battle::TEAM2_VICTORY;
        Main::getBattle().onEnd();
        closeWindows();
    }
    EXPECT_EQ(told, "The Bones are guarded!");
}

// Past the first 23 locations half of the battles bring the previous group of the list
// as reinforcements; after those the party always comes back.
TEST_F(Walk, FarLocationsMaySendReinforcementsAndThePartyStillComesBack) {
    bool reinforced = false;
    for (uint64_t seed = 1; seed < 12 && !reinforced; ++seed) {
        auto map = fixedMap();
        map->location = 30;
        map->events->enemy_groups[0]->team = {std::make_shared<Follower>(nullptr, FollowerType::list[8], 1)};
        map->events->enemy_groups[1]->team = {std::make_shared<Follower>(nullptr, FollowerType::list[6], 1)};
        shell.pastMosaic();  // the way back from the last try
        enter(map, 3, 3);
        area->placeEnemyGroup(5, 3, 1);
        kit::Random::seed(seed);
        clickCell(5, 3);
        ASSERT_TRUE(stepUntil([&] { return Main::isBattle(); }));
        closeWindows();
        Main::getBattle().battle->result = Battle::TEAM1_VICTORY;
        Main::getBattle().onEnd();
        closeWindows();
        if (!Main::isBattle()) {
            ASSERT_TRUE(Main::isArea()) << "no reinforcements this time: straight back";
            continue;
        }
        reinforced = true;
        auto battle = Main::getBattle().battle;
        ASSERT_EQ(battle->team2.size(), 1u);
        EXPECT_EQ(battle->team2[0]->type->id, 8) << "the group before it in the list";
        closeWindows();
        battle->result = Battle::TEAM1_VICTORY;
        Main::getBattle().onEnd();
        closeWindows();
        EXPECT_TRUE(Main::isArea()) << "after the reinforcements the party is back";
        EXPECT_EQ(leaderCell(), (std::pair{4, 3}));
    }
    EXPECT_TRUE(reinforced) << "half of the battles bring reinforcements";
}

TEST(PrizeNames, EachPrizeIsNamedFromItsOwnCatalogue) {
    installCatalogues();
    EXPECT_EQ(world::Area::prizeName(world::Area::CHEST_REWARD), "Chest");
    EXPECT_EQ(world::Area::prizeName(3), "Item 3");
    EXPECT_EQ(world::Area::prizeName(ITEMS + 1), "Bow");
    EXPECT_EQ(world::Area::prizeName(ITEMS + EQUIPMENT + 1), "Tome of Ice");
}

TEST_F(Walk, AnAmbushShakesTheMapThenAGroupAttacks) {
    auto map = fixedMap(6, 0);
    for (auto& g : map->events->enemy_groups) g->team = {std::make_shared<Follower>(nullptr, FollowerType::list[6], 1)};
    enter(map, 3, 3);
    area->placeMisc(5, 3, world::Area::AMBUSH);
    clickCell(6, 3);  // the trap does not block: the party steps onto it
    ASSERT_TRUE(stepUntil([&] { return !Main::menus.empty(); }));
    EXPECT_EQ(Main::menus.back(), nullptr) << "paused without a window while the map shakes";
    EXPECT_EQ(code(5, 3), -1) << "the trap is gone";
    ASSERT_TRUE(stepUntil([&] { return Main::isBattle(); }));
    auto* line = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->getText() == world::Area::ambush[0] || line->getText() == world::Area::ambush[1]);
}

} // namespace
