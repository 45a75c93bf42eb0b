/*
 * Checks how a line of text is laid out, tinted and hit-tested, and how the font is chosen and
 * measured. The fixture gives each test a low-resolution stage, where one character advances 10
 * pixels, and reads positions from the flat glyph list. Font size and tilesheet are static, so the
 * tests that switch or load fonts build a stage of their own.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "kit/SettingsStore.h"
#include "ui/Text.h"
#include "kit/BitmapData.h"
#include "kit/Tilesheet.h"

using ui::Text;
using shell_test::TempFolder;
using ui_test::UiStage;

namespace {

struct TextTest : ::testing::Test {
    UiStage ui;
    // x positions of the laid-out glyphs.
    static std::vector<double> xs(const Text& t) {
        std::vector<double> out;
        // A glyph takes three numbers with its x first, so a step of 3 picks the x values.
        for (size_t i = 0; i < t.glyphs().size(); i += 3) out.push_back(t.glyphs()[i]);
        return out;
    }
};

} // namespace

TEST_F(TextTest, LowResolutionFontAdvancesTenAndScalesOne) {
    EXPECT_EQ(Text::FONT_HT, 10);
    Text t(0xFFFFFF, 10, 100, 0, "A B");
    EXPECT_EQ(t.scaleX, 1);
    EXPECT_EQ(t.length(), 3);
    // The space advances the line but draws nothing: B is the third character, so it starts at 2 *
    // 10 + 0.5. For the same reason length() is 3 while charAt(1), which counts drawn glyphs, is
    // already B.
    EXPECT_EQ(xs(t), (std::vector<double>{0.5, 20.5}));
    EXPECT_EQ(t.charAt(1), 'B');
    EXPECT_EQ(t.charAt(2), 33) << "past the last glyph";
}

TEST_F(TextTest, AlignmentPlacesTheLine) {
    struct Case {
        int align, width;
        std::string text;
        double firstX;
    };
    // Centring halves the free width and drops the fraction: (101 - 30) >> 1 is 35, as for width
    // 100. Text wider than its box gets a negative start: 20 - 50 is -30 right-aligned and -15
    // centred, each plus 0.5.
    for (const Case& c : {Case{0, 100, "abc", 0.5}, Case{1, 100, "abc", 35.5}, Case{1, 101, "abc", 35.5},
                          Case{2, 100, "abc", 70.5}, Case{1, 20, "abcde", -14.5}, Case{2, 20, "abcde", -29.5}}) {
        Text t(0xFFFFFF, 10, c.width, c.align, c.text);
        EXPECT_EQ(t.glyphs().front(), c.firstX) << "align " << c.align << " width " << c.width << " " << c.text;
    }
}

TEST_F(TextTest, CentredOverWideLineRoundsTowardsMinusInfinity) {
    Text t(0xFFFFFF, 10, 25, 1, "abc");  // (25 - 30) >> 1 == -3
    EXPECT_EQ(t.glyphs().front(), -2.5);
}

TEST_F(TextTest, AppendContinuesFromTheLeftEdgeButFirstAppendAligns) {
    Text fresh(0xFFFFFF, 10, 100, 1);
    EXPECT_FALSE(fresh.laidOut());
    fresh.appendChar('x');
    EXPECT_EQ(fresh.glyphs().front(), 45.5) << "nothing laid out yet: centred";
    Text t(0xFFFFFF, 10, 100, 1, "ab");
    t.append(" c");
    EXPECT_EQ(t.length(), 4);
    // The appended c is the fourth character, so it lands at 3 * 10 + 0.5, left of the b at 50.5.
    EXPECT_EQ(xs(t), (std::vector<double>{40.5, 50.5, 30.5})) << "appended glyphs ignore the alignment";
}

TEST_F(TextTest, EmptyTextLaysOutNothing) {
    Text t(0xFFFFFF, 10, 100, 1, "");
    EXPECT_TRUE(t.laidOut());
    EXPECT_TRUE(t.glyphs().empty());
    EXPECT_EQ(t.length(), 0);
}

TEST_F(TextTest, ColourIsAMultiplicativeTint) {
    Text t(0xFF8000, 10, 100);
    EXPECT_DOUBLE_EQ(t.colorTransform.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(t.colorTransform.greenMultiplier, 128 / 255.0);
    EXPECT_DOUBLE_EQ(t.colorTransform.blueMultiplier, 0);
}

TEST_F(TextTest, ContainsPointCoversABandAroundTheGlyphRow) {
    auto t = ui.show(std::make_shared<Text>(0xFFFFFF, 10, 100, 0, "abc"));
    t->x = 10;
    t->y = 50;
    // Takes a point relative to the text, adds the text's position and doubles it, because the
    // stage shows logical pixels at twice their size.
    auto at = [&](double lx, double ly) { return Text::containsPoint(*t, (10 + lx) * 2, (50 + ly) * 2, 32); };
    EXPECT_TRUE(at(0, -11));
    EXPECT_FALSE(at(0, -11.5));
    EXPECT_TRUE(at(30, 21));
    EXPECT_FALSE(at(30.5, 5));
    EXPECT_FALSE(at(-0.5, 5));
}

TEST(FontChoice, FollowsTheStoredSettingThenTheStageWidth) {
    TempFolder folder;
    kit::SettingsStore store((folder.path() / "s").string());
    EXPECT_FALSE(Text::chooseHighRes(&store, 639));
    EXPECT_TRUE(Text::chooseHighRes(&store, 640));
    store.set("font_res", false);
    EXPECT_FALSE(Text::chooseHighRes(&store, 1280)) << "stored false wins on a wide stage";
    store.set("font_res", true);
    EXPECT_TRUE(Text::chooseHighRes(&store, 320));
    EXPECT_FALSE(Text::chooseHighRes(nullptr, 320));
}

TEST(FontChoice, HighResolutionFontIsSmoothedAndKeepsTheScreenSize) {
    UiStage hi(true);
    ASSERT_TRUE(Text::isHighRes());
    EXPECT_NE(Text::FONT_HT, 10);
    Text t(0xFFFFFF, 10, 100, 0, "ab");
    EXPECT_DOUBLE_EQ(t.scaleX * Text::FONT_HT, 10) << "one character is 10 screen pixels";
    // Element 3 is the second glyph's x, in unscaled font pixels.
    EXPECT_DOUBLE_EQ(t.glyphs()[3] * t.scaleX, (Text::FONT_HT + 0.5) * t.scaleX);
    Text::setLoResFont();
    EXPECT_EQ(Text::FONT_HT, 10);
    Text::setHiResFont();
    EXPECT_EQ(Text::FONT_HT, Text::FONT_HI) << "switching back reuses the loaded sheet";
}

TEST(FontMetrics, CellHeightTenAdvancesTenOtherHeightsFourLess) {
    UiStage stage;
    Text::loadTilesheet(std::make_shared<kit::BitmapData>(240, 24));
    // 24 - 4 gives the advance, while the tile count uses the full cell: 240 / 24 is 10.
    EXPECT_EQ(Text::FONT_HT, 20);
    EXPECT_EQ(Text::tilesheet->tileCount(), 10);
    Text::loadTilesheet(std::make_shared<kit::BitmapData>(105, 10));
    EXPECT_EQ(Text::FONT_HT, 10);
    EXPECT_EQ(Text::tilesheet->tileCount(), 10) << "a partial cell is ignored";
}
