// The looping music, decoded as the player hears it, joins its end to its start cleanly: no
// click at the seam, the same level either side of it as at any other bar line, and a length
// of exactly its bars at its tempo, with nothing added or lost by the encoder.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/Files.h"
#include "media/ManifestReader.h"
#include "sound/DecodedTrack.h"
#include "sound/SoundSources.h"
#include "sound/TrackRecipes.h"

using sound_test::DecodedTrack;
using Recipe = sound_test::TrackRecipes::Recipe;

namespace {

// The pieces the game plays once (with a loop count of 0); every other piece loops.
const std::set<std::string> kPlayedOnce{"Victory", "Defeat", "GameOver", "Cutscene12"};

// The seam is judged over 50 ms either side of it.
size_t window(const DecodedTrack& t) { return size_t(t.rate() / 20); }

// RMS of all channels over frames [from, from + n).
double rms(const DecodedTrack& t, size_t from, size_t n) {
    double sum = 0;
    for (const auto& ch : t.channels())
        for (size_t i = from; i < from + n; ++i) sum += double(ch[i]) * ch[i];
    return std::sqrt(sum / double(n * t.channels().size()));
}

// RMS of the change from one sample to the next over frames [from, from + n) of a channel.
double changeRms(const std::vector<float>& ch, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from + 1; i < from + n; ++i) sum += double(ch[i] - ch[i - 1]) * (ch[i] - ch[i - 1]);
    return std::sqrt(sum / double(n - 1));
}

// How the level steps at a bar line: RMS of the 50 ms after it over the 50 ms before it.
// Frame 0 stands for the seam, where the 50 ms before are the end of the piece.
double levelStep(const DecodedTrack& t, size_t line) {
    size_t w = window(t), n = t.frames();
    double after = rms(t, line, w);
    double before = line == 0 ? rms(t, n - w, w) : rms(t, line - w, w);
    return after / std::max(before, 1e-9);
}

class LoopingMusic : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        recipes = sound_test::TrackRecipes::read((sound_test::soundSources() / "tracks.txt").string());
        music.clear();
        for (auto& r : media_test::ManifestReader(kit::Files::readText("manifest")).readAll())
            if (r.type == "MUSIC" && r.id.rfind("sound/", 0) == 0) music.insert(r.id.substr(6, r.id.size() - 10));
        loops.clear();
        for (const std::string& id : music)
            if (recipes[id].loop) loops.emplace(id, DecodedTrack("sound/" + id + ".ogg"));
    }

    void SetUp() override {
        ASSERT_FALSE(music.empty());
        ASSERT_FALSE(loops.empty());
    }

    static std::map<std::string, Recipe> recipes;
    static std::set<std::string> music;
    static std::map<std::string, DecodedTrack> loops;  // the looping pieces, decoded
};

std::map<std::string, Recipe> LoopingMusic::recipes;
std::set<std::string> LoopingMusic::music;
std::map<std::string, DecodedTrack> LoopingMusic::loops;

} // namespace

TEST_F(LoopingMusic, EveryPieceTheGameRepeatsIsWrittenAsALoop) {
    for (const std::string& id : music) {
        if (kPlayedOnce.count(id)) continue;
        EXPECT_TRUE(recipes[id].loop) << id << " is repeated by the game";
    }
}

// Vorbis may pad a stream or skip samples at its start; either would shift the seam off the
// bar line. A step (a sixteenth) is a whole number of samples, within half a sample of the
// recipe's tempo, and the piece is exactly its bars of sixteen steps.
TEST_F(LoopingMusic, EveryLoopLastsExactlyItsBarsAtItsTempo) {
    for (const auto& [id, track] : loops) {
        const Recipe& r = recipes[id];
        ASSERT_GT(r.tempo, 0) << id << ": a looping recipe states its tempo";
        ASSERT_GT(r.bars, 0) << id << ": a looping recipe states its bars";
        ASSERT_GT(track.rate(), 0) << id << " does not decode";
        size_t steps = size_t(r.bars) * 16;
        double nominal = track.rate() * 15.0 / r.tempo;
        EXPECT_EQ(track.frames() % steps, 0u) << id << ": " << track.frames() << " frames are not whole steps";
        EXPECT_NEAR(double(track.frames()) / double(steps), nominal, 0.5) << id << ": " << track.frames() << " frames";
    }
}

// A click is a jump from the last sample to the first far beyond how the waveform moves around
// the seam. Music that simply goes on changes from sample to sample by about the RMS of its
// changes and seldom by more than three or four times it; a held note or a tail cut at the seam
// jumps by many times it (five to twenty when the tails are not folded back onto the start). So
// the jump may be at most four times the RMS change over the 50 ms either side. The floor of
// 0.001 (60 dB below full scale) keeps codec noise in near silence from counting as a click.
TEST_F(LoopingMusic, EveryLoopJoinsWithoutAClick) {
    for (const auto& [id, track] : loops) {
        ASSERT_GT(track.frames(), 2 * window(track)) << id;
        size_t n = track.frames(), w = window(track);
        for (size_t c = 0; c < track.channels().size(); ++c) {
            const std::vector<float>& ch = track.channels()[c];
            double around = std::max(changeRms(ch, n - w, w), changeRms(ch, 0, w));
            double jump = std::fabs(double(ch[0]) - ch[n - 1]);
            EXPECT_LE(jump, 4 * around + 0.001) << id << " channel " << c << ": a jump of " << jump
                                                << " where the waveform moves by " << around;
        }
    }
}

// The level either side of the seam. Over 50 ms it rises at every downbeat (a kick, a new
// chord), so the seam is held to the piece's own bar lines: its step in level is within a
// factor of two (6 dB) of the median step at the other bar lines. And the first and last bars
// as a whole are within a factor of two of each other, so the loop does not fade out or swell
// before it starts again. When both sides are near silence (RMS under 0.01, 40 dB below full
// scale) there is no level step to judge.
TEST_F(LoopingMusic, EveryLoopKeepsItsLevelAcrossTheSeam) {
    for (const auto& [id, track] : loops) {
        const Recipe& r = recipes[id];
        ASSERT_GT(r.bars, 1) << id;
        ASSERT_GT(track.frames(), 2 * window(track)) << id;
        size_t n = track.frames(), w = window(track), bar = n / size_t(r.bars);
        if (std::max(rms(track, 0, w), rms(track, n - w, w)) >= 0.01) {
            std::vector<double> steps;
            for (int b = 1; b < r.bars; ++b) steps.push_back(levelStep(track, size_t(b) * bar));
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() / 2), steps.end());
            double typical = steps[steps.size() / 2], seam = levelStep(track, 0);
            EXPECT_LE(std::fabs(std::log2(seam / typical)), 1.0)
                << id << ": the level steps by " << seam << " at the seam and by " << typical << " at a bar line";
        }
        double first = rms(track, 0, bar), last = rms(track, n - bar, bar);
        EXPECT_LE(std::fabs(std::log2(std::max(first, 1e-9) / std::max(last, 1e-9))), 1.0)
            << id << ": first bar at " << first << ", last bar at " << last;
    }
}
