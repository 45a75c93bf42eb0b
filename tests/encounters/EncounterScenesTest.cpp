// The encounter scenes of areas and quests played through: the talk, the boss battle with
// its fixed team and its deity, and the ways back (the area's tile, the world map, the
// game-over screen), and the figures of the area kinds that open them.
#include <gmock/gmock.h>

#include <algorithm>

#include "EncounterStage.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/GameOver.h"
#include "controller/LayerHooks.h"
#include "cutscenes/EncounterBattle.h"
#include "cutscenes/Scene11.h"
#include "cutscenes/Scene12.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene17.h"
#include "cutscenes/Scene18.h"
#include "cutscenes/Scene8.h"
#include "fixtures/CountingEvents.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/AreaStory.h"
#include "world/Beach.h"
#include "world/Cave.h"
#include "world/Followers.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/Tomb.h"

using namespace encounters_test;
using cutscenes::EncounterScene;
using cutscenes_test::SceneStage;
using fixtures::CountingEvents;

namespace {

// Plays encounter scenes from the first talk to the place where the party ends up, mostly by way
// of a battle. The fixture's show() opens a scene and turns its pages; a test then ends the battle
// or answers the choice, and steps until the area, the world map or another view is up. Later
// tests start one stage earlier: they place a figure in an area and call handleMisc, which saves
// the game and opens what belongs to the figure. Player level and story progress are global, so
// the tests that depend on them set them first.
struct Encounters : EncounterTest {
    // The kinds and levels of the enemy team on the battle screen, sorted: the order of
    // battle is the enemy group's own choice.
    static std::vector<std::pair<int, int>> enemyTeam() {
        // Pairs sort by kind and then level, so two followers of one kind, such as 24 at levels 14
        // and 15, still have fixed places.
        std::vector<std::pair<int, int>> out;
        for (const auto& f : Main::getBattle().battle->team2) out.emplace_back(f->type->id, f->level);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Returns the pages of the talk, read after the mosaic has passed; a battle or choice that
    // follows is the caller's to check or wait for.
    std::vector<SceneStage::Page> show(const std::shared_ptr<kit::DisplayObject>& s) {
        EncounterScene::show(s);
        scene.shell.pastMosaic();
        return scene.playThrough();
    }
};

TEST_F(Encounters, AnAreaEncounterTalksFightsAndReturnsToThePartysTileWithAChest) {
    // The tile given here is the one the party must stand on again after the battle.
    auto area = enterArea(4, 5);
    auto encounter = std::make_shared<cutscenes::Scene8>(area, party());
    auto talk = show(encounter);
    EXPECT_EQ(SceneStage::speakers(talk),
              (std::vector<std::string>{"IceCreamMan", "Kel", "IceCreamMan", "Kel", "IceCreamMan"}));
    // This check is fatal because the lines below read the battle itself.
    ASSERT_TRUE(Main::isBattle()) << "the battle starts after the last box";
    EXPECT_EQ(enemyTeam(), (std::vector<std::pair<int, int>>{{1, 15}, {24, 14}, {24, 15}, {38, 14}, {70, 15}, {71, 16}}));
    auto& battle = *Main::getBattle().battle;
    EXPECT_EQ(battle.team1, Main::player_team) << "the player's own team";
    EXPECT_EQ(battle.enemy->alignment, 1);
    EXPECT_EQ(Main::cur_bgm, "Boss");

    endBattle(Battle::TEAM1_VICTORY);
    dismissBoxes();
    ASSERT_TRUE(stepUntil([] { return Main::isArea(); }));
    EXPECT_EQ(party().tileX(), 4);
    EXPECT_EQ(party().tileY(), 5) << "back on the tile where the party met the keeper";
    EXPECT_EQ(events->boxes, 1) << "exactly one chest of the area's event set";
}

TEST_F(Encounters, ALostEncounterEndsOnTheGameOverScreenWithNoReward) {
    auto area = enterArea(3, 3);
    show(std::make_shared<cutscenes::Scene12>(area, party()));
    ASSERT_TRUE(Main::isBattle());
    // The test names the leader alone, kind 77 at level 21, and leaves the rest of the team open.
    EXPECT_THAT(enemyTeam(), ::testing::Contains(std::pair{77, 21})) << "the Ice Lord in his team";
    endBattle(Battle::TEAM2_VICTORY);
    scene.shell.pastMosaic();
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(events->boxes, 0);
}

// The enemy deity stands five levels above the stronger of the player and the team's
// best follower plus one, and keeps all of its mana for its followers.
TEST_F(Encounters, TheEnemyDeityIsFiveAboveTheStrongerSide) {
    struct Case {
        const std::vector<cutscenes::EncounterFollower>* team;
        int playerLevel, deityLevel;
    };
    // In Scene8 the best follower is level 16, so a player of 10 gives max(10, 17) + 5 = 22 and a
    // player of 30 gives 35. In Scene17 a player of 31 still loses by one to the followers' side:
    // 32 + 5 = 37.
    const Case cases[] = {
        {&cutscenes::Scene8::setup.team, 10, 22},  {&cutscenes::Scene8::setup.team, 30, 35},
        {&cutscenes::Scene17::setup.team, 31, 37}, {&cutscenes::Scene18::setup.team, 31, 37},
        {&cutscenes::Scene11::setup.team, 1, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        // The level must be set before build(), which works out the deity's level from it.
        Main::player->level = c.playerLevel;
        auto battle = cutscenes::EncounterBattle::build(*c.team, 1);
        EXPECT_EQ(battle->enemy->level, c.deityLevel);
        EXPECT_EQ(battle->enemy->max_deity, 0);
        EXPECT_EQ(battle->enemy->mp_deity, 0);
        EXPECT_EQ(battle->enemy->mp_follower, battle->enemy->max_follower);
        // A deity of level 22 thus has 32 mana in the followers' pool and none in its own.
        EXPECT_EQ(battle->enemy->max_follower, c.deityLevel + 10) << "all the mana in the followers' pool";
        ASSERT_FALSE(battle->enemy->spell_lvls.empty());
        EXPECT_EQ(battle->enemy->spell_lvls[0], -1);
        ASSERT_EQ(battle->team2.size(), 6u);
        for (const auto& f : battle->team2) EXPECT_EQ(f->owner, battle->enemy);
    }
}

TEST_F(Encounters, TheGatheringAsksAndLeavingOrClosingTheChoiceReturnsWithoutABattle) {
    // Picking the leave entry and closing the choice with escape must end alike: on the same tile
    // and with no chest.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        auto area = enterArea(6, 2);
        auto talk = show(std::make_shared<cutscenes::Scene11>(area, party()));
        ASSERT_EQ(talk.size(), 6u);
        EXPECT_EQ(talk.front().speaker, "Kel") << "the player speaks first";
        auto choice = waitForChoice();
        ASSERT_NE(choice, nullptr);
        ASSERT_EQ(choice->entryCount(), 2);
        EXPECT_EQ(glyphsOf(choice->entryText(0)), "Stay&Fight");
        if (escape) scene.shell.escape();
        else choose(*choice, cutscenes::Scene11::LEAVE);
        ASSERT_TRUE(stepUntil([] { return Main::isArea(); }));
        EXPECT_EQ(party().tileX(), 6);
        EXPECT_EQ(events->boxes, 0);
    }
}

TEST_F(Encounters, StayingToFightTheGatheringStartsItsBattleOnTheSeaBackdrop) {
    auto area = enterArea(6, 2);
    show(std::make_shared<cutscenes::Scene11>(area, party()));
    auto choice = waitForChoice();
    ASSERT_NE(choice, nullptr);
    choose(*choice, cutscenes::Scene11::FIGHT);
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }, 20));
    EXPECT_THAT(enemyTeam(), ::testing::Contains(std::pair{72, 19}));
}

// The quest encounters leave for the world map with story step 13, never lowering a
// later step.
TEST_F(Encounters, AWonQuestEncounterReachesStepThirteenAndTheWorldMap) {
    // From step 3 the story moves to 13; from 14 it stays at 14.
    for (int before : {3, 14}) {
        SCOPED_TRACE(before);
        map::MapPoint::progress = before;
        // The quest has a small area of its own, and its scene is given no party, since the way
        // back leads to the world map and not to a tile.
        auto quest = std::make_shared<world::Area>(2, 2, 0, std::make_shared<world::Events>());
        auto talk = show(std::make_shared<cutscenes::Scene17>(quest));
        EXPECT_EQ(talk.front().speaker, "Goddess");
        ASSERT_TRUE(Main::isBattle());
        EXPECT_EQ(Main::getBattle().battle->enemy->alignment, 2) << "the goddess is Good";
        endBattle(Battle::TEAM1_VICTORY);
        dismissBoxes();
        ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
        EXPECT_EQ(map::MapPoint::getPart(), std::max(before, 13));
        EXPECT_TRUE(Main::saveExists("autosave")) << "leaving the quest saves";
    }
}

// The figures of the tundra and the beach: touched, the game is saved with the figure
// still standing, the figure leaves the map and its scene becomes the view; in areas
// with signs the same ids are signs.
TEST_F(Encounters, TouchingAFigureSavesRemovesItAndOpensItsScene) {
    events = std::make_shared<CountingEvents>();
    auto ice = std::make_shared<world::Ice>(events);
    Main::instance->enterArea(ice, 5, 40, false);
    step();
    ice->placeMisc(7, 40, world::Ice::ICE_LORD);
    // The touch is made by calling handleMisc directly, without walking there. The figure has to
    // be placed first so that its removal from the tile can be seen.
    ice->handleMisc(world::Ice::ICE_LORD, party(), 7, 40);
    EXPECT_TRUE(Main::saveExists("autosave"));
    EXPECT_EQ(world::Tile::unpackEvent(ice->getTile(7, 40)), 0) << "the Ice Lord leaves the map";
    EXPECT_NE(dynamic_cast<cutscenes::Scene12*>(Main::instance->getView()), nullptr);

    // The scene has replaced the area as the view, so the area is entered again before the next
    // figure is touched.
    Main::instance->enterArea(ice, 5, 40, false);
    step();
    ice->placeMisc(8, 41, world::Ice::CRYSTAL_CAVES);
    ice->handleMisc(world::Ice::CRYSTAL_CAVES, party(), 8, 41);
    auto caves = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(51));
    ASSERT_NE(caves, nullptr);
    auto* crystal = dynamic_cast<world::Cave*>(caves->area.get());
    ASSERT_NE(crystal, nullptr) << "travel built the crystal caves";
    EXPECT_TRUE(crystal->isCrystal);
    // The tundra is an area too, so the wait also asks that the area on show is the one the
    // location holds.
    EXPECT_TRUE(stepUntil([&] { return Main::isArea() && Main::getArea().area == caves->area; }))
        << "and the party is in them";
    EXPECT_EQ(map::MapLocation::cur_location, caves->events);
    EXPECT_TRUE(caves->isVisible());
    // The rope lies one tile below the entrance: the entrance is at 8, 41 and the rope at 8, 42.
    EXPECT_EQ(std::pair(ice->ropeX, ice->ropeY), std::pair(8, 42));
    EXPECT_EQ(map::MapPoint::getFlag(7), 1);
    EXPECT_NE(world::Tile::unpackEvent(ice->getTile(8, 41)), 0) << "the entrance stays";

    auto signs = std::make_shared<CountingEvents>();
    // With signs in the area the same id is read as a sign, so the touch leaves the area as the
    // view.
    signs->nSign = 3;
    auto beach = std::make_shared<world::Beach>(signs);
    Main::instance->enterArea(beach, 5, 40, false);
    step();
    beach->placeMisc(6, 40, world::Beach::WATER_MASTER);
    beach->handleMisc(world::Beach::WATER_MASTER, party(), 6, 40);
    EXPECT_TRUE(Main::isArea()) << "a sign, not the gathering";
}

// The sky's celestial, touched, talks and then fights for the Overworld (the lich, below,
// for the Underworld).
TEST_F(Encounters, TheSkysCelestialMeetsThePartyForTheOverworld) {
    auto sky = std::make_shared<world::Sky>(std::make_shared<CountingEvents>());
    Main::instance->enterArea(sky, 5, 40, false);
    step();
    sky->placeMisc(7, 40, world::Sky::CELESTIAL);
    sky->handleMisc(world::Sky::CELESTIAL, party(), 7, 40);
    EXPECT_TRUE(Main::saveExists("autosave"));
    EXPECT_EQ(SceneStage::speakers(scene.playThrough()), std::vector<std::string>{"Kel"});
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }, 20));
    // The state is already set while the battle is still on, and the equality also rules out other
    // bits.
    EXPECT_EQ(cutscenes::Scene13::state, cutscenes::Scene13::OVERWORLD_WON);
}

// Without the story joined a figure is met all the same, and nothing follows.
TEST_F(Encounters, WithoutTheStoryAFigureIsSavedAndLeavesTheMap) {
    // The destructor joins the hooks again even when a fatal check leaves the test early. The
    // story hook is global, so without this later tests would run with no story.
    struct Rejoin {
        ~Rejoin() { LayerHooks::join(); }
    } rejoin;
    world::AreaStory::install(nullptr);
    auto ice = std::make_shared<world::Ice>(std::make_shared<CountingEvents>());
    Main::instance->enterArea(ice, 5, 40, false);
    step();
    ice->placeMisc(7, 40, world::Ice::ICE_CREAM);
    ice->handleMisc(world::Ice::ICE_CREAM, party(), 7, 40);
    step();
    EXPECT_TRUE(Main::saveExists("autosave"));
    EXPECT_EQ(world::Tile::unpackEvent(ice->getTile(7, 40)), 0);
    EXPECT_TRUE(Main::isArea());
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(Encounters, TheTombsLichIsDrawnAndMeetsTheParty) {
    auto tomb = std::make_shared<world::Tomb>(std::make_shared<CountingEvents>());
    world::Tile::DrawList list;
    tomb->renderMisc(world::Tomb::LICH, list, nullptr, 3, 4);
    // Column 3 gives 3 * 32 + 0.5 = 96.5. Row 4 is raised by a quarter tile, so y is 3.75 * 32 +
    // 0.5 = 120.5, eight pixels above the row's own 128.5.
    EXPECT_EQ(list, (world::Tile::DrawList{3 * 32 + 0.5, 3.75 * 32 + 0.5, double(Main::FOLLOWER_ST + 103)}));
    list.clear();
    tomb->renderMisc(1, list, nullptr, 3, 4);
    EXPECT_TRUE(list.empty()) << "no other misc object has a picture in a tomb";

    Main::instance->enterArea(tomb, 5, 40, false);
    step();
    tomb->placeMisc(9, 40, world::Tomb::LICH);
    tomb->handleMisc(world::Tomb::LICH, party(), 9, 40);
    EXPECT_TRUE(Main::saveExists("autosave"));
    EXPECT_FALSE(scene.playThrough().empty()) << "the lich talks first";
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }, 20)) << "then fights";
    EXPECT_EQ(world::Tile::unpackEvent(tomb->getTile(9, 40)), 0) << "the lich leaves the map";
    // The mask makes this check hold whatever other bits the state carries.
    EXPECT_NE(cutscenes::Scene13::state & cutscenes::Scene13::UNDERWORLD_WON, 0);
}

}  // namespace
