// The pulsing light overlay and the one-shot light flash.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectStage.h"
#include "effects/LightAnim.h"
#include "effects/Lights.h"

using effects_test::EffectStage;
using effects_test::listensToFrames;

// Drives the two light effects on an EffectStage and compares their public fields with closed
// formulas. Lights keeps a growing phase in ct and turns it into alpha by a cosine, so the tests
// follow both together, then take the overlay off the stage and back. LightAnim counts its own
// frames, stands still while a window is open and leaves its parent at the end. Size, tint and
// mirroring are read straight after construction, without a frame.
TEST(Lights, PulsesByItsDepthOnlyWhileOnTheStage) {
    EffectStage s;
    struct Case {
        double p, low, high;
    };
    // The cosine runs from -1 to 1, so alpha lies between 1 - 2p and 1: a depth of 0.25 gives 0.5
    // to 1, and a depth of 0 stays at 1.
    for (Case c : {Case{0, 1, 1}, Case{0.25, 0.5, 1}, Case{0.5, 0, 1}}) {
        SCOPED_TRACE(c.p);
        auto lights = s.show(std::make_shared<Lights>(10, c.p));
        double before = lights->ct;
        bool moved = false;
        for (int i = 0; i < 200; ++i) {
            s.frames();
            EXPECT_GE(lights->ct - before, 0);
            EXPECT_LT(lights->ct - before, 1) << "the phase grows by less than one a frame";
            before = lights->ct;
            EXPECT_NEAR(lights->alpha, 1 - c.p + c.p * std::cos(lights->ct * lights->speed), 1e-12);
            EXPECT_GE(lights->alpha, c.low - 1e-12);
            EXPECT_LE(lights->alpha, c.high + 1e-12);
            moved |= lights->alpha < 0.99;
        }
        EXPECT_EQ(moved, c.p > 0);

        // Off the stage it stops with its phase; back on, it goes on from there with one listener.
        s.screen->removeChild(lights.get());
        EXPECT_FALSE(listensToFrames(*lights));
        double kept = lights->ct;
        s.frames(5);
        EXPECT_EQ(lights->ct, kept);
        s.show(lights);
        s.show(lights);
        s.frames();
        EXPECT_GT(lights->ct, kept);
        EXPECT_TRUE(listensToFrames(*lights));
        s.screen->removeChild(lights.get());
    }
}

TEST(Lights, DrawsItsCopiesSideBySideOrOneScreen) {
    EffectStage s;
    struct Case {
        int image, copies;
        double width, height;
    };
    // A copy is 320 wide, so two give 640 and none leaves empty bounds. Image -2 fills 320 by 224
    // and ignores its copy count of 5.
    for (Case c : {Case{10, 1, 320, 160}, Case{10, 2, 640, 160}, Case{10, 0, 0, 0}, Case{-2, 5, 320, 224}}) {
        SCOPED_TRACE(c.image * 10 + c.copies);
        Lights lights(c.image, 0.3, {.copies = c.copies});
        auto bounds = lights.getBounds(&lights);
        EXPECT_EQ(bounds.width, c.width);
        EXPECT_EQ(bounds.height, c.height);
        if (c.width > 0) {
            EXPECT_EQ(bounds.x, 0.5) << "pictures are drawn half a pixel in";
            EXPECT_EQ(bounds.y, 0.5);
        }
    }
}

TEST(LightAnim, RisesFallsAndLeavesOnItsThirteenthCountedFrame) {
    EffectStage s;
    const double schedule[] = {0.2, 0.4, 0.6, 0.8, 1, 0.8, 0.6, 0.4, 0.2, 0, 0, 0};
    auto flash = std::make_shared<LightAnim>(true);
    std::weak_ptr<LightAnim> watch = flash;
    s.show(flash);
    EXPECT_EQ(flash->alpha, 0);
    for (int i = 0; i < 12; ++i) {
        // Four frames are counted by now, so alpha stands at 0.75 * 0.8 = 0.6. The window lives to
        // the end of this block, and the seven frames under it must not advance the schedule.
        if (i == 4) {
            // A window freezes it where it is; it resumes when the window goes.
            auto window = effects_test::openWindow();
            s.frames(7);
            EXPECT_EQ(flash->ct, 4);
            EXPECT_NEAR(flash->alpha, 0.75 * 0.8, 1e-12);
        }
        s.frames();
        EXPECT_NEAR(flash->alpha, 0.75 * schedule[i], 1e-12) << "counted frame " << i + 1;
    }
    EXPECT_EQ(flash->parent(), s.screen.get());
    // The test gives up its own reference before the thirteenth frame, so the parent's is the last
    // and the removal destroys the flash.
    flash.reset();
    s.frames();
    EXPECT_TRUE(watch.expired()) << "gone from its parent, nothing holds it";
    EXPECT_EQ(s.screen->numChildren(), 0);
    s.frames(3);
}

TEST(LightAnim, MirrorTintAndBlueless) {
    EffectStage s;
    struct Case {
        bool unmirrored, noBlue;
        int64_t color;
        double scaleX, x, red, green, blue;
    };
    // Mirroring flips scaleX and moves x to 320, the far edge. Without blue the picture moves 100
    // inwards, to 100 or 320 - 100 = 220, and the tint becomes 1, 1, 0 whatever colour was given.
    const Case cases[] = {
        {true, false, LightAnim::NO_COLOR, 1, 0, 1, 1, 1},
        {false, false, LightAnim::NO_COLOR, -1, 320, 1, 1, 1},
        {true, false, 0xFF8000, 1, 0, 1, 128 / 255.0, 0},
        {true, true, 0xFF8000, 1, 100, 1, 1, 0},
        {false, true, 0x102030, -1, 220, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x + c.color);
        LightAnim flash(c.unmirrored, {.color = c.color, .max_a = 0.5, .noBlue = c.noBlue});
        EXPECT_EQ(flash.scaleX, c.scaleX);
        EXPECT_EQ(flash.x, c.x);
        EXPECT_NEAR(flash.colorTransform.redMultiplier, c.red, 1e-9);
        EXPECT_NEAR(flash.colorTransform.greenMultiplier, c.green, 1e-9);
        EXPECT_NEAR(flash.colorTransform.blueMultiplier, c.blue, 1e-9);
        EXPECT_EQ(flash.max_a, 0.5);
    }
}
