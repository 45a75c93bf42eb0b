// Falling snow: births, the fall of one flake, the cap, and freezing off the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EffectStage.h"
#include "effects/Snow.h"

using effects_test::EffectStage;
using effects_test::listensToFrames;

// Checks how Snow bears, moves and drops its flakes by reading its flakes vector after chosen
// numbers of frames. On a frame new flakes join up to the cap, and handleFlake moves a flake along
// its angle and answers whether it stays. Birth values differ between flakes, so newborn ones are
// held to ranges and counts, and exact steps are checked on flakes the tests build or copy
// themselves.
TEST(Snow, FirstFrameBearsOneFlakeAboveTheField) {
    EffectStage s;
    for (int run = 0; run < 20; ++run) {
        auto snow = s.show(std::make_shared<Snow>(320, 224));
        EXPECT_TRUE(snow->graphics().isEmpty()) << "nothing is drawn before the first frame";
        s.frames();
        ASSERT_EQ(snow->flakes.size(), 1u);
        const Flake& f = snow->flakes[0];
        // The newborn flake has already fallen once in this frame, so that step is taken back to
        // find its birth height. With a radius of 1.5, angle 0 and y at -3.5 this gives -3.5 - 5 -
        // 1.5 = -10.
        double drawnY = f.y - Snow::FALL * std::cos(f.ang) - f.radius;
        EXPECT_GE(drawnY, -22);
        EXPECT_LE(drawnY, -1);
        EXPECT_GE(f.alpha, 0.4);
        EXPECT_LT(f.alpha, 1);
        EXPECT_GE(f.radius, 1);
        EXPECT_LT(f.radius, 2);
        EXPECT_GE(f.ang, -0.2);
        EXPECT_LT(f.ang, 0.2);
        EXPECT_FALSE(snow->graphics().isEmpty());
        s.screen->removeChild(snow.get());
    }
}

TEST(Snow, AFlakeFallsAlongItsSlantUntilPastTheBottom) {
    struct Case {
        double ang, dx, dy;
    };
    // One step is 5 long: at 0.2 it goes 5 * sin(0.2) = 0.993 sideways and 5 * cos(0.2) = 4.900
    // down.
    for (Case c : {Case{-0.2, -0.993, 4.900}, Case{0, 0, 5}, Case{0.2, 0.993, 4.900}}) {
        SCOPED_TRACE(c.ang);
        Snow snow(100, 50);
        Flake f{.x = 40, .y = 0, .ang = c.ang, .alpha = 1, .radius = 1.5};
        EXPECT_TRUE(snow.handleFlake(f));
        EXPECT_NEAR(f.x - 40, c.dx, 1e-3);
        EXPECT_NEAR(f.y, c.dy, 1e-3);
    }
    Snow snow(100, 50);
    Flake low{.x = 40, .y = 46.9, .ang = 0, .alpha = 1, .radius = 1};
    EXPECT_TRUE(snow.handleFlake(low)) << "51.9 is still within twice the radius of the edge";
    EXPECT_FALSE(snow.handleFlake(low)) << "56.9 is past it";
}

TEST(Snow, BirthsAreCappedAndTheCountLevelsOff) {
    EffectStage s;
    struct Case {
        int power, cap;
        size_t low, high;  // living flakes once the fall is steady
    };
    // A flake crosses the field in roughly 45 to 51 frames, so one birth a frame levels off well
    // under the cap of 150. Ten a frame reach the cap of 30 on the third frame; a cap of 0 or a
    // negative power bears none.
    for (Case c : {Case{1, 150, 44, 51}, Case{10, 30, 20, 30}, Case{1, 0, 0, 0}, Case{-3, 150, 0, 0}}) {
        SCOPED_TRACE(c.power * 1000 + c.cap);
        auto snow = s.show(std::make_shared<Snow>(320, 224, Snow::Options{.power = c.power, .num_flakes = c.cap}));
        size_t before = 0;
        for (int i = 0; i < 120; ++i) {
            s.frames();
            EXPECT_LE(snow->flakes.size(), before + std::max(c.power, 0)) << "at most power births a frame";
            EXPECT_LE(static_cast<int>(snow->flakes.size()), c.cap);
            if (i < 3 && c.power > 0 && c.cap > 0) {
                EXPECT_EQ(snow->flakes.size(), std::min<size_t>((i + 1) * c.power, c.cap));
            }
            before = snow->flakes.size();
            if (i >= 60) {
                EXPECT_GE(before, c.low);
                EXPECT_LE(before, c.high);
            }
        }
        EXPECT_EQ(snow->graphics().isEmpty(), c.high == 0);
        s.screen->removeChild(snow.get());
    }
}

TEST(Snow, FreezesOffTheStageAndGoesOnWithItsFlakes) {
    EffectStage s;
    auto snow = s.show(std::make_shared<Snow>(70, 70, Snow::Options{.num_flakes = 10}));
    s.frames(30);
    auto kept = snow->flakes;
    ASSERT_FALSE(kept.empty());
    s.screen->removeChild(snow.get());
    EXPECT_FALSE(listensToFrames(*snow));
    s.frames(10);
    ASSERT_EQ(snow->flakes.size(), kept.size());
    EXPECT_EQ(snow->flakes.back().y, kept.back().y);
    s.show(snow);
    s.show(snow);
    s.frames();
    const Flake& youngest = kept.back();
    // Flakes that leave may shift the indices, so the flake is found again by its alpha, which the
    // fall does not change.
    auto same = std::find_if(snow->flakes.begin(), snow->flakes.end(),
                             [&](const Flake& f) { return f.alpha == youngest.alpha; });
    ASSERT_NE(same, snow->flakes.end());
    // A second listener would have moved it two steps.
    EXPECT_NEAR(same->y, youngest.y + Snow::FALL * std::cos(youngest.ang), 1e-9)
        << "one step on return, with one listener";
}
