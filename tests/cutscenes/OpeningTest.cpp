// A new game from the title screen to the world map, played with the mouse and keys:
// the name (typed, with characters that mean something elsewhere), the alignment, the
// ceremony, the first follower and the rival's challenge. Screenshots of each window
// and of the dialogue go to the temporary folder for a look.
#include <gtest/gtest.h>

#include "SceneStage.h"
#include "cutscenes/Scene1.h"
#include "kit/Keyboard.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"

using cutscenes_test::SceneStage;

namespace {

struct OpeningTest : ::testing::Test {
    SceneStage scene;
};

} // namespace

TEST_F(OpeningTest, NewGameLeadsThroughTheCeremonyToTheWorldMap) {
    const std::string name = "<Q&\"z'\\%$>";  // ten characters a file, a format or markup would trip on
    auto* title = dynamic_cast<MainMenu*>(Main::instance->getView());
    ASSERT_NE(title, nullptr);
    scene.chooseOnTitle(0);
    auto enterName = SceneStage::top<ui::EnterName>();
    ASSERT_NE(enterName, nullptr) << "New Game opens the name window";
    scene.clickOn(*enterName->getChildAt(6));  // the gender button
    scene.type(name);
    scene.stage().savePng(SceneStage::shot("enter-name"));
    scene.key(kit::Keyboard::ENTER);
    scene.step(8);

    auto alignment = SceneStage::top<ui::SelectAlignment>();
    ASSERT_NE(alignment, nullptr);
    scene.stage().savePng(SceneStage::shot("select-alignment"));
    scene.key(kit::Keyboard::RIGHT);  // Evil
    scene.step(8);  // the page slides in
    auto* page = alignment->page();
    scene.clickOn(*page->getChildAt(page->numChildren() - 1));
    EXPECT_EQ(MainMenu::player_name, name);
    EXPECT_EQ(MainMenu::player_gender, 1);
    EXPECT_EQ(MainMenu::player_alignment, 0);
    EXPECT_NE(dynamic_cast<cutscenes::Scene1*>(Main::instance->getView()), nullptr);
    EXPECT_TRUE(Main::menus.empty()) << "the opening has no menu button and no window";

    scene.shell.pastMosaic();
    ASSERT_TRUE(scene.waitForBox(30));
    scene.step(12);
    scene.stage().savePng(SceneStage::shot("opening-dialogue"));
    auto ceremony = scene.playThrough();
    // The head speaks (three rows in one box), then the player, the head, the rival of
    // an Evil player of gender 1 (Ryus), the player, the head, the rival, and a plain box.
    EXPECT_EQ(SceneStage::speakers(ceremony),
              (std::vector<std::string>{"AcademyHead", name, "AcademyHead", "Ryus", name, "AcademyHead", "Ryus", ""}));
    bool introduced = false;
    for (const auto& p : ceremony)
        if (p.text.find("granddaughter, " + name) != std::string::npos) introduced = true;
    EXPECT_TRUE(introduced) << "the typed name, as typed, in the head's introduction";

    auto follower = SceneStage::top<ui::SelectFollower>();
    ASSERT_NE(follower, nullptr) << "the first-follower window opens after the last box";
    EXPECT_EQ(follower->cur, 3) << "an Evil deity's first kind";
    scene.stage().savePng(SceneStage::shot("select-follower"));
    scene.key(kit::Keyboard::RIGHT);
    scene.step(8);  // the page slides in
    auto* choose = follower->page();
    scene.clickOn(*choose->getChildAt(choose->numChildren() - 1));

    ASSERT_NE(Main::player, nullptr);
    EXPECT_EQ(Main::player->name, name);
    ASSERT_EQ(Main::player_team.size(), 1u);
    EXPECT_EQ(Main::player_team.front()->type->id, 4);
    EXPECT_TRUE(Main::isMap());
    scene.shell.pastMosaic();
    ASSERT_TRUE(scene.waitForBox(30));
    scene.step(12);
    scene.stage().savePng(SceneStage::shot("challenge"));
    auto challenge = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(challenge), (std::vector<std::string>{"Ryus", name, "Ryus", name, "Ryus", name}));
    EXPECT_TRUE(Main::menus.empty()) << "free on the world map";
    EXPECT_TRUE(Main::isMap());
}
