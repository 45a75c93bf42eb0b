// "View Fullscreen?" ticked and unticked as a player does, on a display with a window
// manager and on one without (where a window asked for full screen keeps its size): the
// stage always matches what the window shows, the logical screen fits it, the switch
// stays within reach, and what is stored is what the window reached.
#include "Playthrough.h"
#include "kit/SettingsStore.h"
#include "ui/options/OptionsMenu.h"

namespace playthrough {
namespace {

constexpr int WINDOW_W = 640, WINDOW_H = 448;

class FullScreen : public Playthrough {
protected:
    std::shared_ptr<ui::OptionsMenu> options() {
        EXPECT_TRUE(play.titleChoice("Options"));
        return play.awaitWindow<ui::OptionsMenu>("the options window");
    }
    // The caption's middle, wherever the window now stands on the stage.
    void clickSwitch(ui::OptionsMenu& w) { play.clickOn(*w.fullscreen, 60, 5); }
    // The mark is the caption's last child, after its box.
    static bool marked(ui::OptionsMenu& w) { return w.fullscreen->getChildAt(w.fullscreen->numChildren() - 1)->visible; }
    static bool stored() { return Main::getSettings()->get("fullscreen").isTrue(); }
    // The logical screen lies wholly on the stage, as large as fits.
    ::testing::AssertionResult fits() {
        auto& s = play.stage().stage();
        auto corner = Driver::screen(Main::WIDTH, Main::HEIGHT);
        auto origin = Driver::screen(0, 0);
        if (origin.x < 0 || origin.y < 0 || corner.x > s.stageWidth() || corner.y > s.stageHeight())
            return ::testing::AssertionFailure() << "the logical screen leaves the " << s.stageWidth() << " x "
                                                 << s.stageHeight() << " stage";
        if (Main::layoutFor(s.stageWidth(), s.stageHeight()).scale != Main::instance->getScale())
            return ::testing::AssertionFailure() << "the scale is not the stage's";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(FullScreen, OnAndOffWithAWindowManager) {
    auto w = options();
    ASSERT_NE(w, nullptr);
    clickSwitch(*w);
    auto& stage = play.stage();
    EXPECT_TRUE(stage.stage().fullScreen());
    EXPECT_EQ(stage.stage().stageWidth(), stage.fullScreenWidth);
    EXPECT_TRUE(Main::fullscreen_mode);
    EXPECT_TRUE(marked(*w));
    EXPECT_TRUE(stored());
    EXPECT_TRUE(fits());

    play.step(Driver::SLIDE_FRAMES);
    clickSwitch(*w);  // where the bigger screen now shows it
    EXPECT_FALSE(stage.stage().fullScreen());
    EXPECT_EQ(stage.stage().stageWidth(), WINDOW_W);
    EXPECT_EQ(stage.stage().stageHeight(), WINDOW_H);
    EXPECT_FALSE(marked(*w));
    EXPECT_FALSE(stored());
    EXPECT_TRUE(fits());
}

TEST_F(FullScreen, WithoutAWindowManagerTheGameStaysInItsWindowAndSaysSo) {
    auto& stage = play.stage();
    stage.windowManager = false;
    auto w = options();
    ASSERT_NE(w, nullptr);
    for (int attempt = 0; attempt < 2; ++attempt) {
        clickSwitch(*w);
        EXPECT_FALSE(stage.stage().fullScreen()) << attempt;
        EXPECT_EQ(stage.stage().stageWidth(), WINDOW_W) << attempt;
        EXPECT_EQ(stage.stage().stageHeight(), WINDOW_H) << attempt;
        EXPECT_FALSE(Main::fullscreen_mode) << attempt;
        EXPECT_FALSE(marked(*w)) << attempt;
        EXPECT_FALSE(stored()) << attempt << ": a state the window never reached is not kept";
        EXPECT_TRUE(fits()) << attempt;
        auto pages = play.readBoxes();
        ASSERT_EQ(pages.size(), 1u) << attempt;
        EXPECT_NE(Driver::noBlanks(pages[0].text).find("Fullscreenisnotavailable"), std::string::npos) << pages[0].text;
        EXPECT_EQ(Driver::topWindow<ui::OptionsMenu>(), w) << "the switch is still there to use";
    }
}

} // namespace
} // namespace playthrough
