// The stat chart's labels: drawn in the low-resolution font whatever the text font, and
// standing clear of the chart's frame lines and of its stat polygon, whatever the grades.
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

// A label's letter touching a line of the hexagon (or the polygon) reads as part of it:
// no pixel of a label has a pixel of a line or of the polygon beside it.
TEST(StatChartLabels, StandClearOfTheLines) {
    ShellStage shell;
    shell.toTitle();
    auto isLabel = [](uint32_t p) { return (p >> 24) >= 250 && ((p >> 16) & 0xFF) >= 200 && (p & 0xFF) >= 200; };
    auto isDrawn = [](uint32_t p) { return (p >> 24) != 0; };
    for (double grade : {0.0, 0.5, 1.0}) {
        StatChart chart(StatGrades{grade, grade, grade, grade, grade, grade});
        const auto& picture = *chart.picture();
        int touching = 0;
        for (int y = 0; y < StatChart::HEIGHT; ++y)
            for (int x = 0; x < StatChart::WIDTH; ++x) {
                if (!isLabel(picture.getPixel32(x, y))) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= StatChart::WIDTH || ny >= StatChart::HEIGHT) continue;
                        const uint32_t n = picture.getPixel32(nx, ny);
                        if (isDrawn(n) && !isLabel(n)) ++touching;
                    }
            }
        EXPECT_EQ(touching, 0) << "grades " << grade;
    }
}
