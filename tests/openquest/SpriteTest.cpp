// The quest sprites that live on their own: the flash, the dancers and the disco lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CoreFixture.h"
#include "effects/DiscoLights.h"
#include "effects/EffectStage.h"
#include "effects/Flash.h"
#include "shell/Main.h"
#include "world/quest/FollowerDance.h"

using effects_test::EffectStage;
using effects_test::listensToFrames;
using world::quest::DiscoLights;
using world::quest::Flash;
using world::quest::FollowerDance;

// Steps sprites through counted frames on an EffectStage and compares their public state with what
// that frame should give. The flash tests pin the exact frame on which it goes, and what a removal
// in between does to its count. The dancer test first sets two static counters that decide the
// beat, while the light tests gather extremes over many frames because the phase grows at random.
TEST(Flash, LastsItsSpeedThenLeavesBeforeItsContinuationRuns) {
    struct Case {
        int speed;
        double alpha;
    };
    for (auto c : {Case{16, 1.0}, Case{4, 0.5}, Case{1, 0.5}}) {
        EffectStage s;
        int ran = 0;
        bool goneWhenRun = false;
        // The continuation is set afterwards because it has to name the flash itself; capturing by
        // reference keeps the sprite from owning itself through its own callback.
        auto flash = std::make_shared<Flash>(nullptr, c.speed);
        flash->onEnd = [&] {
            ++ran;
            goneWhenRun = flash->parent() == nullptr;
        };
        s.show(flash);
        EXPECT_EQ(flash->alpha, c.alpha) << c.speed;
        // Stops one frame short of the end: 15 frames for speed 16, and none at all for speed 1,
        // which ends on its very first frame.
        s.frames(c.speed - 1);
        EXPECT_EQ(ran, 0) << c.speed;
        EXPECT_NE(flash->parent(), nullptr);
        s.frames();
        EXPECT_EQ(ran, 1) << c.speed;
        EXPECT_TRUE(goneWhenRun) << "the continuation finds the flash already removed";
        s.frames(20);
        EXPECT_EQ(ran, 1) << "it ends once";
    }
}

TEST(Flash, TakenOffEarlyItStopsAndResumesItsCountWithoutContinuing) {
    EffectStage s;
    int ran = 0;
    auto flash = s.show(std::make_shared<Flash>([&] { ++ran; }));
    s.frames(10);
    s.screen->removeChild(flash.get());
    s.frames(30);
    EXPECT_EQ(flash->ct, 10);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(listensToFrames(*flash));
    s.show(flash);
    // Shown twice on purpose. The count stands at 10, so one handler needs six more frames to
    // reach 16, while two handlers would get there within three and fail the check after five.
    s.show(flash);
    s.frames(5);
    EXPECT_EQ(ran, 0);
    s.frames();
    EXPECT_EQ(ran, 1) << "one frame handler after two joins: ends at 16, not earlier";
}

TEST(Flash, WithoutContinuationItOnlyDisappears) {
    EffectStage s;
    auto flash = s.show(std::make_shared<Flash>(nullptr, 4));
    s.frames(4);
    EXPECT_EQ(flash->parent(), nullptr);
}

struct Dancers : core_test::CoreTest {};

TEST_F(Dancers, TurnTogetherOnTheBeatAndAlwaysShowOnePicture) {
    EffectStage s;
    // Both counters are static, so they are set here rather than left to whatever ran before;
    // being equal, they put a beat on the first frame.
    Main::ct = 7;
    FollowerDance::stCt = 7;
    std::vector<std::shared_ptr<FollowerDance>> dancers;
    for (int i = 0; i < 8; ++i) dancers.push_back(s.show(std::make_shared<FollowerDance>(i * 32, 0, i)));
    // Taken before any frame runs, since frame 1 already turns every dancer.
    std::vector<bool> start;
    for (auto& d : dancers) start.push_back(d->left->visible);
    EXPECT_NE(std::count(start.begin(), start.end(), true), 0) << "each starts on a random side";
    EXPECT_NE(std::count(start.begin(), start.end(), false), 0);
    // The frame counter stands on stCt in the first frame, so every dancer turns in
    // frames 1, 21, 41, ...
    for (int n = 1; n <= 3 * FollowerDance::BEAT; ++n) {
        s.frames();
        // With a beat of 20, frames 1 to 20 show the side opposite to the start, 21 to 40 the
        // starting side again, and 41 to 60 the opposite one.
        bool turned = ((n - 1) / FollowerDance::BEAT) % 2 == 0;
        for (size_t i = 0; i < dancers.size(); ++i) {
            EXPECT_NE(dancers[i]->left->visible, dancers[i]->right->visible);
            EXPECT_EQ(dancers[i]->left->visible, start[i] != turned) << "frame " << n;
        }
    }
}

TEST(DiscoLights, PulseWithinItsDepthAndTurnADegreeAFrame) {
    EffectStage s;
    struct Case {
        double p, low, high;
    };
    // The lower bound is 1 - 2p: a depth of 0.15 may dim to 0.7, and 0.5 to fully transparent.
    for (auto c : {Case{0, 1, 1}, Case{0.15, 0.7, 1}, Case{0.5, 0, 1}}) {
        auto lights = s.show(std::make_shared<DiscoLights>(c.p));
        // Both start values lie outside the expected alpha range, so the first frame replaces
        // them.
        double lowest = 2, highest = -1;
        for (int i = 0; i < 200; ++i) {
            s.frames();
            lowest = std::min(lowest, lights->alpha);
            highest = std::max(highest, lights->alpha);
        }
        EXPECT_GE(lowest, c.low - 1e-9) << c.p;
        EXPECT_LE(highest, c.high + 1e-9) << c.p;
        if (c.p == 0) {
            EXPECT_EQ(lowest, 1);
        }
        EXPECT_EQ(lights->rotation, 200);
        // Over 200 frames, steps averaging a half would bring the phase to about 100, so these
        // bounds leave wide room for chance.
        EXPECT_GT(lights->ct, 50) << "the phase grows by a random step under one";
        EXPECT_LT(lights->ct, 150);
        s.screen->removeChild(lights.get());
    }
}

TEST(DiscoLights, TheDoubledPictureFillsA512SquareFromMinus255) {
    EffectStage s;
    DiscoLights lights(0.15);
    auto b = lights.getBounds(&lights);
    EXPECT_EQ(b.x, -255);
    EXPECT_EQ(b.y, -255);
    EXPECT_EQ(b.width, 512);
    EXPECT_EQ(b.height, 512);
    EXPECT_EQ(DiscoLights::getImage(), Main::getImage(DiscoLights::PICTURE)) << "one picture for the run";
}
