// Wall torches, the dungeon pair, and lights that blink in step with the game's counter.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectStage.h"
#include "effects/Lights.h"
#include "effects/SyncLights.h"
#include "effects/Torch.h"
#include "effects/Torches.h"
#include "shell/Main.h"

using effects_test::EffectStage;
using effects_test::listensToFrames;

// Checks torches and blinking lights against two kinds of clock. A Torch counts frames in its own
// ct, which picks the flame picture and halts off the stage, while SyncLights takes alpha from the
// shared Main::ct, so instances made at different times agree. A lit Torch is a Lights glow with a
// flame sprite above it; an unlit one is a still picture with no frame listener. Torches places
// two lit ones.
TEST(Torch, FlameCyclesEveryFourFramesAndResumesAfterLeaving) {
    EffectStage s;
    auto torch = s.show(std::make_shared<Torch>(40, 20));
    ASSERT_EQ(torch->numChildren(), 2);
    auto* glow = dynamic_cast<Lights*>(torch->getChildAt(0));
    ASSERT_NE(glow, nullptr) << "the glow lies under the flame";
    EXPECT_EQ(torch->getChildAt(1), torch->torch.get());
    EXPECT_EQ(glow->x, -143);
    EXPECT_EQ(glow->y, -60);
    EXPECT_EQ(glow->p, 0.25);
    EXPECT_EQ(glow->speed, 0.5);

    // The picture is 17 + (ct / 4) % 4 in whole numbers: ct 3 gives 17, ct 4 gives 18, ct 15 gives
    // 20 and ct 16 wraps to 17.
    const int expected[] = {17, 17, 17, 18, 18, 18, 18, 19, 19, 19, 19, 20, 20, 20, 20, 17};
    EXPECT_EQ(torch->picture(), 17);
    for (int i = 0; i < 10; ++i) {
        s.frames();
        EXPECT_EQ(torch->picture(), expected[i]) << "frame " << i + 1;
    }
    s.screen->removeChild(torch.get());
    s.frames(7);
    EXPECT_EQ(torch->ct, 10) << "off the stage the flame stops";
    EXPECT_FALSE(listensToFrames(*torch));
    s.show(torch);
    // Adding it twice must leave one listener: six more frames then take ct from 10 to 16, where
    // two listeners would reach 22.
    s.show(torch);
    for (int i = 10; i < 16; ++i) {
        s.frames();
        EXPECT_EQ(torch->picture(), expected[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(torch->ct, 16) << "one frame listener after coming back";
    EXPECT_FALSE(torch->torch->graphics().isEmpty());
}

TEST(Torch, UnlitTorchIsOneStillPicture) {
    EffectStage s;
    auto torch = s.show(std::make_shared<Torch>(5, 6, false));
    EXPECT_EQ(torch->numChildren(), 0);
    EXPECT_EQ(torch->torch, nullptr);
    EXPECT_FALSE(torch->graphics().isEmpty());
    EXPECT_FALSE(torch->hasEventListener(kit::Event::ENTER_FRAME));
    EXPECT_FALSE(torch->hasEventListener(kit::Event::ADDED_TO_STAGE));
    s.frames(20);
    EXPECT_EQ(torch->picture(), Torch::UNLIT);
    EXPECT_EQ(torch->x, 5);
    EXPECT_EQ(torch->y, 6);
}

TEST(Torches, TwoLitTorchesOverTheDungeon) {
    Torches pair;
    ASSERT_EQ(pair.numChildren(), 2);
    const double xs[] = {80, 240};
    for (int i = 0; i < 2; ++i) {
        auto* torch = dynamic_cast<Torch*>(pair.getChildAt(i));
        ASSERT_NE(torch, nullptr);
        EXPECT_EQ(torch->x, xs[i]);
        EXPECT_EQ(torch->y, 0);
        EXPECT_NE(torch->torch, nullptr) << "lit";
    }
}

TEST(SyncLights, BlinkInStepWithTheGameCounter) {
    EffectStage s;
    Main::ct = 1000;
    auto first = s.show(std::make_shared<SyncLights>(0.3, 0.2));
    auto steady = s.show(std::make_shared<SyncLights>(0));
    s.frames(37);
    // This one joins 37 frames late; a phase counted from its own start would keep it apart from
    // the first.
    auto late = s.show(std::make_shared<SyncLights>(0.3, 0.2));
    for (int i = 0; i < 80; ++i) {
        s.frames();
        EXPECT_EQ(first->alpha, late->alpha);
        // The counter stands one past the value the lights used in this frame: at 1038 the phase
        // is 1037 * 0.2 * 0.5 = 103.7.
        EXPECT_NEAR(first->alpha, 0.7 + 0.3 * std::cos((Main::ct - 1) * 0.2 * 0.5), 1e-12);
        EXPECT_EQ(steady->alpha, 1);
    }
    s.screen->removeChild(late.get());
    EXPECT_FALSE(listensToFrames(*late));
    double kept = late->alpha;
    s.frames(9);
    EXPECT_EQ(late->alpha, kept) << "off the stage it is left alone";
    s.show(late);
    s.frames();
    EXPECT_EQ(first->alpha, late->alpha) << "back on the stage it is in step at once";
}
