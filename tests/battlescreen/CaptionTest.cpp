// The bouncing caption: its timing to the frame, its freeze under a window, and its
// end call, which comes even when its parent has dropped it.
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"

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

} // namespace
} // namespace battlescreen_test
