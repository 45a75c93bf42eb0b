#include <gtest/gtest.h>

#include "../shell/ShellStage.h"
#include "kit/BitmapData.h"
#include "kit/Geometry.h"
#include "model/StatChart.h"
#include "ui/Text.h"

using shell_test::ShellStage;

namespace {

std::vector<uint32_t> labelBand(const StatChart& chart) {
    // Above the frame's top corner only the "OFFENSE" label is drawn.
    return chart.picture()->getPixels(kit::Rectangle{0, 0, StatChart::WIDTH, 9});
}

} // namespace

TEST(StatChartLabels, AreDrawnInTheLowResolutionFontWhateverTheTextFont) {
    ShellStage shell;
    shell.toTitle();
    StatGrades grades{1, 1, 1, 1, 1, 1};
    ui::Text::forgetFonts();
    ui::Text::setLoResFont();
    auto lowRes = labelBand(StatChart(grades));
    EXPECT_FALSE(ui::Text::isHighRes());
    int lit = 0;
    for (uint32_t p : lowRes) lit += (p >> 24) != 0;
    EXPECT_GT(lit, 20) << "the label is drawn";

    ui::Text::forgetFonts();
    ui::Text::setHiResFont();
    EXPECT_EQ(labelBand(StatChart(grades)), lowRes) << "the same low-resolution glyphs";
    EXPECT_TRUE(ui::Text::isHighRes()) << "the game's own font comes back";
}
