#include <gtest/gtest.h>

#include <filesystem>

#include "ShellStage.h"
#include "controller/GameOver.h"
#include "kit/Event.h"
#include "kit/SoundChannel.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "transition/Mosaic.h"

using shell_test::ShellStage;

namespace {

// A game-over screen over a running game, taking input.
struct GameOverTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override {
        shell.toTitle();
        Main::newGame("Orla", 0, 1, 3);
    }
    void showGameOver() {
        Main::showGameOver();
        shell.pastMosaic();
        ASSERT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
        ASSERT_EQ(Main::cur_bgm, "GameOver");
        ASSERT_NE(Main::bgmc, nullptr);
    }
    static void endMusic(kit::SoundChannel& channel) { channel.dispatchEvent(kit::Event(kit::Event::SOUND_COMPLETE)); }
    static bool mosaicRunning() {
        auto* m = dynamic_cast<transition::Mosaic*>(Main::instance->getChildAt(0));
        return m && m->running();
    }
};

} // namespace

TEST_F(GameOverTest, TheEndOfItsMusicReloadsTheAutosaveBehindAMosaic) {
    ASSERT_TRUE(Main::autosave());
    Main::player->name = "Since the save";
    showGameOver();
    endMusic(*Main::bgmc);
    EXPECT_TRUE(mosaicRunning()) << "the loaded game comes in behind a mosaic";
    EXPECT_TRUE(Main::isMap());
    ASSERT_NE(Main::player, nullptr);
    EXPECT_EQ(Main::player->name, "Orla");
}

TEST_F(GameOverTest, AClickWithoutAnAutosaveGoesToTheTitleAndTheMusicsEndThenChangesNothing) {
    std::filesystem::remove_all("saves");
    showGameOver();
    auto music = Main::bgmc;
    shell.headless->click(160, 112);
    shell.pastMosaic();
    auto* title = dynamic_cast<MainMenu*>(Main::instance->getView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Main::player, nullptr);
    endMusic(*music);
    EXPECT_EQ(Main::instance->getView(), title) << "the screen it belonged to has gone";
}
