// The scenes that move the story's last steps: the astral summons, the confrontation with
// Aia (the duel, the darkness, the quake and the closing music) and Death's portal to the
// end of the game and the credits.
#include "../cutscenes/ConfrontationEnd.h"
#include "EncounterStage.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "cutscenes/EncounterScene.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene20.h"
#include "cutscenes/Scene7.h"
#include "cutscenes/Scene9.h"
#include "fixtures/CountingEvents.h"
#include "kit/MainThread.h"
#include "kit/Sound.h"
#include "kit/SoundMixer.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "sound/SoundLog.h"
#include "ui/BounceWriter.h"
#include "world/Area.h"

using namespace encounters_test;
using cutscenes_test::SceneStage;

namespace {

struct StoryEnd : EncounterTest {
    double now = 1000;
    void SetUp() override {
        EncounterTest::SetUp();
        kit::SoundMixer::setSilent(true);  // sound off: pieces end by a clock the test moves
        kit::SoundMixer::setClock([this] { return now; });
    }
    void TearDown() override {
        kit::SoundMixer::setSilent(false);
        kit::SoundMixer::setClock({});
        kit::MainThread::clear();
    }
    // Dismisses boxes until the condition holds (or nothing more comes).
    template <class F>
    std::vector<SceneStage::Page> playUntil(F done, int rounds = 20) {
        std::vector<SceneStage::Page> all;
        for (int i = 0; i < rounds && !done(); ++i) {
            auto pages = scene.playThrough();
            all.insert(all.end(), pages.begin(), pages.end());
            step();
        }
        return all;
    }
    template <class T>
    T* view() { return dynamic_cast<T*>(Main::instance->getView()); }
};

TEST_F(StoryEnd, DeathsPortalEndsTheGameWithTheCreditsAndReturnsToTheMap) {
    auto quest = std::make_shared<world::Area>(2, 2, 0, events);
    quest->ropeX = 1;
    cutscenes::EncounterScene::show(std::make_shared<cutscenes::Scene20>(quest));
    scene.shell.pastMosaic();
    auto meeting = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(meeting), (std::vector<std::string>{"Kel", "Death", "Kel", "Death", "Kel", "Death", "Kel"}));
    ASSERT_TRUE(Main::isBattle());
    auto& battle = *Main::getBattle().battle;
    EXPECT_EQ(battle.team2.size(), 6u);
    int best = 0;
    for (const auto& f : battle.team2) best = std::max(best, f->level);
    EXPECT_EQ(best, 35);
    EXPECT_EQ(battle.enemy->level, 41) << "a player of level 1 against a team led at level 35";

    endBattle(Battle::TEAM1_VICTORY);
    auto after = playUntil([&] { return view<cutscenes::Scene20>() && view<cutscenes::Scene20>()->secondHalf(); });
    EXPECT_EQ(events->boxes, 1) << "a chest with the results";
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().speaker, "Death") << "Death gives way after the results";
    scene.shell.pastMosaic();
    auto rival = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(rival), (std::vector<std::string>{"Ryga", "Kel", "Ryga", "Kel"}));
    EXPECT_EQ(map::MapPoint::getPart(), 15);

    ASSERT_TRUE(stepUntil([&] { return view<Credits>() != nullptr; }, 120)) << "the credits follow \"The End\"";
    scene.shell.pastMosaic();
    scene.shell.escape();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }, 60)) << "after the credits, the world map";
    EXPECT_EQ(map::MapPoint::getPart(), 15);
    EXPECT_TRUE(Main::saveExists("autosave"));
}

TEST_F(StoryEnd, LosingToDeathEndsOnTheGameOverScreen) {
    auto quest = std::make_shared<world::Area>(2, 2, 0, events);
    cutscenes::EncounterScene::show(std::make_shared<cutscenes::Scene20>(quest));
    scene.shell.pastMosaic();
    scene.playThrough();
    endBattle(Battle::TEAM2_VICTORY);
    scene.shell.pastMosaic();
    EXPECT_NE(view<GameOver>(), nullptr);
    EXPECT_EQ(map::MapPoint::getPart(), 0);
}

// "The End" counts only while no window is open: 73 counted frames before the credits.
TEST_F(StoryEnd, TheEndWaitsForAnOpenWindow) {
    Main::instance->setView(std::make_shared<map::MapRenderer>(), false);
    cutscenes::Scene20::endGame();
    step(2);
    Main::openMenuLater(Main::messageBox("Wait."));
    step(100);
    EXPECT_EQ(view<Credits>(), nullptr);
    scene.playThrough();
    EXPECT_TRUE(stepUntil([&] { return view<Credits>() != nullptr; }, 80));
}

struct Aia : StoryEnd {
    // The talk before the duel, as far as the battle.
    void toTheDuel() {
        confrontation_end::forgetAutosave();
        confrontation_end::sturdyParty();
        Main::startMosaic();
        Main::instance->setView(std::make_shared<cutscenes::Scene15>(), false);
        scene.shell.pastMosaic();
        auto duel = scene.playThrough();
        EXPECT_EQ(duel.size(), 11u);
        EXPECT_EQ(confrontation_end::opponent(), "Aia");
        EXPECT_FALSE(confrontation_end::autosaved()) << "the woods quest saves before the scene; the duel does not";
    }
    // The duel won and the second half played to its closing music.
    std::vector<SceneStage::Page> secondHalf() {
        toTheDuel();
        confrontation_end::win(scene);
        EXPECT_NE(view<cutscenes::Scene15>(), nullptr);
        scene.shell.pastMosaic();
        return playUntil([] { return Main::cur_bgm == cutscenes::Scene15::END_MUSIC || Main::isMap(); });
    }
};

TEST_F(Aia, TheQuakeHoldsAiasScreamThenTheStoryReachesStepElevenAfterTheMusic) {
    Main::player->gender = 1;
    auto pages = secondHalf();
    EXPECT_NE(std::find_if(pages.begin(), pages.end(),
                           [](const auto& p) { return EncounterTest::noBlanks(p.text).find("Ididit") == 0; }),
              pages.end());
    EXPECT_EQ(Main::cur_bgm, "Victory");
    EXPECT_FALSE(Main::isMap()) << "the scene waits for the music";
    EXPECT_EQ(map::MapPoint::getPart(), 0);
    now += 600;  // longer than the piece
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }, 30));
    EXPECT_EQ(map::MapPoint::getPart(), 11);
}

// The second half sounds the ghost under the darkness, then the quake of Aia's defeat,
// then the magic of the flash that ends it.
TEST_F(Aia, TheSecondHalfSoundsTheGhostThenTheQuakeThenTheMagic) {
    toTheDuel();
    confrontation_end::win(scene);
    scene.shell.pastMosaic();
    sound_test::SoundLog log;  // from the end of the duel, whose spells have their own sounds
    playUntil([] { return Main::cur_bgm == cutscenes::Scene15::END_MUSIC || Main::isMap(); });
    std::vector<std::string> story;
    for (const std::string& id : log.played)
        if (id == "ghost" || id == "earthquake" || id == "magic") story.push_back(id);
    EXPECT_EQ(story, (std::vector<std::string>{"ghost", "earthquake", "magic"}));
}

TEST_F(Aia, ALostDuelEndsOnTheGameOverScreen) {
    toTheDuel();
    confrontation_end::lose(scene);
    EXPECT_NE(view<GameOver>(), nullptr);
    EXPECT_EQ(map::MapPoint::getPart(), 0);
}

// The scene ends even when its music cannot play out: an unreadable file, or another
// change of music under way when it asks for it.
TEST_F(Aia, TheSceneEndsWhenTheClosingMusicCannotPlay) {
    Main::music_cache["Victory"] = kit::Sound::fromBytes({}, true);
    secondHalf();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }, 30));
    EXPECT_EQ(map::MapPoint::getPart(), 11);
}

TEST_F(Aia, TheSceneEndsWhenTheMusicIsChangingAtItsEnd) {
    Main::startMosaic();
    Main::instance->setView(std::make_shared<cutscenes::Scene15>(true), false);
    scene.shell.pastMosaic();
    // The last box of the scene: the music starts fading to another piece as it closes.
    auto lastBox = [] {
        auto box = SceneStage::topBox();
        return box && EncounterTest::noBlanks(box->getText()).find("pardoned") != std::string::npos;
    };
    for (int i = 0; i < 80 && !(scene.waitForBox() && lastBox()); ++i) scene.playThrough(1);
    ASSERT_TRUE(lastBox());
    Main::playBGM("Map");
    ASSERT_TRUE(Main::fade_music);
    scene.playThrough();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }, 30));
    EXPECT_EQ(map::MapPoint::getPart(), 11);
}

TEST(AiaWords, HerAndSheFollowThePlayersGender) {
    Main::player = std::make_shared<Deity>(1, 1);
    Main::player->gender = 1;
    EXPECT_EQ(cutscenes::Scene15::fix("$She saved $her, $rival."), "He saved him, $rival.");
    Main::player->gender = 0;
    EXPECT_EQ(cutscenes::Scene15::fix("$She saved $her."), "She saved her.");
    Main::player.reset();
}

TEST_F(StoryEnd, TheSummonsComesOnceWhenATrialDeityIsBeaten) {
    auto area = enterArea(3, 3);
    map::MapPoint::progress = 4;
    cutscenes::Scene7::state = cutscenes::Scene7::BEATEN;
    map::MapLocation::cur_location = 5;
    Main::instance->leaveArea();
    EXPECT_EQ(map::MapPoint::getPart(), 5) << "step 5 before the save";
    auto letter = scene.playThrough();
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_EQ(letter[0].speaker, "AcademyHead");
    ASSERT_TRUE(stepUntil([&] { return view<cutscenes::Scene9>() != nullptr; }, 20));
    scene.shell.pastMosaic();
    auto meeting = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(meeting),
              (std::vector<std::string>{"AcademyHead", "Ryga", "AcademyHead", "Kel", "AcademyHead", "Ryga",
                                        "AcademyHead", "Ryga", "Kel"}));
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }, 30));
    Main::instance->leaveArea(false);
    step(10);
    EXPECT_EQ(SceneStage::topBox(), nullptr) << "no second letter";
}

}  // namespace
