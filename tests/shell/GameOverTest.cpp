#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellStage.h"
#include "controller/GameOver.h"
#include "help/BounceHelp.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Event.h"
#include "kit/SoundChannel.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "kit/SettingsStore.h"
#include "transition/Mosaic.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "world/Area.h"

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
    // The letters of the lines directly on the view (blanks are not drawn).
    static std::vector<std::string> linesOnView() {
        std::vector<std::string> out;
        auto* view = dynamic_cast<kit::DisplayObjectContainer*>(Main::instance->getView());
        for (int i = 0; view && i < view->numChildren(); ++i)
            if (auto* t = dynamic_cast<ui::Text*>(view->getChildAt(i))) {
                std::string line;
                for (size_t k = 0; k < t->glyphs().size() / 3; ++k) line += char(t->charAt(static_cast<int>(k)));
                out.push_back(line);
            }
        return out;
    }
    static std::string withoutBlanks(std::string s) {
        std::erase(s, ' ');
        return s;
    }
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

// A game lost after the tutorial's battle won a follower over goes back to the autosave
// made before that battle: the follower is gone, so no hint on entering an area points the
// player at it, and the next battle teaches Convert again. A game with the tutorial over or
// switched off keeps its step.
TEST_F(GameOverTest, AFollowerWonInTheTutorialsBattleAndLostWithTheGameIsNotAnnounced) {
    constexpr int CONVERTED = 14, BEFORE_CONVERTING = 13, OFF = 999;
    for (auto [step, after] : {std::pair{OFF, OFF}, std::pair{CONVERTED, BEFORE_CONVERTING}}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(Main::autosave());
        Main::setHelp(step);
        showGameOver();
        shell.headless->click(160, 112);
        shell.pastMosaic();
        ASSERT_TRUE(Main::isMap()) << "back at the autosave";
        EXPECT_EQ(Main::SHOW_HELP, after);
        EXPECT_EQ(Main::settings->get("help").toInt(), after) << "the step is stored as it stands";
    }
    Main::instance->enterArea(std::make_shared<world::Area>(2, 2, 0), 3, 4);
    auto& inner = *Main::instance->inner;
    for (int i = 0; i < inner.numChildren(); ++i)
        EXPECT_EQ(dynamic_cast<help::BounceHelp*>(inner.getChildAt(i)), nullptr) << "a hint on entering the area";
}

// A lost game says how to go on, and the game it brings back says that what was spent since
// the autosave (the items used in the lost fight) is back: neither is left to be guessed.
TEST_F(GameOverTest, TheScreenSaysAClickLoadsTheAutosaveAndTheGameBroughtBackSaysSo) {
    ASSERT_GE(Main::item_list.size(), 1u);
    const int items = Main::item_list[0];
    ASSERT_TRUE(Main::autosave());
    Main::item_list[0] = 0;  // used up in the fight
    showGameOver();
    auto lines = linesOnView();
    EXPECT_NE(std::find(lines.begin(), lines.end(), withoutBlanks(GameOver::PROMPT)), lines.end())
        << "the screen says what a click does";
    shell.headless->click(160, 112);
    shell.pastMosaic();
    ASSERT_TRUE(Main::isMap());
    EXPECT_EQ(Main::item_list[0], items);
    auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
    if (!box && !Main::menus.empty()) box = dynamic_cast<ui::DialogBox*>(Main::menus.back().get());
    ASSERT_NE(box, nullptr) << "the game brought back says nothing";
    std::string text = box->getText();
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_EQ(text, GameOver::BROUGHT_BACK);
}
