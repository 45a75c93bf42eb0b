// The rival's later scenes: each half's speakers, the battle between them with its
// automatic save, the story step at the end, and a lost battle that leaves the step alone.
#include <functional>

#include "StoryFixture.h"
#include "controller/GameOver.h"
#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene10.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene5.h"
#include "model/Deity.h"

using cutscenes::playerSpeaker;
using cutscenes::RivalScene;
using cutscenes::rivalSpeaker;
using cutscenes::Scene10;
using cutscenes::Scene14;
using cutscenes::Scene16;
using cutscenes::Scene5;
using confrontation_end::autosaved;
using confrontation_end::forgetAutosave;
using confrontation_end::lose;
using confrontation_end::opponent;
using confrontation_end::win;
using cutscenes_test::SceneStage;

namespace {

// What one scene should do from its first box to the map, so that a single test can run all of
// them the same way.
struct RivalCase {
    const char* name;
    // A factory and not a finished scene, so that the scene is built only when it is shown, after
    // the story step has been set.
    std::function<std::shared_ptr<kit::DisplayObject>()> make;
    Speakers first, second;
    bool battle;  // false when the first half leads straight to the second
    // The step recorded once the second half is over; the test starts each scene from the one
    // before it.
    int step;
    bool remark;  // the player's closing remark on the world map
};

const Speakers P_R{"Kel", "Ryga"};

// The steps must rise from row to row, here 4, 6, 10 and 12, because all rows run in one test and
// the story step never goes down: a lower row placed later could not start from its own step.
std::vector<RivalCase> rivalCases() {
    return {
        {"Mainland Road", [] { return std::make_shared<Scene5>(); }, {"Ryga", "Kel", "Ryga", "Kel"},
         {"Kel", "Ryga", "Kel", "Ryga"}, true, 4, true},
        {"Cooperation", [] { return std::make_shared<Scene10>(); },
         {"Kel", "Ryga", "Kel", "Ryga", "Kel", "Ryga", "Kel", "Ryga"}, {"Ryga", "Kel"}, true, 6, false},
        {"Case Closed", [] { return std::make_shared<Scene14>(); }, {"Ryga", "Kel", "Ryga", "Kel", "Ryga", "Kel"},
         {"Kel", "Ryga"}, true, 10, false},
        {"Aftermath", [] { return std::make_shared<Scene16>(); },
         {"Ryga", "Kel", "Ryga", "Kel", "Ryga", "Kel", "Ryga", "Kel", "Ryga", "Kel", "Ryga", "Kel", "Ryga", "Kel"},
         {"AcademyHead", "Didevu", "Ryga", "AcademyHead", "Boudri", "AcademyHead", "Kel"}, false, 12, false},
    };
}

struct RivalScenesTest : StoryFixture {
    // Does the work of show() for a scene that comes from a factory instead of a type, and returns
    // when the opening mosaic is over.
    void showScene(const RivalCase& c) {
        Main::startMosaic();
        Main::instance->setView(c.make(), false);
        scene.shell.pastMosaic();
    }
};

}  // namespace

TEST_F(RivalScenesTest, EachSceneRunsBothHalvesAndEndsOnTheMapAtItsStep) {
    for (const auto& c : rivalCases()) {
        SCOPED_TRACE(c.name);
        // A save left by the previous scene's battle would otherwise count for this one, and the
        // last scene expects none.
        forgetAutosave();
        map::MapPoint::setProgress(c.step - 1);
        showScene(c);
        EXPECT_EQ(SceneStage::speakers(scene.playThrough()), c.first);
        // An empty name stands for no battle, which is right only for the scene whose halves
        // follow each other directly.
        EXPECT_EQ(opponent(), c.battle ? "Ryga" : "");
        EXPECT_EQ(autosaved(), c.battle) << "a fight saves as it starts; the scene itself does not";
        // Winning is what brings up the second half; without a battle it is already on show.
        if (c.battle) win(scene);
        auto* second = dynamic_cast<RivalScene*>(Main::instance->getView());
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->secondHalf());
        // Still one short of the scene's step, even though a battle may have been won, so stopping
        // here would not count as having finished the scene.
        EXPECT_EQ(map::MapPoint::getPart(), c.step - 1) << "nothing recorded before the end";
        scene.shell.pastMosaic();
        EXPECT_EQ(SceneStage::speakers(scene.playThrough()), c.second);
        EXPECT_EQ(map::MapPoint::getPart(), c.step);
        EXPECT_TRUE(Main::isMap());
        // The map comes in through a mosaic of its own, and the remark can open only after it.
        scene.shell.pastMosaic();
        auto remark = scene.playThrough();
        EXPECT_EQ(remark.size(), c.remark ? 1u : 0u) << "the player's remark over the new map";
        // The size check above does not stop the test, so an empty list has to be kept away from
        // remark[0].
        if (c.remark && !remark.empty()) {
            EXPECT_EQ(remark[0].text, firstPage(Scene5::dialog[8]));
        }
    }
}

TEST_F(RivalScenesTest, TheAftermathsApologyShowsBothSpeakersInOneBox) {
    show<Scene16>();
    auto talk = scene.playThrough();
    // Fatal, because the eighth page is read next.
    ASSERT_GT(talk.size(), 7u);
    // Page 7 matches row 7, so each earlier row must fill exactly one page; a longer text in one
    // of them would shift the index.
    EXPECT_EQ(talk[7].text, firstPage(Scene16::dialog[7]));
    EXPECT_EQ(talk[7].speaker, "Kel") << "the player's plate on the left";
}

TEST_F(RivalScenesTest, SpeakersFollowThePlayersGenderAndAlignment) {
    // Both values differ from what the other tests use, where the rival is Ryga; here she gives
    // way to Ryus.
    Main::player->gender = 1;
    Main::player->alignment = 0;
    EXPECT_EQ(playerSpeaker(), 3);
    EXPECT_EQ(rivalSpeaker(), 10);
    show<Scene14>();
    // Scene14 opens with the rival, so its first page is enough to show who was picked.
    EXPECT_EQ(scene.playThrough().at(0).speaker, "Ryus");
}

TEST_F(RivalScenesTest, ALostBattleLeavesTheStepAndTheSceneStartsOverNextTime) {
    // One below the step that Scene5 records, as a player coming to the scene for the first time
    // would have it.
    map::MapPoint::setProgress(3);
    show<Scene5>();
    scene.playThrough();
    lose(scene);
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    // Scene5 raises the step to 4 at the end of its second half; still being at 3 means that the
    // defeat never reached it.
    EXPECT_EQ(map::MapPoint::getPart(), 3);
}
