// The Amber Isle scene played through: the meeting, the battle against the rival won or
// lost, and the end of the first chapter.
#include <gtest/gtest.h>

#include "ConfrontationEnd.h"
#include "SceneStage.h"
#include "controller/GameOver.h"
#include "cutscenes/Scene2.h"
#include "map/MapPoint.h"
#include "model/Deity.h"

using cutscenes::Scene2;
using confrontation_end::autosaved;
using confrontation_end::forgetAutosave;
using confrontation_end::lose;
using confrontation_end::opponent;
using confrontation_end::sturdyParty;
using confrontation_end::win;
using cutscenes_test::SceneStage;

namespace {

// Puts each test at the start of the scene, with a fresh game, a party that can last through the
// battle and no automatic save.
struct AmberIsleTest : ::testing::Test {
    SceneStage scene;
    void SetUp() override {
        Main::newGame("Kel", 0, 1, 6);  // Neutral: the rival is Good, portrait 6 + 2
        // A save left by an earlier test would make autosaved() true too soon. sturdyParty has to
        // follow newGame, because it changes the new player.
        forgetAutosave();
        sturdyParty();
        Main::startMosaic();
        Main::instance->setView(std::make_shared<Scene2>(), false);
        // The change of view runs under a mosaic, which must be over before the boxes can be
        // played through.
        scene.shell.pastMosaic();
    }
};

} // namespace

TEST_F(AmberIsleTest, WonBattleClosesTheFirstChapter) {
    auto meeting = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(meeting), (std::vector<std::string>{"Ryga", "Kel", "Ryga", "Kel", "Ryga"}));
    EXPECT_NE(meeting[3].text.find("Ryga"), std::string::npos) << "$rival in the challenge";
    EXPECT_EQ(opponent(), "Ryga") << "the battle starts after the last box";
    EXPECT_TRUE(autosaved()) << "saved as the battle starts";
    EXPECT_EQ(map::MapPoint::getPart(), 0);

    // Noted before win, so that the 20 to 30 gold is measured whatever the purse held.
    int gold = Main::gold;
    win(scene);
    EXPECT_GE(Main::gold - gold, 20);
    EXPECT_LE(Main::gold - gold, 30);
    // One class plays both halves, so the type alone does not prove progress; secondHalf() does.
    auto* second = dynamic_cast<Scene2*>(Main::instance->getView());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->secondHalf());
    scene.shell.pastMosaic();
    auto words = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(words), (std::vector<std::string>{"Kel", "Ryga", "Kel", "Ryga", "Kel"}));
    EXPECT_GT(words.size(), 5u) << "the rival's long speech takes more than one page";
    EXPECT_EQ(map::MapPoint::getPart(), 1);
    EXPECT_TRUE(Main::isMap());
}

TEST_F(AmberIsleTest, LostBattleEndsOnTheGameOverScreenBeforeStepOne) {
    // Playing the meeting to its end is what starts the battle that lose then settles.
    scene.playThrough();
    ASSERT_EQ(opponent(), "Ryga");
    lose(scene);
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    // A defeat leaves the chapter where it was.
    EXPECT_EQ(map::MapPoint::getPart(), 0);
}
