// Confrontation points: names and portraits of the rival, the Amber Isle party check,
// the story handlers, the gold reward, and the fights' deities, mana and teams, with
// their endings.
#include <gtest/gtest.h>

#include "Battle.h"
#include "BattleRenderer.h"
#include "Deity.h"
#include "GameOver.h"
#include "MapFixture.h"
#include "cutscenes/Scene2.h"
#include "map/MapConfrontation.h"
#include "ui/Text.h"
#include "cutscenes/Scene19.h"
#include "ui/DialogBox.h"
#include "ui/FollowerManager.h"

using namespace map_test;
using map::MapConfrontation;
using map::MapPoint;

namespace {

struct ConfrontationTest : MapGame {
    std::shared_ptr<Follower> extra() {
        return std::make_shared<Follower>(Main::player, FollowerType::list[FIRST_KIND], 3);
    }
    static std::string queuedText() {
        auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
        return box ? box->getText() : "";
    }
    static Battle& battle() { return *Main::getBattle().battle; }
};

TEST(ConfrontationNames, RivalPortraitsAndNames) {
    int expected[2][3] = {{7, 8, 6}, {10, 11, 9}};
    for (int gender : {0, 1})
        for (int alignment : {0, 1, 2})
            EXPECT_EQ(MapConfrontation::getRivalAlign(alignment, gender), expected[gender][alignment]);
    EXPECT_EQ(MapConfrontation::getName(0, 1), "Ryus");
    EXPECT_EQ(MapConfrontation::getName(0), "Ryga");
    EXPECT_EQ(MapConfrontation::getName(2), "Lindi");
    EXPECT_EQ(MapConfrontation::getName(15), "Didevu");
    EXPECT_EQ(MapConfrontation::getName(40), std::nullopt);
}

TEST_F(ConfrontationTest, DetailAndLevelLines) {
    auto& tournament = dynamic_cast<MapConfrontation&>(*MapPoint::list[57]);
    EXPECT_EQ(tournament.getDetail(), "WITH: Upper Deities");
    EXPECT_EQ(tournament.getLabel(), "Tournament");
    EXPECT_EQ(dynamic_cast<MapConfrontation&>(*MapPoint::list[13]).getDetail(), "WITH: Lindi");
    Main::player->gender = 1;
    EXPECT_EQ(dynamic_cast<MapConfrontation&>(*MapPoint::list[10]).getDetail(), "WITH: Ryus");
    kit::Sprite panel;
    dynamic_cast<MapConfrontation&>(*MapPoint::list[41]).getExtra(panel, 4, 130);
    ASSERT_EQ(panel.numChildren(), 1);
    EXPECT_EQ(dynamic_cast<ui::Text&>(*panel.getChildAt(0)).length(), 9) << "LVLS: ???";
}

TEST_F(ConfrontationTest, AmberIsleWantsExactlyFourActiveFollowers) {
    MapConfrontation::amber_isle();
    EXPECT_EQ(queuedText(), "You must have four followers\nbefore you can challenge Ryga.");
    Main::open_menu.reset();

    Main::player_reserves = {extra(), extra(), extra(), extra()};
    MapConfrontation::amber_isle();
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText().rfind("You must bring exactly four", 0), 0u);
    step();
    // Closing the box (and its slide-out) opens the party screen titled for the choice.
    EXPECT_TRUE(MapConfrontation::choose_followers(*box));
    box->onClose();
    EXPECT_NE(dynamic_cast<ui::FollowerManager*>(Main::open_menu.get()), nullptr);
    Main::open_menu.reset();

    MapConfrontation::amber_isle_check();
    EXPECT_TRUE(Main::isMap()) << "still not four active: the player stays";
    Main::player_team = {extra(), extra(), extra(), extra()};
    MapConfrontation::amber_isle_check();
    EXPECT_NE(dynamic_cast<cutscenes::Scene2*>(Main::instance->getView()), nullptr);
}

TEST_F(ConfrontationTest, TheOtherHandlersTravelAtOnce) {
    dynamic_cast<MapConfrontation&>(*MapPoint::list[57]).enter();
    EXPECT_NE(dynamic_cast<cutscenes::Scene19*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(MapPoint::getPart(), 0) << "a handler leaves the story alone";

    MapConfrontation unknown("Somewhere", "", 11, 2, 0, 0);
    unknown.enter();
    EXPECT_EQ(queuedText(), "Not finished yet...");
}

TEST_F(ConfrontationTest, GoldRewardsStayInTheirRange) {
    for (int i = 0; i < 20; ++i) {
        int before = Main::gold;
        MapConfrontation::getGold(30, 40);
        EXPECT_GE(Main::gold - before, 30);
        EXPECT_LE(Main::gold - before, 40);
    }
    int before = Main::gold;
    MapConfrontation::getGold(7, 7);
    EXPECT_EQ(Main::gold - before, 7);
}

TEST_F(ConfrontationTest, FightsBuildTheirOpponents) {
    struct Case {
        void (*fight)(MapConfrontation::Continuation);
        int playerAlignment;
        const char* name;
        int alignment, level;
        int deityPool, followerPool;
        size_t team;
        int firstKind;
    };
    const Case cases[] = {
        {&MapConfrontation::amber_isle_fight, 2, "Ryga", 0, 7, 10, 7, 4, 21},
        {&MapConfrontation::amber_isle_fight, 1, "Ryga", 2, 7, 17, 0, 4, 12},
        {&MapConfrontation::lindi_fight, 2, "Lindi", 2, 11, 21, 0, 5, 35},
        {&MapConfrontation::tak_fight, 2, "Tak", 0, 11, 12, 9, 5, 42},
        {&MapConfrontation::mainland_road_fight, 0, "Ryga", 1, 17, 16, 11, 6, 8},
        {&MapConfrontation::ell_fight, 2, "Ell", 2, 21, 21, 10, 6, 60},
        {&MapConfrontation::vysara_fight, 2, "Vysara", 0, 21, 16, 15, 6, 5},
        {&MapConfrontation::cooperation_fight, 1, "Ryga", 2, 25, 35, 0, 6, 12},
        {&MapConfrontation::case_closed_fight, 2, "Ryga", 0, 31, 21, 20, 6, 37},
        {&MapConfrontation::boudri_fight, 2, "Boudri", 1, 39, 29, 20, 6, 115},
        {&MapConfrontation::rival_fight, 0, "Ryga", 1, 41, 51, 0, 6, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" level ") + std::to_string(c.level));
        Main::player->alignment = c.playerAlignment;
        c.fight([] {});
        ASSERT_TRUE(Main::isBattle());
        const Deity& d = *battle().enemy;
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.alignment, c.alignment);
        EXPECT_EQ(d.level, c.level);
        EXPECT_EQ(d.max_deity, c.deityPool);
        EXPECT_EQ(d.max_follower, c.followerPool);
        EXPECT_EQ(d.mp_deity, d.max_deity);
        EXPECT_EQ(d.spell_lvls.at(0), 1);
        ASSERT_EQ(battle().team2.size(), c.team);
        EXPECT_EQ(battle().team2[0]->type->id, c.firstKind);
        EXPECT_EQ(battle().team2[0]->owner.get(), &d);
        EXPECT_EQ(&battle().team1, &battle().team1);
        EXPECT_EQ(battle().team1, Main::player_team);
    }
}

TEST_F(ConfrontationTest, AWonFightSettlesPaysAndContinuesALostOneEnds) {
    bool continued = false;
    int gold = Main::gold;
    MapConfrontation::lindi_fight([&] { continued = true; });
    ASSERT_TRUE(Main::isBattle());
    EXPECT_TRUE(Main::saveExists("autosave"));
    auto& b = battle();
    b.result = Battle::TEAM1_VICTORY;
    auto end = Main::getBattle().onEnd;
    ASSERT_TRUE(end);
    end();
    EXPECT_GE(Main::gold - gold, 30);
    EXPECT_LE(Main::gold - gold, 40);
    EXPECT_FALSE(continued) << "the continuation waits for the result boxes";

    MapConfrontation::aia_fight([&] { continued = true; });
    auto& lost = battle();
    lost.result = 3;
    Main::getBattle().onEnd();
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    EXPECT_FALSE(continued);
}

} // namespace
