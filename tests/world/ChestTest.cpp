// Chests as the party opens them: a treasure chest gives a record drawn by weight in a
// random amount, a free unique chest its reward, and a trapped one a battle against the
// strongest band first and its reward only after a victory.
#include <gtest/gtest.h>

#include <map>

#include "WalkFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/items/ItemPopup.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/EventLayout.h"
#include "world/Events.h"

using namespace world_test;
using world::EventLayout;
using world::Events;

namespace {

// Builds the map the chest tests walk on. A group's index equals the kind of its only follower, so
// a test can read from the enemy's first follower which group was picked.
struct Chests : WalkTest {
    // Twenty groups, group g of one follower of kind g; unique chest 0 free, 1 trapped.
    std::shared_ptr<world::Area> map(bool nearBands = false) {
        auto a = makeArea(2, 2, 20);
        auto& events = *a->events;
        for (int g = 0; g < 20; ++g)
            events.enemy_groups[g]->team = {std::make_shared<Follower>(nullptr, FollowerType::list[g], 1)};
        // Pairs of reward and amount: chest 0 gives one of item 4, chest 1 one of equipment 1.
        events.unique = {4, 1, Events::equipId(1), 1};
        events.battle_ct = 1;
        // Chooses which groups the trapped chest draws from: 5 to 9 when set, 15 to 19 when not.
        events.unique_group = nearBands;
        return a;
    }
    // Gives null when the topmost display object is not a dialog, so callers check it before
    // reading the text.
    ui::DialogBox* topBox() const { return dynamic_cast<ui::DialogBox*>(Main::peekLast()); }
};

TEST_F(Chests, TreasureIsDrawnByWeightInItsRangeAndRings) {
    Events events;
    // Two records of four numbers: the reward, its least and greatest amount, and its weight. Gold
    // has weight 3 and item 5 weight 1, so an item should come in 1 of 4 draws.
    events.treasure = {Events::GOLD, 10, 20, 3, 5, 2, 2, 1};
    // A fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance from
    // run to run.
    kit::Random::seed(9);
    std::map<int, int> golds;
    int items = 0;
    for (int i = 0; i < 400; ++i) {
        int gold = Main::gold;
        events.openBox();
        // A draw is told apart by whether the gold went up; the map keeps how often each amount
        // came, sorted from the smallest.
        if (Main::gold > gold) ++golds[Main::gold - gold];
        else ++items;
    }
    EXPECT_EQ(golds.size(), 11u) << "every amount from 10 to 20";
    EXPECT_EQ(golds.begin()->first, 10);
    // About 100 items are expected in 400 draws; the tolerance lets through 76 to 124.
    EXPECT_NEAR(static_cast<double>(items) / 400, 0.25, 0.06);
    EXPECT_EQ(Main::item_list[5], 2 * items) << "a record of 2 to 2 always gives 2";
    EXPECT_FALSE(popups().back()->sfx) << "a chest opened by hand rings instead";

    events.openBox(true);
    EXPECT_TRUE(popups().back()->sfx) << "won after a battle: the pop-up plays its sound";
}

TEST_F(Chests, RewardsGoToTheirOwnListsAndUnknownOnesNowhere) {
    // The first id past the items, equipment and books, and so the smallest one that names no
    // reward.
    const int R = Events::rewardCount();
    Events::addItem(Events::GOLD, 25, false);
    Events::addItem(Events::equipId(0), 1, true);
    Events::addItem(Events::bookId(1), 2, false);
    size_t shown = popups().size();
    Events::addItem(R, 1, true);
    EXPECT_EQ(popups().size(), shown) << "past the catalogues: nothing, no pop-up";
    EXPECT_EQ(Main::equipment_list[0], 1);
    EXPECT_EQ(Main::book_list[1], 2);
    // Event ids go on where the rewards end, so one number can name either a reward or a special
    // event, and the three catalogues follow each other as items, equipment, books.
    EXPECT_EQ(Events::eventId(7), R + 7);
    EXPECT_EQ(Events::bookId(0), ITEMS + EQUIPMENT);
}

TEST_F(Chests, AFreeUniqueChestGivesItsRewardAtOnce) {
    enter(map(), 3, 3);
    // The item writer takes the special codes as well, since eventId gives an index that runs on
    // past the catalogues.
    area->placeItem(6, 3, Events::eventId(EventLayout::UNIQUE_CHEST));
    view().refreshChunks();
    clickCell(6, 3);
    // The party first has to walk from column 3 to the chest, so the shell is stepped until the
    // chest's code turns into the opened one.
    ASSERT_TRUE(stepUntil([&] { return code(6, 3) == area->layout().firstSpecial() + EventLayout::OPEN_UNIQUE_CHEST; }));
    EXPECT_EQ(Main::item_list[4], 1);
    EXPECT_FALSE(Main::isBattle());
}

TEST_F(Chests, ATrappedChestFightsTheStrongestBandBeforeItGives) {
    for (bool nearBands : {false, true}) {
        for (bool win : {true, false}) {
            SCOPED_TRACE(std::string(nearBands ? "near bands" : "all bands") + (win ? ", won" : ", lost"));
            shell.pastMosaic();
            Main::player_team = {mine(3), mine(4), mine(5)};
            // The equipment is emptied each round; otherwise the reward won in the round before
            // would still be there when the lost battle is checked.
            Main::equipment_list.assign(EQUIPMENT, 0);
            enter(map(nearBands), 3, 3);
            area->placeItem(6, 3, Events::eventId(EventLayout::UNIQUE_CHEST + 1));
            view().refreshChunks();
            clickCell(6, 3);
            ASSERT_TRUE(stepUntil([&] { return Main::isBattle(); }));
            // The chest already counts as opened when the battle starts, whatever its outcome, so
            // a lost battle cannot be fought again for the reward.
            EXPECT_EQ(code(6, 3), area->layout().firstSpecial() + EventLayout::OPEN_UNIQUE_CHEST) << "it fights once";
            shell.headless->step();
            ASSERT_NE(topBox(), nullptr);
            EXPECT_EQ(topBox()->getText(), "It's a trap!");
            closeWindows();
            auto battle = Main::getBattle().battle;
            ASSERT_EQ(battle->team2.size(), 1u);
            int g = battle->team2[0]->type->id;
            // The kind equals the group's index, so these bounds name five groups out of twenty:
            // the last five in general, and groups 5 to 9 with the near bands.
            EXPECT_GE(g, nearBands ? 5 : 15);
            EXPECT_LE(g, nearBands ? 9 : 19);
            EXPECT_EQ(battle->enemy->max_deity, 0) << "all of the enemy's mana serves its followers";
            EXPECT_EQ(battle->enemy->mp_follower, battle->enemy->max_follower);
            EXPECT_EQ(Main::equipment_list[1], 0);
            // The result is set by hand and the end handler called directly, so both outcomes are
            // reached without playing the battle.
            battle->result = win ? Battle::TEAM1_VICTORY : 2;
            Main::getBattle().onEnd();
            closeWindows();
            EXPECT_EQ(Main::equipment_list[1], win ? 1 : 0);
            // Only a victory is followed back to the map here. After a defeat the next round sets
            // up its own team and enters a new map.
            if (win) {
                ASSERT_TRUE(stepUntil([&] { return Main::isArea(); }));
            }
        }
    }
}

} // namespace
