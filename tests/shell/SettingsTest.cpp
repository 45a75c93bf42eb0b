#include <gtest/gtest.h>

#include "ShellStage.h"
#include "kit/SettingsStore.h"
#include "BattleRenderer.h"

namespace {
std::shared_ptr<kit::SettingsStore> storeIn(const TempFolder& f) {
    kit::SettingsStore::setFolder((f.path() / "config").string());
    return kit::SettingsStore::getLocal("settings");
}
} // namespace

TEST(Settings, AnEmptyStoreGivesTheDefaults) {
    TempFolder f;
    storeIn(f);
    BattleRenderer::SERIALIZE = false;
    BattleRenderer::FRAME_RATE = 24;
    Main::SHOW_HELP = 0;
    Main::openSettings();
    Main::readStartSettings();
    EXPECT_TRUE(BattleRenderer::SERIALIZE);
    EXPECT_FALSE(Main::onscreen_keyboard);
    EXPECT_FALSE(Main::fullscreen_mode);
    EXPECT_EQ(Main::SFX_VOL, 1.0);
    EXPECT_EQ(Main::BGM_VOL, 1.0);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 24);
    EXPECT_EQ(Main::SHOW_HELP, 0);
}

TEST(Settings, FlagsCountOnlyWhenTheyEqualOne) {
    struct Case { kit::SettingValue v; bool on; };
    std::vector<Case> cases{{true, true}, {false, false}, {1, true}, {2, false}, {"1", true}, {"yes", false}};
    for (const auto& c : cases) {
        TempFolder f;
        auto store = storeIn(f);
        store->set("serialize", c.v);
        store->set("onscreen_keyboard", c.v);
        Main::openSettings();
        EXPECT_EQ(BattleRenderer::SERIALIZE, c.on);
        EXPECT_EQ(Main::onscreen_keyboard, c.on);
    }
}

TEST(Settings, SettersPersistAcrossARestart) {
    TempFolder f;
    storeIn(f);
    Main::openSettings();
    Main::setSFXVol(0.6);
    Main::setBGMVol(0.4);
    Main::setHelp(7);
    Main::setSpeed(36);
    Main::setOnScreenKeyboard(true);
    // A new run reads the file again.
    auto reread = std::make_shared<kit::SettingsStore>(Main::settings->path());
    EXPECT_EQ(reread->get("sfx_vol").toNumber(), 0.6);
    EXPECT_EQ(reread->get("bgm_vol").toNumber(), 0.4);
    EXPECT_EQ(reread->get("help").toInt(), 7);
    EXPECT_EQ(reread->get("battle_speed").toInt(), 36);
    EXPECT_TRUE(reread->get("onscreen_keyboard").isTrue());
    Main::SFX_VOL = Main::BGM_VOL = 0;
    Main::SHOW_HELP = 0;
    Main::readStartSettings();
    EXPECT_EQ(Main::SFX_VOL, 0.6);
    EXPECT_EQ(Main::BGM_VOL, 0.4);
    EXPECT_EQ(Main::SHOW_HELP, 7);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 36);
}

TEST(Settings, FullScreenSwitchesTheStageAndIsStored) {
    ShellStage shell;
    Main::setFullscreen(true);
    EXPECT_TRUE(shell.stage().fullScreen());
    EXPECT_TRUE(Main::settings->get("fullscreen").isTrue());
    Main::setFullscreen(false);
    EXPECT_FALSE(shell.stage().fullScreen());
    EXPECT_FALSE(Main::settings->get("fullscreen").isTrue());
    EXPECT_TRUE(Main::settings->has("fullscreen"));
}
