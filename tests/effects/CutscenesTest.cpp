// Scene effects: the fade with its hold, the framed backdrop beside a dialogue box, and
// the turning darkness with its sound.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectStage.h"
#include "cutscenes/Darkness.h"
#include "cutscenes/DialogBackground.h"
#include "cutscenes/FadeInOut.h"
#include "kit/SoundChannel.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "ui/Window.h"

using effects_test::EffectStage;
using effects_test::listensToFrames;

// Follows a chained fade over all its 144 frames: 48 fading in, 48 holding and 48 fading out.
// Along the way the fade also acts on the rest of the game, hiding the bottom window at 48,
// switching the music at 96 and starting to close the windows at 120. The later tests take single
// fades, the backdrop that leaves with its dialogue box, and the turning darkness, each stepped on
// a stage that resets the game's statics when it goes.
TEST(FadeInOut, ChainedFadeHidesTheBoxSwitchesMusicClosesWindowsAndEnds) {
    EffectStage s;
    auto cover = s.show(std::make_shared<kit::Sprite>());
    auto box = s.show(std::make_shared<ui::Window>(100, 40, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    // Only a weak pointer is kept, so the test does not keep the fade alive and can see it go at
    // frame 48.
    std::weak_ptr<cutscenes::FadeInOut> fadeIn = cutscenes::FadeInOut::start(cover, true);
    for (int frame = 1; frame <= 144; ++frame) {
        s.frames();
        SCOPED_TRACE(frame);
        // Frame 24 expects 24/48 = 0.5, frames 48 to 96 expect 1, and frame 120 expects 24/48 =
        // 0.5 again.
        double expected = frame <= 48 ? frame / 48.0 : frame <= 96 ? 1 : (144 - frame) / 48.0;
        // The alpha may go above 1 during the hold, so it is capped before comparing.
        EXPECT_NEAR(std::min(cover->alpha, 1.0), expected, 1e-12);
        EXPECT_EQ(box->visible, frame < 48) << "the bottom window is hidden when the fade-in is complete";
        EXPECT_EQ(Main::cur_bgm, frame < 96 ? "" : cutscenes::FadeInOut::MUSIC);
        EXPECT_EQ(box->isClosing(), frame >= 120) << "every window closes half-way through the fade";
        EXPECT_EQ(cover->visible, frame < 144);
        if (frame == 48) {
            EXPECT_TRUE(fadeIn.expired()) << "the fade-in hands over and goes";
        }
    }
    EXPECT_FALSE(cover->hasEventListener(kit::Event::ENTER_FRAME));
    s.frames(3);
    EXPECT_EQ(cover->alpha, 0);
}

TEST(FadeInOut, SingleFadesTouchOnlyWhatTheyShould) {
    EffectStage s;
    {
        // A fade-in alone ends opaque and visible; nothing else changes.
        auto sprite = s.show(std::make_shared<kit::Sprite>());
        auto box = effects_test::openWindow();
        // The last argument turns off the chain, so no hold or fade-out follows.
        cutscenes::FadeInOut::start(sprite, true, false);
        s.frames(48);
        EXPECT_EQ(sprite->alpha, 1);
        EXPECT_TRUE(sprite->visible);
        EXPECT_FALSE(sprite->hasEventListener(kit::Event::ENTER_FRAME));
        EXPECT_TRUE(box->visible);
        EXPECT_EQ(Main::cur_bgm, "");
    }
    {
        // A fade-out made directly holds for 47 frames, then runs the rest of the schedule;
        // with no window open, closing them all does nothing.
        auto sprite = s.show(std::make_shared<kit::Sprite>());
        // Without a fade-in before it, the fade-out makes the sprite opaque at once. The music
        // changes on its 48th frame and the sprite is hidden on its 96th.
        cutscenes::FadeInOut::start(sprite, false);
        EXPECT_EQ(sprite->alpha, 1);
        s.frames(47);
        EXPECT_GE(sprite->alpha, 1);
        EXPECT_EQ(Main::cur_bgm, "");
        s.frames();
        EXPECT_EQ(Main::cur_bgm, cutscenes::FadeInOut::MUSIC);
        s.frames(48);
        EXPECT_FALSE(sprite->visible);
        EXPECT_EQ(sprite->alpha, 0);
        EXPECT_FALSE(sprite->hasEventListener(kit::Event::ENTER_FRAME));
    }
}

TEST(FadeInOut, TargetGoingFirstLeavesNothingBehind) {
    EffectStage s;
    auto sprite = s.show(std::make_shared<kit::Sprite>());
    std::weak_ptr<cutscenes::FadeInOut> fade = cutscenes::FadeInOut::start(sprite, true);
    s.frames(10);
    // The stage and the test hold the sprite, and both must let go before it is destroyed. The
    // fade goes with it, and the two frames after that show that no listener is left to run.
    s.screen->removeChild(sprite.get());
    sprite.reset();
    EXPECT_TRUE(fade.expired());
    s.frames(2);
}

TEST(DialogBackground, SlidesInAndFadesWhenItsBoxCloses) {
    EffectStage s;
    auto box = s.show(std::make_shared<ui::Window>(100, 40, ui::WindowOptions{.align = ui::WindowAlign::Bottom}));
    auto backdrop = std::make_shared<cutscenes::DialogBackground>(3, box);
    std::weak_ptr<cutscenes::DialogBackground> watch = backdrop;
    EXPECT_EQ(backdrop->x, 320);
    EXPECT_EQ(backdrop->y, 6);
    // Placed at the bottom, so that the box is drawn over it.
    s.screen->addChildAt(backdrop, 0);
    s.frames(4);
    // Four frames at 15 pixels each: 320 - 60 = 260.
    EXPECT_EQ(backdrop->x, 260);
    box->beginClose();
    // The slide goes on while the box closes. From 155 a full step would reach 140, so it stops at
    // its resting place, 145, while the alpha loses a tenth a frame.
    const double xs[] = {245, 230, 215, 200, 185, 170, 155, 145, 145, 145};
    for (int i = 0; i < 10; ++i) {
        // Checked before each step, so the backdrop must stay on the stage until the tenth frame
        // removes it.
        EXPECT_EQ(backdrop->parent(), s.screen.get());
        s.frames();
        EXPECT_EQ(backdrop->x, xs[i]);
        EXPECT_NEAR(backdrop->alpha, (9 - i) / 10.0, 1e-12);
    }
    EXPECT_EQ(backdrop->parent(), nullptr) << "gone once faded";
    EXPECT_FALSE(listensToFrames(*backdrop));
    backdrop.reset();
    EXPECT_TRUE(watch.expired());
    s.frames(2);
}

TEST(DialogBackground, RestsBesideAnOpenBoxAndOnlyTheLitBackgroundHasLights) {
    EffectStage s;
    auto box = effects_test::openWindow();
    for (int picture : {0, -9, -1}) {
        SCOPED_TRACE(picture);
        auto backdrop = s.show(std::make_shared<cutscenes::DialogBackground>(picture, box));
        // Only picture -1 has children: the first is the lights and the second the mask that
        // limits them.
        EXPECT_EQ(backdrop->numChildren(), picture == -1 ? 2 : 0);
        if (picture == -1) {
            EXPECT_EQ(backdrop->getChildAt(0)->mask().get(), backdrop->getChildAt(1));
        }
        // The slide covers 175 pixels at 15 a frame and needs 12 frames, so 40 leave it long at
        // rest. The box stays open, so the alpha stays 1.
        s.frames(40);
        EXPECT_EQ(backdrop->x, 145);
        EXPECT_EQ(backdrop->y, 6);
        EXPECT_EQ(backdrop->alpha, 1);
        s.screen->removeChild(backdrop.get());
    }
}

TEST(Darkness, FadesInWithItsSoundThenFlickersAndTurns) {
    EffectStage s;
    Main::SFX_VOL = 0.6;
    auto sound = std::make_shared<kit::SoundChannel>();
    auto dark = std::make_shared<cutscenes::Darkness>(0.15, 0x300060,
                                                      cutscenes::Darkness::Options{.start = -96, .sfx = sound});
    EXPECT_EQ(dark->alpha, 0);
    EXPECT_EQ(sound->volume(), 0) << "silent until it fades in";
    EXPECT_EQ(dark->x, 66);
    EXPECT_EQ(dark->y, -10);
    const auto& tint = dark->getChildAt(0)->colorTransform;
    // The colour 0x300060 splits into 48, 0 and 96, each divided by 255.
    EXPECT_NEAR(tint.redMultiplier, 48 / 255.0, 1e-12);
    EXPECT_EQ(tint.greenMultiplier, 0);
    EXPECT_NEAR(tint.blueMultiplier, 96 / 255.0, 1e-12);

    s.show(dark);
    s.frames();
    EXPECT_NEAR(dark->alpha, 1 / 96.0, 1e-12);
    // With a start of -96 the fade-in lasts 96 frames. This is the 48th, so the alpha is 0.5 and
    // the volume half of 0.6.
    s.frames(47);
    EXPECT_NEAR(dark->alpha, 0.5, 1e-12);
    EXPECT_NEAR(sound->volume(), 0.3, 1e-12);
    s.frames(48);
    EXPECT_NEAR(dark->alpha, 1, 1e-12);
    EXPECT_NEAR(sound->volume(), 0.6, 1e-12);
    // Lowered after the fade-in on purpose: the sound must stay at 0.6, which shows that the
    // setting is no longer read.
    Main::SFX_VOL = 0.2;
    // With the 96 frames of the fade-in these make 360, one whole turn. The flicker must keep the
    // alpha between 0.7 and 1 on each of them.
    for (int i = 0; i < 264; ++i) {
        s.frames();
        EXPECT_GE(dark->alpha, 0.7 - 1e-12);
        EXPECT_LE(dark->alpha, 1 + 1e-12);
    }
    EXPECT_NEAR(sound->volume(), 0.6, 1e-12) << "the volume follows the fade-in only";
    EXPECT_NEAR(std::fmod(dark->rotation, 360), 0, 1e-9) << "a whole turn in 360 frames";

    s.screen->removeChild(dark.get());
    EXPECT_FALSE(listensToFrames(*dark));
    // Off the stage the counter must stand still.
    double ct = dark->ct;
    s.frames(5);
    EXPECT_EQ(dark->ct, ct);
    // The volume is a static, so it is put back for the tests that follow.
    Main::SFX_VOL = 1;
}

TEST(Darkness, WithoutFadeInFlickersAtOnceAndKeepsItsSoundSilent) {
    EffectStage s;
    auto sound = std::make_shared<kit::SoundChannel>();
    auto dark = s.show(std::make_shared<cutscenes::Darkness>(0.15, 0x003060,
                                                             cutscenes::Darkness::Options{.sfx = sound}));
    // With no start given there is no fade-in, so the first frame is already in the flicker range.
    // The sound's volume is raised only by a fade-in and so stays at 0.
    s.frames();
    EXPECT_GE(dark->alpha, 0.7);
    EXPECT_GT(dark->ct, 0);
    s.frames(30);
    EXPECT_EQ(sound->volume(), 0);
    sound.reset();
    s.frames(2);  // a sound stopped and gone is no longer touched
}
