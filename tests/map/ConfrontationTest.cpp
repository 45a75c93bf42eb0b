// Confrontation points: names and portraits of the rival, the Amber Isle party check,
// the story handlers, the gold reward, and the fights' deities, mana and teams, with
// their endings.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "MapFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/GameOver.h"
#include "cutscenes/Scene10.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene5.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "cutscenes/StoryScenes.h"
#include "map/MapConfrontation.h"
#include "model/Deity.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/followers/FollowerManager.h"

using namespace map_test;
using map::MapConfrontation;
using map::MapPoint;

namespace {

// Fixture for the tests that need a running game. Its helpers read the game through Main's static
// state, so what they return depends on the last handler or fight that was started.
struct ConfrontationTest : MapGame {
    // The new follower belongs to Main::player but joins no list. The tests put it into
    // player_team or player_reserves themselves, since the code under test treats the two
    // differently.
    std::shared_ptr<Follower> extra() {
        return std::make_shared<Follower>(Main::player, FollowerType::list[FIRST_KIND], 3);
    }
    // Gives an empty string both when no menu is open and when the open menu is not a DialogBox.
    // Comparing it with a non-empty text therefore also proves that the right kind of menu is
    // showing.
    static std::string queuedText() {
        auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
        return box ? box->getText() : "";
    }
    // Valid only while a battle is the current view, so check Main::isBattle() first. Call it
    // again after starting another fight, because a reference taken earlier belongs to the battle
    // before.
    static Battle& battle() { return *Main::getBattle().battle; }
};

// Runs without the MapGame fixture, so these lookups have to work with no game set up by the test.
// The second argument of getName matters for id 0, the rival, who is Ryus for gender 1 and Ryga
// when it is left out.
TEST(ConfrontationNames, RivalPortraitsAndNames) {
    // Rows are genders and columns alignments, the reverse of the argument order of getRivalAlign.
    // Gender 1 adds 3 to the number of gender 0: alignment 2 gives 6 for gender 0 and 9 for gender
    // 1.
    int expected[2][3] = {{7, 8, 6}, {10, 11, 9}};
    for (int gender : {0, 1})
        for (int alignment : {0, 1, 2})
            EXPECT_EQ(MapConfrontation::getRivalAlign(alignment, gender), expected[gender][alignment]);
    EXPECT_EQ(MapConfrontation::getName(0, 1), "Ryus");
    EXPECT_EQ(MapConfrontation::getName(0), "Ryga");
    EXPECT_EQ(MapConfrontation::getName(2), "Lindi");
    EXPECT_EQ(MapConfrontation::getName(15), "Didevu");
    // An id without a name yields an empty optional, so callers have to handle the missing name
    // themselves.
    EXPECT_EQ(MapConfrontation::getName(40), std::nullopt);
}

// Points are picked by their position in MapPoint::list, so inserting or reordering points breaks
// these numbers. The casts are to references: a position that holds another kind of point throws
// std::bad_cast and fails the test rather than passing unnoticed.
TEST_F(ConfrontationTest, DetailAndLevelLines) {
    auto& tournament = dynamic_cast<MapConfrontation&>(*MapPoint::list[57]);
    EXPECT_EQ(tournament.getDetail(), "WITH: Upper Deities");
    EXPECT_EQ(tournament.getLabel(), "Tournament");
    EXPECT_EQ(dynamic_cast<MapConfrontation&>(*MapPoint::list[13]).getDetail(), "WITH: Lindi");
    // The gender is changed after the points were built, so the rival's name in the detail line
    // must follow the current player and not a value fixed at construction.
    Main::player->gender = 1;
    EXPECT_EQ(dynamic_cast<MapConfrontation&>(*MapPoint::list[10]).getDetail(), "WITH: Ryus");
    kit::Sprite panel;
    dynamic_cast<MapConfrontation&>(*MapPoint::list[41]).getExtra(panel, 4, 130);
    ASSERT_EQ(panel.numChildren(), 1);
    EXPECT_EQ(dynamic_cast<ui::Text&>(*panel.getChildAt(0)).length(), 9) << "LVLS: ???";
}

// Walks through the stages of the check in order: too few followers at all, enough followers but
// none active, and four active. Each stage relies on the followers and menus left by the one
// before.
TEST_F(ConfrontationTest, AmberIsleWantsExactlyFourActiveFollowers) {
    MapConfrontation::amber_isle();
    EXPECT_EQ(queuedText(), "You must have four followers\nbefore you can challenge Ryga.");
    // Empties the menu slot, so that a box found there afterwards can only come from the second
    // call.
    Main::open_menu.reset();

    // Four followers in reserve are enough to get past the first message, but none of them is
    // active, so the second message must appear instead.
    Main::player_reserves = {extra(), extra(), extra(), extra()};
    MapConfrontation::amber_isle();
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(box, nullptr);
    // rfind with position 0 can match only at the very start, which makes this a prefix test. The
    // rest of the message is left free to change.
    EXPECT_EQ(box->getText().rfind("You must bring exactly four", 0), 0u);
    step();
    // Closing the box (and its slide-out) opens the party screen titled for the choice.
    EXPECT_TRUE(MapConfrontation::choose_followers(*box));
    // The local shared_ptr keeps the box alive while onClose() runs, even though the party screen
    // takes its place in Main::open_menu.
    box->onClose();
    EXPECT_NE(dynamic_cast<ui::FollowerManager*>(Main::open_menu.get()), nullptr);
    Main::open_menu.reset();

    MapConfrontation::amber_isle_check();
    EXPECT_TRUE(Main::isMap()) << "still not four active: the player stays";
    // The four reserves are still there, making eight followers in all. The journey to Scene2
    // therefore shows that only the active team is counted, not the total.
    Main::player_team = {extra(), extra(), extra(), extra()};
    MapConfrontation::amber_isle_check();
    EXPECT_NE(dynamic_cast<cutscenes::Scene2*>(Main::instance->getView()), nullptr);
}

// Covers entering a confrontation through its point on the map, where the previous test called the
// Amber Isle handlers directly. The tournament has no party check in front of it, so its scene is
// the current view as soon as enter() returns.
TEST_F(ConfrontationTest, TheOtherHandlersTravelAtOnce) {
    dynamic_cast<MapConfrontation&>(*MapPoint::list[57]).enter();
    EXPECT_NE(dynamic_cast<cutscenes::Scene19*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(MapPoint::getPart(), 0) << "a handler leaves the story alone";

    // Built by hand and not part of the map's list, with values that lead to no scene. Entering
    // such a point must still give the player an answer in a dialog box.
    MapConfrontation unknown("Somewhere", "", 11, 2, 0, 0);
    unknown.enter();
    EXPECT_EQ(queuedText(), "Not finished yet...");
}

// The map knows the scenes only by number: each handler must reach its own scene.
TEST_F(ConfrontationTest, EachHandlerOpensItsOwnScene) {
    // The scene is held by reference because std::type_info cannot be copied. That is sound here,
    // as the objects typeid refers to live until the program ends.
    struct Case {
        int handler;
        const std::type_info& scene;
    } cases[] = {
        {1, typeid(cutscenes::Scene3)},   {2, typeid(cutscenes::Scene4)},   {3, typeid(cutscenes::Scene5)},
        {4, typeid(cutscenes::Scene6)},   {5, typeid(cutscenes::Scene7)},   {6, typeid(cutscenes::Scene10)},
        {7, typeid(cutscenes::Scene13)},  {8, typeid(cutscenes::Scene14)},  {9, typeid(cutscenes::Scene16)},
        {10, typeid(cutscenes::Scene19)},
    };
    // The handlers run one after another without returning to the map. No two cases share a scene,
    // so a handler that did nothing would leave the previous scene in view and fail its case.
    for (const auto& c : cases) {
        MapConfrontation::confrontations[c.handler]();
        auto* view = Main::instance->getView();
        // Has to stop the test here, because typeid applied to a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_NE(view, nullptr) << c.handler;
        // Compares the exact dynamic type, which is stricter than the dynamic_cast used elsewhere:
        // a class derived from the expected scene would not pass.
        EXPECT_EQ(typeid(*view), c.scene) << c.handler;
    }
    // This 8 is not a handler number: handler 8 in the table above opens Scene14. An unknown
    // number gives null instead of a default scene.
    EXPECT_EQ(cutscenes::StoryScenes::make(8), nullptr) << "a number the table lacks";
}

// The amount varies from call to call, so twenty draws are checked against both limits, which are
// themselves allowed. A passing run does not show that either limit is ever reached.
TEST_F(ConfrontationTest, GoldRewardsStayInTheirRange) {
    for (int i = 0; i < 20; ++i) {
        // Taken anew in every round, because the rewards add up in Main::gold.
        int before = Main::gold;
        MapConfrontation::getGold(30, 40);
        EXPECT_GE(Main::gold - before, 30);
        EXPECT_LE(Main::gold - before, 40);
    }
    int before = Main::gold;
    // With equal limits the range holds a single value, so the reward must be exactly 7. This
    // guards the arithmetic for a range of width zero.
    MapConfrontation::getGold(7, 7);
    EXPECT_EQ(Main::gold - before, 7);
}

// Starts fights for chosen player alignments and checks the deity and team they build. No battle
// is played out, so what is seen is the state at the start.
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
    // In the Ryga rows the opponent's alignment follows from the player's: 2 meets 0, 1 meets 2
    // and 0 meets 1. The other opponents keep their own. The two pools add up to the level plus 10
    // in each row: Tak at level 11 has 12 + 9 = 21, and Boudri at level 39 has 29 + 20 = 49.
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
    Main::player_team = {extra(), extra(), extra(), extra()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" level ") + std::to_string(c.level));
        // Must be set before the fight starts, since the rival's side is chosen from it at that
        // moment.
        Main::player->alignment = c.playerAlignment;
        // The continuation is empty because the battle is never ended here.
        c.fight([] {});
        ASSERT_TRUE(Main::isBattle());
        const Deity& d = *battle().enemy;
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.alignment, c.alignment);
        EXPECT_EQ(d.level, c.level);
        EXPECT_EQ(d.max_deity, c.deityPool);
        EXPECT_EQ(d.max_follower, c.followerPool);
        // The deity enters the battle with its mana pool full.
        EXPECT_EQ(d.mp_deity, d.max_deity);
        EXPECT_EQ(d.spell_lvls.at(0), 1);
        // ASSERT, since the lines below read team2[0].
        ASSERT_EQ(battle().team2.size(), c.team);
        EXPECT_EQ(battle().team2[0]->type->id, c.firstKind);
        // Compares addresses: the follower must belong to this very deity object, not to an equal
        // copy of it.
        EXPECT_EQ(battle().team2[0]->owner.get(), &d);
        // The player's own followers take part, in their order: what the battle does to
        // them stays with the party.
        EXPECT_EQ(battle().player, Main::player_team.front()->owner);
        // The loop below indexes team1 by the length of player_team, so the sizes must match
        // before it runs.
        ASSERT_EQ(battle().team1.size(), Main::player_team.size());
        for (size_t i = 0; i < Main::player_team.size(); ++i)
            EXPECT_EQ(battle().team1[i].get(), Main::player_team[i].get()) << "follower " << i << " is no copy";
    }
}

// Every fight's own values, as the story's table of battles gives them, and the pools of
// every team's deity after its mana split.
TEST_F(ConfrontationTest, FightsKeepTheirSaveBackgroundGoldAndPools) {
    // Marks a fight whose opponent is the rival. Such rows carry alignment -1, as the real
    // alignment is known only once the player's is.
    constexpr int RIVAL = map::FightData::RIVAL;
    struct Fight {
        int opponent, alignment, level;
        bool autosave;
        int background, goldMin, goldMax;
    };
    // The position in the array is the number of the fight, so reordering the game's table shows
    // up here. Giving the array the length FIGHT_COUNT makes surplus rows a compile error, while
    // missing ones would be filled with zeros and fail the comparisons.
    const Fight fights[MapConfrontation::FIGHT_COUNT] = {
        {RIVAL, -1, 7, true, 3, 20, 30},  {3, 2, 11, true, 5, 30, 40},      {4, 0, 11, true, 8, 30, 40},
        {RIVAL, -1, 17, true, 0, 40, 50}, {9, 2, 21, true, 4, 50, 60},      {10, 0, 21, true, 2, 50, 60},
        {RIVAL, -1, 25, true, 0, 60, 70}, {RIVAL, -1, 31, true, 0, 70, 80}, {17, 2, 35, false, 4, 75, 85},
        {14, 1, 39, true, 1, 80, 90},     {RIVAL, -1, 41, false, 0, 80, 90},
    };
    ASSERT_EQ(MapConfrontation::fights.size(), std::size(fights));
    for (size_t i = 0; i < std::size(fights); ++i) {
        SCOPED_TRACE("fight " + std::to_string(i));
        const map::FightData& f = MapConfrontation::fights[i];
        const Fight& e = fights[i];
        EXPECT_EQ(f.opponent, e.opponent);
        EXPECT_EQ(f.alignment, e.alignment);
        EXPECT_EQ(f.level, e.level);
        EXPECT_EQ(f.autosave, e.autosave);
        EXPECT_EQ(f.background, e.background);
        EXPECT_EQ(f.goldMin, e.goldMin);
        EXPECT_EQ(f.goldMax, e.goldMax);
        // A rival fight needs three prepared sides, one for each alignment the rival can take,
        // while a named opponent has just one.
        EXPECT_EQ(f.sides.size(), e.opponent == RIVAL ? 3u : 1u);
    }

    struct Pools {
        void (*fight)(MapConfrontation::Continuation);
        int playerAlignment;  // Good meets the Evil rival, Evil the Neutral one, Neutral the Good one
        int deity, followers;
    };
    constexpr int GOOD_PLAYER = 2, EVIL_PLAYER = 0, NEUTRAL_PLAYER = 1;
    // Named opponents appear once and rival fights three times, once per player alignment. The sum
    // of the pools depends on the level alone, and the side decides the split: Amber Isle at level
    // 7 shares out 17, as 10 and 7 for the good player but 17 and 0 for the others.
    const Pools pools[] = {
        {&MapConfrontation::lindi_fight, GOOD_PLAYER, 21, 0},
        {&MapConfrontation::tak_fight, GOOD_PLAYER, 12, 9},
        {&MapConfrontation::ell_fight, GOOD_PLAYER, 21, 10},
        {&MapConfrontation::vysara_fight, GOOD_PLAYER, 16, 15},
        {&MapConfrontation::aia_fight, GOOD_PLAYER, 23, 22},
        {&MapConfrontation::boudri_fight, GOOD_PLAYER, 29, 20},
        {&MapConfrontation::amber_isle_fight, GOOD_PLAYER, 10, 7},
        {&MapConfrontation::amber_isle_fight, EVIL_PLAYER, 17, 0},
        {&MapConfrontation::amber_isle_fight, NEUTRAL_PLAYER, 17, 0},
        {&MapConfrontation::mainland_road_fight, GOOD_PLAYER, 16, 11},
        {&MapConfrontation::mainland_road_fight, EVIL_PLAYER, 16, 11},
        {&MapConfrontation::mainland_road_fight, NEUTRAL_PLAYER, 16, 11},
        {&MapConfrontation::cooperation_fight, GOOD_PLAYER, 20, 15},
        {&MapConfrontation::cooperation_fight, EVIL_PLAYER, 23, 12},
        {&MapConfrontation::cooperation_fight, NEUTRAL_PLAYER, 35, 0},
        {&MapConfrontation::case_closed_fight, GOOD_PLAYER, 21, 20},
        {&MapConfrontation::case_closed_fight, EVIL_PLAYER, 41, 0},
        {&MapConfrontation::case_closed_fight, NEUTRAL_PLAYER, 41, 0},
        {&MapConfrontation::rival_fight, GOOD_PLAYER, 26, 25},
        {&MapConfrontation::rival_fight, EVIL_PLAYER, 51, 0},
        {&MapConfrontation::rival_fight, NEUTRAL_PLAYER, 51, 0},
    };
    Main::player_team = {extra(), extra(), extra(), extra()};
    for (const Pools& p : pools) {
        SCOPED_TRACE("pools " + std::to_string(p.deity) + " / " + std::to_string(p.followers));
        Main::player->alignment = p.playerAlignment;
        p.fight([] {});
        ASSERT_TRUE(Main::isBattle());
        const Deity& d = *battle().enemy;
        EXPECT_EQ(d.max_deity, p.deity);
        EXPECT_EQ(d.max_follower, p.followers);
        // Both current values must equal their maximums, so the split has to be done before the
        // pools are filled.
        EXPECT_EQ(d.mp_deity, p.deity);
        EXPECT_EQ(d.mp_follower, p.followers);
    }
}

// Every fight's spell levels and team, whole, as the story's table of opponents writes
// them: spells "id:level"; members "kind/level", with "mN" the melee and "rN" the ranged
// weapon beside the ones every follower carries; "every follower mN rN:" arms them all.
// A rival fight is run for a player of the alignment that meets the rival in question.
TEST_F(ConfrontationTest, TeamsAndSpellsAreTheTablesOfTheirFights) {
    using Fight = void (*)(MapConfrontation::Continuation);
    // Spells and team are kept as text and parsed in the loop below, so a typing slip in a row
    // shows up as a failed comparison or a thrown exception, not as a compile error.
    struct Case {
        Fight fight;
        const char* name;
        int playerAlignment;  // Good meets the Evil rival, Evil the Neutral one, Neutral the Good one
        const char* spells;
        const char* team;
    };
    constexpr int GOOD_PLAYER = 2, EVIL_PLAYER = 0, NEUTRAL_PLAYER = 1;
    const Case cases[] = {
        {&MapConfrontation::lindi_fight, "lindi", GOOD_PLAYER, "0:1 10:2 11:2", "35/8, 32/7, 31/6, 19/6, 2/8"},
        {&MapConfrontation::tak_fight, "tak", GOOD_PLAYER, "0:1 19:3 23:1", "42/8, 4/8, 43/7, 37/6, 36/6"},
        {&MapConfrontation::ell_fight, "ell", GOOD_PLAYER, "0:1 1:2 11:3 14:2 15:2",
         "60/15 m3 r22, 60/14 m2 r22, 2/14 m2 r24, 61/15, 59/16, 53/14"},
        {&MapConfrontation::vysara_fight, "vysara", GOOD_PLAYER, "0:1 19:3 22:2 23:2 25:2",
         "5/15 m3 r22, 5/14 m2 r22, 3/16, 67/15, 24/14 m2 r24, 46/14"},
        {&MapConfrontation::aia_fight, "aia", GOOD_PLAYER, "0:1 10:3 11:3 13:1 14:3 15:3 17:2",
         "104/27 m20, 107/28, 105/27, 2/26 m20 r41, 106/26, 86/26"},
        {&MapConfrontation::boudri_fight, "boudri", GOOD_PLAYER, "0:1 10:1 11:3 14:3 15:3 19:3 22:3 23:3",
         "every follower m20 r41: 115/32, 112/30, 116/31, 114/31, 79/30, 94/30"},
        {&MapConfrontation::amber_isle_fight, "amber isle evil", GOOD_PLAYER, "0:1 19:2", "21/4, 3/5, 20/3, 24/3"},
        {&MapConfrontation::amber_isle_fight, "amber isle neutral", EVIL_PLAYER, "0:1 19:2", "8/5, 23/4, 20/3, 14/3"},
        {&MapConfrontation::amber_isle_fight, "amber isle good", NEUTRAL_PLAYER, "0:1 11:2", "12/4, 11/3, 2/5, 10/3"},
        {&MapConfrontation::mainland_road_fight, "mainland road evil", GOOD_PLAYER, "0:1 18:1 19:3 22:1 23:1 25:1",
         "37/12 m2, 35/11 m2, 3/13, 46/11, 24/12 r23, 20/11"},
        {&MapConfrontation::mainland_road_fight, "mainland road neutral", EVIL_PLAYER, "0:1 10:1 11:3 19:3",
         "8/13 m2, 29/11, 52/11, 22/12, 14/12 r23, 20/11"},
        {&MapConfrontation::mainland_road_fight, "mainland road good", NEUTRAL_PLAYER, "0:1 10:3 11:3 14:1",
         "12/12 m2, 29/11, 0/12 m1, 19/11, 2/13 r23, 10/11"},
        {&MapConfrontation::cooperation_fight, "cooperation evil", GOOD_PLAYER, "0:1 18:3 19:3 20:1 22:1 23:2 25:1",
         "37/17 m16, 3/18 m2, 67/17, 23/16, 46/16, 24/16 r30"},
        {&MapConfrontation::cooperation_fight, "cooperation neutral", EVIL_PLAYER,
         "0:1 10:1 11:3 14:1 15:1 19:3 22:1 23:1", "8/18 m13, 29/17, 57/16, 14/17 r25, 53/16, 20/16"},
        {&MapConfrontation::cooperation_fight, "cooperation good", NEUTRAL_PLAYER, "0:1 10:3 11:3 13:1 14:1 15:1 17:1",
         "12/17 m8, 29/16, 53/17 m1, 2/18 r26, 59/16, 10/16"},
        {&MapConfrontation::case_closed_fight, "case closed evil", GOOD_PLAYER, "0:1 18:3 19:3 20:1 22:2 23:2 25:3",
         "every follower m19 r40: 37/23, 3/24, 67/23, 79/24, 46/23, 94/25"},
        {&MapConfrontation::case_closed_fight, "case closed neutral", EVIL_PLAYER,
         "0:1 10:1 11:3 14:2 15:2 19:3 22:2 23:2", "every follower m19 r40: 8/24, 93/25, 57/24, 29/23, 79/23, 53/23"},
        {&MapConfrontation::case_closed_fight, "case closed good", NEUTRAL_PLAYER, "0:1 10:3 11:3 13:1 14:3 15:2 17:2",
         "every follower m19 r40: 83/24, 29/23, 53/23, 2/25, 59/24, 85/23"},
        {&MapConfrontation::rival_fight, "rival evil", GOOD_PLAYER, "0:1 18:3 19:3 20:3 22:3 23:3 25:4",
         "every follower m20 r41: 113/32, 3/33, 67/31, 101/32, 79/31, 94/31"},
        {&MapConfrontation::rival_fight, "rival neutral", EVIL_PLAYER, "0:1 10:2 11:3 14:3 15:3 19:3 22:3 23:3",
         "every follower m20 r41: 8/33, 93/32, 116/32, 57/31, 79/31, 94/31"},
        {&MapConfrontation::rival_fight, "rival good", NEUTRAL_PLAYER, "0:1 10:3 11:3 12:2 13:2 14:3 15:3 16:1 17:2",
         "every follower m20 r41: 83/32, 93/32, 2/33, 86/31, 59/31, 85/31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main::player->alignment = c.playerAlignment;
        c.fight([] {});
        ASSERT_TRUE(Main::isBattle());
        const Deity& d = *battle().enemy;
        // Starts with a zero for every spell the deity has room for, so a spell missing from the
        // row must be at level 0 in the game too.
        std::vector<int32_t> spells(d.spell_lvls.size(), 0);
        std::istringstream spellWords(c.spells);
        // stoi stops at the colon, so "10:2" puts level 2 at index 10. The bounds-checked at()
        // throws if a row names a spell beyond the deity's list.
        for (std::string word; spellWords >> word;)
            spells.at(static_cast<size_t>(std::stoi(word))) = std::stoi(word.substr(word.find(':') + 1));
        EXPECT_EQ(d.spell_lvls, spells);

        std::string team = c.team, armed;
        if (team.rfind("every follower ", 0) == 0) {
            // The prefix is 15 characters long. For "every follower m20 r41: 115/32, ..." this
            // cuts out "m20 r41" and puts a space before it, ready to be appended to each member.
            // It has to happen before the next line shortens the string.
            armed = " " + team.substr(15, team.find(':') - 15);
            team = team.substr(team.find(':') + 2);
        }
        std::vector<std::string> members;
        std::istringstream memberList(team);
        // Splitting at commas leaves a space in front of the later members, which the extraction
        // below skips. With shared weapons a member becomes, for example, " 112/30 m20 r41".
        for (std::string m; std::getline(memberList, m, ',');) members.push_back(m + armed);
        ASSERT_EQ(battle().team2.size(), members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            SCOPED_TRACE(members[i]);
            std::istringstream words(members[i]);
            std::string word;
            words >> word;
            // Ids of the melee and ranged weapons expected when a row names none, which are the
            // ones each follower carries anyway.
            int melee = 0, ranged = 21;
            // The first letter picks the variable and the rest is the id: "m3 r22" sets melee to 3
            // and ranged to 22. The string named extra hides the fixture's function of that name
            // inside this loop.
            for (std::string extra; words >> extra;) (extra[0] == 'm' ? melee : ranged) = std::stoi(extra.substr(1));
            const Follower& f = *battle().team2[i];
            EXPECT_EQ(f.type->id, std::stoi(word));
            EXPECT_EQ(f.level, std::stoi(word.substr(word.find('/') + 1)));
            EXPECT_EQ(f.owner.get(), &d);
            // A weapon named in the row is added beside the standard one, so the list then has two
            // entries; otherwise it has one. The next line checks that the added weapon is also
            // the selected one.
            EXPECT_EQ(f.melee.size(), melee == 0 ? 1u : 2u);
            EXPECT_EQ(f.melee.at(f.sel_melee)->id, melee);
            EXPECT_EQ(f.ranged.size(), ranged == 21 ? 1u : 2u);
            EXPECT_EQ(f.ranged.at(f.sel_ranged)->id, ranged);
        }
    }
}

// Sets the result by hand and calls the end handler directly, so both endings are tested without
// playing a battle.
TEST_F(ConfrontationTest, AWonFightSettlesPaysAndContinuesALostOneEnds) {
    bool continued = false;
    int gold = Main::gold;
    MapConfrontation::lindi_fight([&] { continued = true; });
    ASSERT_TRUE(Main::isBattle());
    // Lindi's fight is one of those marked for autosaving, and the save must be there before the
    // battle has any result.
    EXPECT_TRUE(Main::saveExists("autosave"));
    auto& b = battle();
    b.result = Battle::TEAM1_VICTORY;
    // Fetched separately so that it can be checked for being set before it is called.
    auto end = Main::getBattle().onEnd;
    ASSERT_TRUE(end);
    end();
    // The limits are the gold range of Lindi's row in the table of fights, 30 to 40.
    EXPECT_GE(Main::gold - gold, 30);
    EXPECT_LE(Main::gold - gold, 40);
    EXPECT_FALSE(continued) << "the continuation waits for the result boxes";

    // The flag is still false from the first fight, so the last check covers both continuations.
    MapConfrontation::aia_fight([&] { continued = true; });
    // Fetched again, because b refers to the battle against Lindi.
    auto& lost = battle();
    // Any value that stands for something other than TEAM1_VICTORY serves here; the ending must
    // then be the game over view, without the story going on.
    lost.result = 3;
    Main::getBattle().onEnd();
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    EXPECT_FALSE(continued);
}

} // namespace
