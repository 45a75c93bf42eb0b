// Didevu's Abode over the story: the accusation, the proof, the reports of the sealed
// areas with their weapons; and the guardians' battles inside those areas.
#include "StoryFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/GameOver.h"
#include "cutscenes/Scene13.h"
#include "model/Deity.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

using cutscenes::Scene13;
using cutscenes_test::SceneStage;

namespace {

// Index passed to flag() and setFlag(); the value kept there is a sum of bits, worked out at the
// report cases below.
constexpr int DIDEVU_FLAG = 4;
constexpr int SACRED_FIELDS = 42, NAGA_SWAMP = 43, LOST_WOODS = 52;  // world-map points

// What Didevu said over a visit, her pages joined as one text: a line may run over pages,
// and a page breaks its lines where the box does.
std::string didevuSaid(const std::vector<SceneStage::Page>& talk) {
    // The result has single spaces between words, none at the start, and one left at the end.
    // Pages "a\nb" and "c" give "a b c ", so a phrase can be searched for wherever the box broke
    // it.
    std::string said;
    for (const auto& page : talk) {
        if (page.speaker != "Didevu") continue;
        // The added space keeps the last word of one page from running into the first word of the
        // next.
        for (char c : page.text + " ") {
            if (c == '\n') c = ' ';
            // A space is dropped at the very start and after another space, so a line break beside
            // a space still counts as one gap.
            if (c != ' ' || (!said.empty() && said.back() != ' ')) said += c;
        }
    }
    return said;
}

// Names are read from the map's own points, so the expected sentences follow the map data instead
// of repeating it.
std::string pointName(int point) { return map::MapPoint::list.at(point)->name; }

// Each test sets the story step, the items or the flag first and then calls visit(), because the
// scene picks its talk from that state.
struct DidevuTest : StoryFixture {
    // The equipment list may be shorter than the id, as it is after a test clears it; an id past
    // its end counts as no weapons. The id must not be negative.
    static int weapons(int id) {
        return id < static_cast<int>(Main::equipment_list.size()) ? Main::equipment_list[id] : 0;
    }
    void visit() { show<Scene13>(); }
};

}  // namespace

TEST_F(DidevuTest, TheAccusationRaisesTheStepBeforeItsFirstBox) {
    map::MapPoint::setProgress(5);
    visit();
    ASSERT_TRUE(scene.waitForBox());
    // This must stand before playThrough(): once the talk is over, a step raised only at the end
    // of the scene would look the same.
    EXPECT_EQ(map::MapPoint::getPart(), Scene13::ACCUSED) << "raised before the first box opens";
    auto talk = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(talk).size(), 11u) << "rows 0 to 10, the player first";
    EXPECT_EQ(talk[0].speaker, "Kel");
    // The player's name must also appear inside the third page's text, not just as a speaker.
    EXPECT_NE(talk[2].text.find("Kel"), std::string::npos);
    EXPECT_TRUE(Main::isMap());
}

// The test puts no seal in the item list, so the visit ends after two turns and the step stays at
// ACCUSED, from where a later visit with a seal can still bring the proof.
TEST_F(DidevuTest, WithoutASealingItemTheProofWaits) {
    map::MapPoint::setProgress(Scene13::ACCUSED);
    visit();
    EXPECT_EQ(SceneStage::speakers(scene.playThrough()), (Speakers{"Didevu", "Kel"}));
    EXPECT_EQ(map::MapPoint::getPart(), Scene13::ACCUSED);
}

TEST_F(DidevuTest, TheProofNamesTheOverworldFirstAndKeepsTheItems) {
    map::MapPoint::setProgress(Scene13::ACCUSED);
    // Twenty-three zeros make the list long enough for both seal ids to be written by index; a
    // seal with a higher id would need a longer list.
    Main::item_list.assign(23, 0);
    Main::item_list[Scene13::OVERWORLD_SEAL] = 1;
    // Holding both seals forces the scene to choose which area to name.
    Main::item_list[Scene13::UNDERWORLD_SEAL] = 1;
    visit();
    auto talk = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(talk).size(), 15u);
    bool named = false;
    for (const auto& page : talk) named = named || page.text.find("Overworld") != std::string::npos;
    EXPECT_TRUE(named) << "$loc";
    EXPECT_EQ(map::MapPoint::getPart(), Scene13::PROVEN);
    // The proof only shows the seal. It has to stay in the list, since the player still needs it
    // to open the area.
    EXPECT_EQ(held(Scene13::OVERWORLD_SEAL), 1);
}

// The proof comes before the rival's call and the woods where Aia waits. Only a later
// visit, which few make, told that the sealed areas win Didevu's help for the duel: the
// proof itself must tell a person what to do with the item and what it earns.
TEST_F(DidevuTest, TheProofTellsHowToWinHerHelpAgainstAiaBeforeTheWoodsOpen) {
    // Each pass holds one seal alone, so the area she names has to follow the item and cannot be a
    // fixed one.
    for (int seal : {Scene13::OVERWORLD_SEAL, Scene13::UNDERWORLD_SEAL}) {
        SCOPED_TRACE(Item::list.at(seal).name);
        map::MapPoint::resetAll(Main::player->alignment);  // the step never goes down
        map::MapPoint::setProgress(Scene13::ACCUSED);
        Main::item_list.assign(23, 0);
        Main::item_list[seal] = 1;
        visit();
        // The joined text is needed because the long phrases below may be split by a line break or
        // a page.
        const std::string said = didevuSaid(scene.playThrough());
        const std::string area = pointName(seal == Scene13::OVERWORLD_SEAL ? Scene13::OVERWORLD : Scene13::UNDERWORLD);
        EXPECT_NE(said.find("Use the item, and it will unseal the " + area), std::string::npos) << said;
        EXPECT_NE(said.find("Beat or convert the unique followers there"), std::string::npos) << said;
        EXPECT_NE(said.find("I will help you against Aia"), std::string::npos) << said;
        EXPECT_EQ(map::MapPoint::getPart(), Scene13::PROVEN);
        EXPECT_FALSE(map::MapPoint::list.at(LOST_WOODS)->isVisible()) << "told before the woods are open";
    }
}

// Asked again, she names where each sealing item lies and which area it seals.
TEST_F(DidevuTest, AskedAgainSheTellsWhereEachSealingItemLiesAndWhatItSeals) {
    map::MapPoint::setProgress(Scene13::PROVEN);
    visit();
    const std::string said = didevuSaid(scene.playThrough());
    // One item id and two map points: where the item is found, and the area it closes.
    struct Seal {
        int item, lies, seals;
    };
    // The first row, for example, expects the overworld seal to lie at point 42 and to seal the
    // Overworld; both halves are checked as one sentence, so swapped places would fail.
    for (const Seal& s : {Seal{Scene13::OVERWORLD_SEAL, SACRED_FIELDS, Scene13::OVERWORLD},
                          Seal{Scene13::UNDERWORLD_SEAL, NAGA_SWAMP, Scene13::UNDERWORLD}})
        EXPECT_NE(said.find(Item::list.at(s.item).name + " lies in the " + pointName(s.lies) + " and seals the " +
                            pointName(s.seals)),
                  std::string::npos)
            << said;
    EXPECT_NE(said.find("I will help you against Aia"), std::string::npos) << said;
}

// A report is given for an area that is won but not yet reported, and giving it marks the area so
// that it is not told twice.
TEST_F(DidevuTest, ReportsGiveOneWeaponForEachAreaOnce) {
    struct Case {
        // From the cases: 1 is the Overworld won and 2 its report given, 4 the Underworld won and
        // 8 its report given. State 7 is 1 + 2 + 4, so only the Underworld is left to tell, and 8
        // is added to make 15.
        int state;
        std::vector<std::string> places;  // named in the reports, in order
        // Weapons go by the order of the reports, not by area: state 4 earns the first weapon for
        // the Underworld, while state 7 earns the second for the same place, the first having been
        // given before.
        int first, second, after;
    };
    // State 2 has a report marked without a win; nothing is told and the flag stays as it is.
    const Case cases[] = {
        {0, {}, 0, 0, 0},
        {2, {}, 0, 0, 2},
        {1, {"Overworld"}, 1, 0, 3},
        {4, {"Underworld"}, 1, 0, 12},
        {5, {"Overworld", "Underworld"}, 1, 1, 15},
        {7, {"Underworld"}, 0, 1, 15},
        {13, {"Overworld"}, 0, 1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state);
        map::MapPoint::setProgress(Scene13::PROVEN);
        setFlag(DIDEVU_FLAG, c.state);
        // Cleared on each pass, so the counts below show only what this visit gave.
        Main::equipment_list.clear();
        visit();
        auto talk = scene.playThrough();
        std::vector<std::string> places;
        // Only the player's pages count as reports; a place named by another speaker is not added.
        // A page that names both places adds the Overworld first.
        for (const auto& page : talk)
            for (const char* place : {"Overworld", "Underworld"})
                if (page.speaker == "Kel" && page.text.find(place) != std::string::npos) places.push_back(place);
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(weapons(Scene13::FIRST_WEAPON), c.first);
        EXPECT_EQ(weapons(Scene13::SECOND_WEAPON), c.second);
        EXPECT_EQ(flag(DIDEVU_FLAG), c.after);
        EXPECT_TRUE(Main::isMap());
    }
}

namespace {

// An area to stand in, with the party on it, and a guardian's object at (5, 3).
struct GuardianTest : DidevuTest {
    std::shared_ptr<world::Area> area = std::make_shared<world::Area>(2, 2, 0);
    std::shared_ptr<world::Followers> party;
    // The order matters: the base fixture prepares the game, the area is entered at (3, 3), and
    // only then can the party be taken from the area on show. Sharing its ownership keeps it alive
    // for the fight calls, which take it by reference.
    void SetUp() override {
        DidevuTest::SetUp();
        Main::instance->enterArea(area, 3, 3, false);
        scene.step(2);
        party = Main::getArea().party()->sharedAs<world::Followers>();
        area->placeMisc(5, 3, 0);
    }
    // Only the tile's low byte is looked at, so whatever the higher bits hold cannot make an empty
    // tile look occupied.
    bool guardianThere() const { return (area->getTile(5, 3) & 0xFF) != 0; }
};

}  // namespace

TEST_F(GuardianTest, TheLichTalksOverAPausedAreaThenFightsAFixedTeam) {
    Main::player->level = 10;
    Scene13::fightLich(*area, *party, 5, 3);
    EXPECT_TRUE(Main::isPaused()) << "paused at once, before the first box opens";
    std::vector<SceneStage::Page> talk;
    // The boxes are played one at a time so that the pause can be checked before each; a single
    // full playThrough() would skip over those moments.
    while (scene.waitForBox()) {
        EXPECT_TRUE(Main::isPaused()) << "and between the boxes";
        auto more = scene.playThrough(1);
        talk.insert(talk.end(), more.begin(), more.end());
    }
    EXPECT_EQ(SceneStage::speakers(talk), (Speakers{"Kel", "Lich", "Kel", "Lich"}));
    // The guardian is gone and the win recorded while the battle is still undecided, so both
    // happen when the fight starts, not when it ends.
    EXPECT_FALSE(guardianThere());
    EXPECT_EQ(flag(DIDEVU_FLAG), Scene13::UNDERWORLD_WON);
    ASSERT_TRUE(Main::isBattle());
    auto battle = Main::getBattle().battle;
    ASSERT_EQ(battle->team2.size(), 6u);
    // A multiset compares which kinds there are and how many of each, but not the places they
    // stand in.
    std::multiset<int> kinds;
    for (const auto& f : battle->team2) kinds.insert(f->type->id);
    EXPECT_EQ(kinds, (std::multiset<int>{69, 99, 100, 101, 102, 103})) << "the undead, in the order that scores best";
    // Worked out from the message, 24 + 1 + 5 = 30. The player's own level of 10 plus five would
    // give only 15, so here the strongest follower decides.
    EXPECT_EQ(battle->enemy->level, 30) << "one above the strongest follower, plus five";
    EXPECT_EQ(battle->enemy->max_deity, 0) << "its whole pool goes to its followers";
}

TEST_F(GuardianTest, AWonBattleReturnsToTheMapWithTheRopeAtTheParty) {
    Main::player->level = 40;
    Scene13::fightCelestial(*area, *party, 5, 3);
    scene.playThrough();
    ASSERT_TRUE(Main::isBattle());
    auto battle = Main::getBattle().battle;
    // Here the player's level is the higher one and decides: 40 + 5 = 45.
    EXPECT_EQ(battle->enemy->level, 45);
    EXPECT_EQ(flag(DIDEVU_FLAG), Scene13::OVERWORLD_WON);
    // The result is written by hand and onEnd() called directly, so the test covers what follows a
    // win without fighting the battle.
    battle->result = Battle::TEAM1_VICTORY;
    Main::getBattle().onEnd();
    scene.playThrough();
    EXPECT_TRUE(Main::isMap());
    // (3, 3) is where the party entered the area, not the guardian's tile at (5, 3).
    EXPECT_EQ(area->ropeX, 3);
    EXPECT_EQ(area->ropeY, 3);
}

TEST_F(GuardianTest, ALostBattleShowsTheGameOverScreen) {
    Scene13::fightCelestial(*area, *party, 5, 3);
    scene.playThrough();
    ASSERT_TRUE(Main::isBattle());
    Main::getBattle().battle->result = Battle::TEAM2_VICTORY;
    Main::getBattle().onEnd();
    // The change of screen has to run its course before the current view is looked at.
    scene.shell.pastMosaic();
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
}
