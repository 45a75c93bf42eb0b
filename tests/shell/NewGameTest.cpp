#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ShellStage.h"
#include "cutscenes/Scene1.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "transition/Mosaic.h"
#include "ui/SelectAlignment.h"
#include "ui/SelectFollower.h"

using shell_test::ShellStage;

namespace {

struct NewGameTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override { shell.toTitle(); }
    template <class T>
    static bool queued() {
        return dynamic_cast<T*>(Main::open_menu.get()) != nullptr;
    }
    static bool mosaicRunning() {
        auto* m = dynamic_cast<transition::Mosaic*>(Main::instance->getChildAt(0));
        return m && m->running();
    }
};

} // namespace

// The title screen's chain: each step keeps what was chosen, and the last builds the
// game before the opening scene goes on.
TEST_F(NewGameTest, EachStepKeepsItsChoiceAndTheLastStartsTheGameBeforeTheSceneGoesOn) {
    auto title = std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()->shared_from_this());
    ASSERT_NE(title, nullptr);
    title->selectAlignment("Orla", 1);
    EXPECT_EQ(MainMenu::player_name, "Orla");
    EXPECT_EQ(MainMenu::player_gender, 1);
    EXPECT_TRUE(queued<ui::SelectAlignment>());

    title->showOpening(2);
    EXPECT_EQ(MainMenu::player_alignment, 2);
    EXPECT_TRUE(mosaicRunning());
    EXPECT_NE(dynamic_cast<cutscenes::Scene1*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(Main::instance->inner->numChildren(), 1) << "no menu button over the opening scene";
    EXPECT_TRUE(Main::menus.empty());
    shell.pastMosaic();

    int continued = 0;
    MainMenu::selectFollower([&] {
        ++continued;
        ASSERT_NE(Main::player, nullptr) << "the game exists before the scene goes on";
        EXPECT_EQ(Main::player->name, "Orla");
        EXPECT_EQ(Main::player->gender, 1);
        EXPECT_EQ(Main::player->alignment, 2);
        ASSERT_EQ(Main::player_team.size(), 1u);
        EXPECT_EQ(Main::player_team.front()->type->id, 12);
    });
    EXPECT_TRUE(queued<ui::SelectFollower>());
    EXPECT_EQ(continued, 0);
    MainMenu::startGame(12);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Main::isMap());
}

// Beginning a new game moves the last game's autosave aside, never over another slot:
// each earlier kept autosave stays as it was, and the new game starts without one.
TEST_F(NewGameTest, BeginningAGameKeepsTheLastAutosaveAsideWithoutReplacingAnEarlierOne) {
    namespace fs = std::filesystem;
    const fs::path saves = "saves";  // beside the game, where the player finds them
    auto write = [&](const std::string& name, const std::string& bytes) {
        fs::create_directories(saves);
        std::ofstream(saves / name, std::ios::binary) << bytes;
    };
    auto read = [&](const std::string& name) {
        std::ifstream in(saves / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    MainMenu::selectFollower({});
    MainMenu::startGame(12);
    EXPECT_FALSE(fs::exists(saves / "autosave.previous")) << "no autosave, nothing kept";

    write("autosave", "first game");
    MainMenu::startGame(12);
    EXPECT_FALSE(fs::exists(saves / "autosave"));
    EXPECT_EQ(read("autosave.previous"), "first game");

    write("autosave", "second game");
    MainMenu::startGame(12);
    EXPECT_EQ(read("autosave.previous"), "first game");
    EXPECT_EQ(read("autosave.previous-2"), "second game");
    EXPECT_TRUE(Main::isMap()) << "the game begins all the same";
}
