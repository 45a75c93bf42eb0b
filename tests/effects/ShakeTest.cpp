// The sideways shake and the shake with a flickering white flash.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectStage.h"
#include "cutscenes/ShakeFlash.h"
#include "effects/Shake.h"

using effects_test::EffectStage;

namespace {

// Runs Shake and ShakeFlash on sprites at known positions and watches x, the callback and the
// lifetime of the shake. A running shake is kept alive by its target, so the tests hold weak
// pointers to learn when it is gone. At its end it restores x first and then calls onEnd. Without
// a callback it pauses under a window, and off the stage it stands still. ShakeFlash lays a sheet
// over the view as its child and switches its visibility while the view shakes.
std::shared_ptr<kit::Sprite> target(EffectStage& s) {
    auto t = s.show(std::make_shared<kit::Sprite>());
    t->x = 30;
    t->y = 12;
    return t;
}

} // namespace

TEST(Shake, JoltsOnlySidewaysThenRestoresAndLetsGo) {
    EffectStage s;
    struct Case {
        double ct, power;
        int maxFrames;
    };
    // Counts of 0 and -3 must end on the very first frame without moving, hence the limit of one
    // frame; 20 and 10 get up to 200 frames to run out.
    for (Case c : {Case{0, 10, 1}, Case{-3, 10, 1}, Case{20, 10, 200}, Case{10, 5, 200}}) {
        SCOPED_TRACE(c.ct);
        auto t = target(s);
        int ended = 0;
        // The callback refers to locals of this pass through the loop, so the shake has to finish
        // before the pass ends.
        std::weak_ptr<Shake> shake = Shake::start(t, {.ct = c.ct, .power = c.power, .onEnd = [&] {
                                                           ++ended;
                                                           EXPECT_EQ(t->x, 30) << "x is back before the call";
                                                       }});
        bool moved = false;
        int frames = 0;
        while (ended == 0 && frames < c.maxFrames) {
            s.frames();
            ++frames;
            EXPECT_LE(std::abs(t->x - 30), c.power);
            EXPECT_EQ(t->y, 12);
            moved |= t->x != 30;
        }
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(t->x, 30);
        EXPECT_EQ(moved, c.ct > 2) << "a long shake moves its target";
        EXPECT_TRUE(shake.expired()) << "nothing holds a finished shake";
        EXPECT_FALSE(t->hasEventListener(kit::Event::ENTER_FRAME));
        s.frames(3);
        EXPECT_EQ(ended, 1);
        s.screen->removeChild(t.get());
    }
}

TEST(Shake, OnlyAShakeWithoutCallbackWaitsForWindows) {
    EffectStage s;
    auto quiet = target(s);
    auto called = target(s);
    bool ended = false;
    auto q = Shake::start(quiet, {.ct = 30, .power = 8});
    Shake::start(called, {.ct = 30, .power = 8, .onEnd = [&] { ended = true; }});
    s.frames(2);
    {
        auto window = effects_test::openWindow();
        double x = quiet->x, ct = q->ct;
        for (int i = 0; i < 60 && !ended; ++i) s.frames();
        EXPECT_TRUE(ended) << "the shake with a callback ends on time";
        EXPECT_EQ(called->x, 30);
        EXPECT_EQ(quiet->x, x) << "the other is frozen where it was";
        EXPECT_EQ(q->ct, ct);
    }
    // With q let go, the target alone holds the quiet shake. The window closed with the block
    // above, so the shake can now run out and put x back to 30.
    std::weak_ptr<Shake> watch = q;
    q.reset();
    for (int i = 0; i < 60 && !watch.expired(); ++i) s.frames();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(quiet->x, 30);
}

TEST(Shake, StopsOffTheStageAndGoesWithItsTarget) {
    EffectStage s;
    auto t = target(s);
    std::weak_ptr<Shake> shake = Shake::start(t, {.ct = 40, .power = 6});
    s.frames(3);
    s.screen->removeChild(t.get());
    double x = t->x;
    s.frames(10);
    EXPECT_EQ(t->x, x) << "off the stage it freezes";
    EXPECT_FALSE(shake.expired());
    // The screen has already dropped the sprite, so this was its last owner.
    t.reset();
    EXPECT_TRUE(shake.expired()) << "the shake dies with its target";
    s.frames(2);
}

TEST(ShakeFlash, FlashesForSingleFramesOnTop) {
    EffectStage s;
    auto view = s.show(std::make_shared<kit::Sprite>());
    // A child already in the view gives index 1 its meaning: the flash must be added above it.
    view->addChild(std::make_shared<kit::Sprite>());
    auto flash = std::make_shared<kit::Sprite>();
    bool ended = false;
    cutscenes::ShakeFlash::start(view, {.ct = 48, .power = 10, .onEnd = [&] { ended = true; }}, flash);
    ASSERT_EQ(view->numChildren(), 2);
    EXPECT_EQ(view->getChildAt(1), flash.get()) << "the flash lies on top";
    EXPECT_TRUE(flash->visible);
    auto bounds = flash->getBounds(flash.get());
    EXPECT_EQ(bounds.width, 320);
    EXPECT_EQ(bounds.height, 224);

    s.frames();
    EXPECT_FALSE(flash->visible) << "hidden on the first frame";
    int shown = 0;
    // The frame before this loop left the flash hidden, so false is the right starting state.
    bool last = false;
    for (int i = 0; i < 400 && !ended; ++i) {
        s.frames();
        EXPECT_FALSE(last && flash->visible) << "never on two frames in a row";
        last = flash->visible;
        shown += flash->visible;
    }
    EXPECT_TRUE(ended);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(view->x, 0);
    EXPECT_EQ(flash->parent(), view.get()) << "the flash is left to the caller";
}
