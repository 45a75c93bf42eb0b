// The bouncing caption: its timing to the frame, its freeze under a window, and its
// end call, which comes even when its parent has dropped it.
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace battlescreen_test {
namespace {

struct CaptionTest : BattleScreenTest {};

TEST_F(CaptionTest, ReadyWithItsHoldAndDelayEndsAfter58FramesAndCallsBackOnce) {
    int calls = 0;
    auto caption = ui::BounceWriter::create({.color = 0xFFE981, .size = 20, .text = "Ready?", .x = 100, .y = 102,
                                             .extra = 24, .delay = 16, .onEnd = [&calls] { ++calls; }});
    Main::instance->inner->addChild(caption);
    EXPECT_FALSE(caption->visible);
    shell.headless->step(16);
    EXPECT_TRUE(caption->visible) << "visible on the 16th frame";
    EXPECT_EQ(caption->getChildAt(0)->alpha, 0) << "with every cell still clear";
    shell.headless->step();
    EXPECT_DOUBLE_EQ(caption->getChildAt(0)->y, -2);
    EXPECT_NEAR(caption->getChildAt(0)->alpha, 1.0 / 3, 1e-9);
    EXPECT_EQ(caption->getChildAt(1)->alpha, 0) << "one cell starts a frame";
    shell.headless->step(40);
    EXPECT_NE(caption->parent(), nullptr);
    EXPECT_EQ(calls, 0);
    shell.headless->step();
    EXPECT_EQ(caption->parent(), nullptr);
    EXPECT_EQ(calls, 1);
    shell.headless->step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(CaptionTest, AWindowFreezesItAndADroppedCaptionStillCallsBack) {
    int calls = 0;
    {
        auto caption = ui::BounceWriter::create({.text = "Go!", .extra = 60, .onEnd = [&calls] { ++calls; }});
        Main::instance->inner->addChild(caption);
        shell.headless->step(3);
        Main::openMenuLater(Main::messageBox("Wait."));
        shell.headless->step(2);
        const int at = caption->frame();
        shell.headless->step(30);
        EXPECT_EQ(caption->frame(), at) << "frozen while the window is open";
        Main::closeAll();
        shell.headless->step(10);
        Main::instance->inner->removeChild(caption.get());
    }
    shell.headless->step(80);
    EXPECT_EQ(calls, 1);
}

// A caption on a band, still being written, shows its band only as far as its letters have
// come: it does not look cut off at the last letter written.
TEST_F(CaptionTest, ABandGrowsWithTheLettersAsTheyCome) {
    const std::string text = "Cast Smite on Acorn Squirrel";
    auto caption = ui::BounceWriter::create({.text = text, .extra = 20, .band = true});
    Main::instance->inner->addChild(caption);
    shell.headless->step(5);
    const double cell = ui::Text::FONT_HT;
    EXPECT_LE(caption->graphics().bounds().width, 6 * cell) << "five letters or so have come";
    shell.headless->step(int(text.size()));
    EXPECT_DOUBLE_EQ(caption->graphics().bounds().width, double(text.size()) * cell) << "the whole line";
}

} // namespace
} // namespace battlescreen_test
