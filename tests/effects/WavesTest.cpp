// Water strips: which autotile pieces they draw, and the frame they show by the game's counter.
#include <gtest/gtest.h>

#include "EffectStage.h"
#include "effects/Waves.h"
#include "shell/Main.h"

using effects_test::EffectStage;
using effects_test::listensToFrames;

// Checks the water strips in three stages: the pieces pushed for one tile, the size of a built
// strip, and the frame shown over time. Waves builds one sprite for each of its frames up front
// and afterwards switches which one is visible. The switch follows Main::ct while the strip is on
// the stage, so strips there change together.
TEST(Waves, PiecesOfTheLowestRowOfWaterInEachFrame) {
    EffectStage s;
    // Animated autotile k starts after the 24 plain autotiles, three blocks of 24 pieces each.
    const int sea = Main::AUTO_TILE_ST + (24 + 3 * 4) * 24;
    // With k = 4 the sea begins 864 pieces in; with k = 1 the bog begins 648 in.
    const int bog = Main::AUTO_TILE_ST + (24 + 3 * 1) * 24;
    EXPECT_EQ(Waves::firstPiece(Waves::SEA), sea);
    EXPECT_EQ(Waves::firstPiece(Waves::BOG), bog);

    Waves::FrameLists lists;
    Waves::pushTile(Waves::SEA, 2, 1, lists);
    // The list holds triples of x, y and piece. Column 2, row 1 starts at 64.5, 32.5, and its four
    // quarters lie 16 apart; a later frame changes just the piece, by 24.
    const std::vector<double> frame0{64.5, 32.5, sea + 20.0, 80.5, 32.5, sea + 17.0,
                                     64.5, 48.5, sea + 22.0, 80.5, 48.5, sea + 19.0};
    for (int f = 0; f < Waves::FRAMES; ++f) {
        ASSERT_EQ(lists[f].size(), 12u);
        for (size_t i = 0; i < 12; ++i)
            EXPECT_EQ(lists[f][i], frame0[i] + (i % 3 == 2 ? 24 * f : 0)) << "frame " << f << " at " << i;
    }
}

TEST(Waves, StripCoversItsCells) {
    EffectStage s;
    struct Case {
        int columns, water;
        double width;
    };
    // A cell is 32 wide, so 3 columns give 96. With no columns the three frame sprites still
    // exist, but empty.
    for (Case c : {Case{10, Waves::SEA, 320}, Case{3, Waves::BOG, 96}, Case{0, Waves::VOLCANO, 0}}) {
        SCOPED_TRACE(c.columns);
        Waves waves(c.columns, c.water);
        EXPECT_EQ(waves.numChildren(), 3);
        EXPECT_TRUE(waves.anim[0]->visible);
        EXPECT_FALSE(waves.anim[1]->visible);
        EXPECT_FALSE(waves.anim[2]->visible);
        for (const auto& frame : waves.anim) {
            auto b = frame->getBounds(frame.get());
            EXPECT_EQ(b.width, c.width);
            EXPECT_EQ(b.height, c.width > 0 ? 32 : 0);
        }
    }
}

TEST(Waves, ShowsTheFrameTheGameCounterNames) {
    EffectStage s;
    Main::ct = 48 * 5 + 30;
    auto late = s.show(std::make_shared<Waves>(3, Waves::BOG));
    auto empty = s.show(std::make_shared<Waves>(0));
    // From c = 30: frame 0 until 35, frame 1 until 47, then frame 0; frame 2 is skipped the first time.
    for (int c = 30; c < 48 + 40; ++c) {
        s.frames();
        int cyc = c % 48;
        // Changes come at 11, 23, 35 and 47 of the 48 counts. A strip added at 30 keeps its first
        // frame until the change at 35, and count 59 wraps to 11 and shows frame 1.
        int expected = c < 35 ? 0 : cyc >= 11 && cyc < 23 ? 1 : cyc >= 23 && cyc < 35 ? 2 : cyc >= 35 && cyc < 47 ? 1 : 0;
        EXPECT_EQ(late->shownFrame(), expected) << "c " << c;
        EXPECT_EQ(empty->shownFrame(), expected);
        int visible = 0;
        for (const auto& f : late->anim) visible += f->visible;
        EXPECT_EQ(visible, 1);
    }
    s.screen->removeChild(late.get());
    EXPECT_FALSE(listensToFrames(*late));
    int kept = late->shownFrame();
    s.frames(48);
    EXPECT_EQ(late->shownFrame(), kept) << "off the stage the shown frame stays";
}
