/*
 * Plays a short tone with no audio output and checks when its channels report completion, how
 * stopping and volume behave, and what an unreadable sound does. The fixture replaces the mixer's
 * clock with a number of its own, so time passes only when a test calls at(), which then runs the
 * main-thread queue where completions are delivered. Tests therefore start a sound, attach a
 * counter, move the clock and compare counts.
 */
#include "kit/Sound.h"

#include <gtest/gtest.h>

#include "FixturesFolder.h"
#include "kit/MainThread.h"
#include "kit/SoundChannel.h"
#include "kit/SoundMixer.h"

using kit::Sound;
using kit::SoundChannel;
using kit::SoundMixer;

namespace {

std::string fixture(const std::string& name) {
    return (test_fixtures::fixturesFolder() / "kit" / name).string();
}

// Silent playback on a clock the test moves by hand.
class SilentSound : public ::testing::Test {
protected:
    void SetUp() override {
        SoundMixer::setSilent(true);
        // The clock reads this fixture's own field through the captured pointer, so TearDown must
        // replace it before the fixture is destroyed.
        SoundMixer::setClock([this] { return now; });
        tone = Sound::fromFile(fixture("tone-500ms.ogg"));
    }
    void TearDown() override {
        SoundMixer::setSilent(false);
        SoundMixer::setClock({});
        kit::MainThread::clear();
    }
    // Moves the clock to `ms` after the start and runs the main-thread queue.
    void at(double ms) {
        // The clock counts in seconds while tests speak in milliseconds: at(500) sets it to
        // 1000.5.
        now = 1000 + ms / 1000;
        kit::MainThread::runPending();
    }
    // Counts the channel's completion events.
    static std::shared_ptr<int> counter(SoundChannel& ch) {
        // The listener holds its own share of the count, so neither the channel nor the test can
        // outlive the integer.
        auto n = std::make_shared<int>(0);
        ch.addEventListener(kit::Event::SOUND_COMPLETE, [n](kit::Event&) { ++*n; });
        return n;
    }

    double now = 1000;
    std::shared_ptr<Sound> tone;
};

} // namespace

TEST_F(SilentSound, TheLengthComesFromTheOggFile) {
    EXPECT_TRUE(tone->valid());
    EXPECT_DOUBLE_EQ(tone->length(), 500);
    auto missing = Sound::fromFile(fixture("no-such.ogg"));
    EXPECT_FALSE(missing->valid());
    EXPECT_EQ(missing->length(), 0);
    auto junk = Sound::fromBytes({'O', 'g', 'g', 'S', 0, 1, 2});
    EXPECT_FALSE(junk->valid());
}

TEST_F(SilentSound, CompletesOnceAfterItsLengthTimesItsPlays) {
    struct Case {
        double start;
        int loops;
        double endsAt;  // ms
    } cases[] = {{0, 0, 500}, {0, 2, 1500}, {200, 0, 300}, {200, 1, 800}, {900, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " loops " << c.loops);
        at(0);
        auto ch = tone->play(c.start, c.loops, 1);
        auto done = counter(*ch);
        // A sound that ends at 0 has no earlier moment at which to find it still playing.
        if (c.endsAt > 0) {
            at(c.endsAt - 1);
            EXPECT_EQ(*done, 0);
            EXPECT_TRUE(ch->playing());
        }
        at(c.endsAt);
        EXPECT_EQ(*done, 1);
        EXPECT_FALSE(ch->playing());
        at(c.endsAt + 5000);
        EXPECT_EQ(*done, 1);
    }
}

TEST_F(SilentSound, AnUnreadableSoundStillCompletes) {
    at(0);
    auto ch = Sound::fromFile(fixture("no-such.ogg"))->play();
    auto done = counter(*ch);
    // The clock stays put; running the queue alone delivers the completion, which is why a
    // listener added after play() still hears it.
    at(0);
    EXPECT_EQ(*done, 1);
}

TEST_F(SilentSound, EndlessLoopsAndStoppedChannelsNeverComplete) {
    at(0);
    auto endless = tone->play(0, Sound::ENDLESS_LOOPS, 1);
    auto stopped = tone->play(0, 0, 1);
    auto a = counter(*endless), b = counter(*stopped);
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    at(1e9);
    EXPECT_EQ(*a, 0);
    EXPECT_EQ(*b, 0);
    EXPECT_TRUE(endless->playing());
    endless->setVolume(0.25);
    EXPECT_EQ(endless->volume(), 0.25);
    // Volume is capped at 1, so 7 reads back as 1.
    endless->setVolume(7);
    EXPECT_EQ(endless->volume(), 1);
    endless->stop();
    EXPECT_EQ(SoundMixer::playingChannels(), 0u);
}

TEST_F(SilentSound, ManyChannelsAtOnceAndChainingFromACompletion) {
    at(0);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    int completions = 0;
    for (int i = 0; i < 40; ++i) {
        channels.push_back(tone->play(0, 0, 0.5));
        channels.back()->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { ++completions; });
    }
    // A story waiting on one sound starts the next from the completion.
    std::shared_ptr<SoundChannel> next;
    // The callback starts a new sound while the mixer is delivering completions, so starting a
    // channel there must not disturb the delivery of the other 39.
    channels[0]->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { next = tone->play(); });
    channels.clear();  // playing channels live on without the caller
    at(500);
    EXPECT_EQ(completions, 40);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->playing());
    auto done = counter(*next);
    // The chained sound began at 500, so its 500 ms run out at 1000.
    at(1000);
    EXPECT_EQ(*done, 1);
}
