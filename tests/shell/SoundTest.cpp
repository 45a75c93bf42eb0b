/*
 * Checks how the controller turns the volume settings and each sound's factor into channel
 * volumes, and how music changes, stops and ends. The base fixture starts a controller on a
 * headless stage and fills its static volume table and music cache; the tests call the static play
 * and stop functions and step frames, since fades advance by the frame. The derived fixture adds a
 * real sound and a clock moved by hand, so that a piece ends at a chosen moment.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FixturesFolder.h"
#include "ShellStage.h"
#include "kit/MainThread.h"
#include "kit/Sound.h"
#include "kit/SoundChannel.h"
#include "kit/SoundMixer.h"
#include "shell/Main.h"

using shell_test::ShellStage;

namespace {

// Music and effects with known factors, played silently.
struct SoundTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override {
        Main::BGM_VOL = 1;
        Main::SFX_VOL = 1;
        Main::sound_volume.clear();
        // "half" gets the factor 0.5 and "loud" 0.8. The volume without a value and the element
        // that is not a volume both have to leave their sounds at 1.0.
        Main::readSoundVolume(R"(<sounds><volume name="half" value="50"/><volume name="loud" value="80"/>
            <volume name="novalue"/><other name="click" value="10"/></sounds>)");
        for (const char* id : {"half", "loud", "plain", "drop", "click", "Title"})
            Main::music_cache[id] = kit::Sound::fromBytes({}, true);
    }
};

std::string fixture(const std::string& name) {
    return (test_fixtures::fixturesFolder() / "kit" / name).string();
}

// Music that really ends: a half-second piece, silent, on a clock the test moves.
struct EndingMusicTest : SoundTest {
    double now = 1000;
    void SetUp() override {
        SoundTest::SetUp();
        kit::SoundMixer::setSilent(true);
        // The clock captures this fixture, so TearDown has to take it away before the fixture is
        // destroyed.
        kit::SoundMixer::setClock([this] { return now; });
        Main::music_cache["tone"] = kit::Sound::fromFile(fixture("tone-500ms.ogg"), true);
        // The end-of-music timings rest on this length, so a different file stops the test here.
        ASSERT_DOUBLE_EQ(Main::music_cache["tone"]->length(), 500);
    }
    void TearDown() override {
        kit::SoundMixer::setSilent(false);
        kit::SoundMixer::setClock({});
        kit::MainThread::clear();
        SoundTest::TearDown();
    }
    // Moves the clock on and runs a frame.
    void after(double seconds) {
        now += seconds;
        shell.headless->step();
    }
};

} // namespace

TEST_F(SoundTest, VolumeTableAndEffects) {
    EXPECT_EQ(Main::getSoundVolume("half"), 0.5);
    EXPECT_EQ(Main::getSoundVolume("novalue"), 1.0);
    EXPECT_EQ(Main::getSoundVolume("click"), 1.0) << "only volume elements count";
    Main::SFX_VOL = 0.6;
    auto channel = Main::playSFX("half");
    ASSERT_NE(channel, nullptr);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.3);
    EXPECT_NE(Main::playSFX("half"), channel) << "every effect gets its own channel";
}

TEST_F(SoundTest, MusicStartsAtOnceAndTheSamePieceIsNotRestarted) {
    Main::playBGM("half");
    auto first = Main::bgmc;
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->volume(), 0.5);
    Main::playBGM("half");
    EXPECT_EQ(Main::bgmc, first);
}

// A music channel's full volume is a factor times the music setting; a missing or
// negative factor stands for the current piece's own, and 0 is a factor like any other.
TEST_F(SoundTest, FullMusicVolumeIsAFactorTimesTheMusicSetting) {
    Main::setBGMVol(0.6);
    Main::playBGM("half");
    struct Case { double factor, full; };
    for (Case c : {Case{-1, 0.3}, Case{-0.25, 0.3}, Case{0, 0}, Case{0.8, 0.48}, Case{1, 0.6}})
        EXPECT_DOUBLE_EQ(Main::maxBGMVol(c.factor), c.full) << "factor " << c.factor;
    EXPECT_DOUBLE_EQ(Main::maxBGMVol(), 0.3);
    ASSERT_NE(Main::bgmc, nullptr);
    EXPECT_DOUBLE_EQ(Main::bgmc->volume(), 0.3) << "the piece starts at its full volume";
}

TEST_F(SoundTest, CrossFadeLowersTheOldPieceThenRaisesTheNew) {
    Main::playBGM("half");
    auto old = Main::bgmc;
    Main::playBGM("loud");
    EXPECT_TRUE(Main::fade_music);
    Main::playBGM("plain");
    EXPECT_EQ(Main::cur_bgm, "loud") << "a request during a fade-out is dropped";
    shell.headless->step();
    EXPECT_NEAR(old->volume(), 0.76, 1e-9);
    shell.headless->step(18);
    EXPECT_NEAR(old->volume(), 0.04, 1e-9);
    shell.headless->step();
    EXPECT_FALSE(Main::fade_music);
    ASSERT_NE(Main::bgmc, old);
    EXPECT_EQ(Main::bgmc->volume(), 0);
    shell.headless->step();
    EXPECT_NEAR(Main::bgmc->volume(), 0.04, 1e-9);
    shell.headless->step(19);
    EXPECT_NEAR(Main::bgmc->volume(), 0.8, 1e-9);
    shell.headless->step(3);
    EXPECT_NEAR(Main::bgmc->volume(), 0.8, 1e-9);
}

// The name is cleared at once, while the channel lives on through the 20 frames of the fade.
TEST_F(SoundTest, StopFadesOutAndLeavesNoMusic) {
    Main::playBGM("plain");
    Main::stopBGM();
    EXPECT_EQ(Main::cur_bgm, "");
    Main::stopBGM();  // dropped during the fade
    shell.headless->step(20);
    EXPECT_EQ(Main::bgmc, nullptr);
    EXPECT_FALSE(Main::fade_music);
}

// No frame is run: 0.4 times the factor 0.5 has to be on the channel as soon as the setter
// returns.
TEST_F(SoundTest, MusicVolumeFollowsTheSettingAtOnce) {
    Main::playBGM("half");
    Main::setBGMVol(0.4);
    EXPECT_NEAR(Main::bgmc->volume(), 0.2, 1e-9);
}

TEST_F(EndingMusicTest, APieceWithAnEndActionStartsAtOnceAndDropsItsChannelAtTheEnd) {
    Main::playBGM("half");
    auto old = Main::bgmc;
    int ended = 0;
    Main::playBGM("tone", 1, [&] { ++ended; });
    ASSERT_NE(Main::bgmc, nullptr);
    EXPECT_NE(Main::bgmc, old) << "no cross-fade: the piece starts at once";
    EXPECT_FALSE(old->playing());
    EXPECT_FALSE(Main::fade_music);
    EXPECT_DOUBLE_EQ(Main::bgmc->volume(), 1);

    after(0.9);  // two plays of half a second each
    EXPECT_EQ(ended, 0);
    EXPECT_NE(Main::bgmc, nullptr);
    after(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Main::bgmc, nullptr);
    EXPECT_EQ(Main::cur_bgm, "tone") << "the name is kept";

    // The kept name makes this a request for the current piece. Had it started, its action would
    // have raised the count to 2 within the two seconds.
    Main::playBGM("tone", 1, [&] { ++ended; });
    EXPECT_EQ(Main::bgmc, nullptr) << "the same name again does nothing";
    after(2);
    EXPECT_EQ(ended, 1);
}
