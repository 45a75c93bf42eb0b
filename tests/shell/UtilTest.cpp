/*
 * Checks the controller's static helpers against tables of worked results: number and text
 * formatting, paging of grouped lines, weighted drawing, hit testing and the fit of the logical
 * screen into a window. No controller or stage is started, as the helpers are called directly. The
 * one shared state is the random generator, which is seeded before the draws that use it.
 */
#include <gtest/gtest.h>

#include "kit/Random.h"
#include "shell/Main.h"

TEST(Util, NumberFormats) {
    struct Case { double x; const char* s; };
    // The result is the value in tenths, rounded, with no decimal point: 12.345 gives 123. A half
    // goes upwards, so -0.25, which is -2.5 tenths, gives -2, while -0.26 gives -3.
    for (auto c : std::vector<Case>{{2.5, "25"}, {0.06, "1"}, {0.04, "0"}, {-0.25, "-2"}, {-0.26, "-3"}, {12.345, "123"}})
        EXPECT_EQ(Main::oneDecimal(c.x), c.s) << c.x;
    struct ICase { int64_t n; const char* commas; const char* compact; };
    // The unit is chosen before rounding, so 999999 becomes "1000K" and not "1M". The form with
    // commas keeps all digits below a million and counts in thousands from there on; the compact
    // form has no unit above M.
    for (auto c : std::vector<ICase>{{999, "999", "999"},
                                     {1000, "1,000", "1K"},
                                     {1499, "1,499", "1K"},
                                     {1500, "1,500", "2K"},
                                     {999999, "999,999", "1000K"},
                                     {1234567, "1,235K", "1M"},
                                     {1500000, "1,500K", "2M"},
                                     {1000000000, "1,000,000K", "1000M"}}) {
        EXPECT_EQ(Main::addCommas(c.n), c.commas) << c.n;
        EXPECT_EQ(Main::noCommas(c.n), c.compact) << c.n;
    }
}

TEST(Util, CompareStrIgnoresAsciiCase) {
    EXPECT_EQ(Main::compareStr("apple", "Banana"), -1);
    EXPECT_EQ(Main::compareStr("ABC", "abc"), 0);
    // By plain character codes "Z" comes before "a", so this would be -1 if case counted.
    EXPECT_EQ(Main::compareStr("Zed", "abc"), 1);
    EXPECT_EQ(Main::compareStr("ab", "abc"), -1);
}

TEST(Util, NumLinesKeepsGroupsTogether) {
    // A line that begins with a space belongs to the heading above it. When the list overruns the
    // page of 8, the cut falls before the last heading among the first eight lines: before "C"
    // here, giving 5, and before "H" in the next list, giving 7.
    std::vector<std::string> grouped{"A", " a", "B", " b", " c", "C", " d", " e", "D"};
    EXPECT_EQ(Main::numLines(grouped, 0, 8), 5);
    std::vector<std::string> tail{"A", "B", "C", "D", "E", "F", "G", "H", " x"};
    EXPECT_EQ(Main::numLines(tail, 0, 8), 7);
    std::vector<std::string> seven{"A", "B", "C", "D", "E", "F", "G"};
    EXPECT_EQ(Main::numLines(seven, 0, 8), 7);
    // One group longer than a page still advances (by a whole page).
    std::vector<std::string> longGroup{"A", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "B"};
    EXPECT_EQ(Main::numLines(longGroup, 0, 8), 8);
    EXPECT_EQ(Main::createString(grouped, 0, 2), "A\n a");
    EXPECT_EQ(Main::createString(grouped, 3, 0), "");
}

TEST(Util, DrawCdfPicksByWeightAndShuffleKeepsEntries) {
    // Running totals, not weights: the entries weigh 1, 0 and 2. A draw of 0.4 stands for 1.2 of
    // the total 3, which lies past the first two entries and so picks index 2.
    std::vector<double> cdf{1, 1, 3};
    EXPECT_EQ(Main::drawCDF(cdf, 0), 0);
    EXPECT_EQ(Main::drawCDF(cdf, 0.4), 2);
    EXPECT_EQ(Main::drawCDF({}, 0.5), 0);
    kit::Random::seed(7);
    for (int i = 0; i < 200; ++i) EXPECT_NE(Main::drawCDF(cdf), 1) << "a zero weight is never chosen";
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    Main::shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Util, ContainsPointTestsTheIconSquareInLocalCoordinates) {
    // An icon at (10, 5) in a container at (100, 50) drawn twice as large.
    kit::Sprite parent;
    parent.x = 100;
    parent.y = 50;
    parent.scaleX = parent.scaleY = 2;
    auto icon = std::make_shared<kit::Sprite>();
    icon->x = 10;
    icon->y = 5;
    parent.addChild(icon);
    struct Case { double x, y; bool inside; };
    for (auto c : std::vector<Case>{{0, 0, true}, {16, 16, true}, {32, 32, true}, {32.5, 0, false},
                                    {0, 32.5, false}, {-0.5, 16, false}, {16, -1, false}, {-3, -3, false}}) {
        // Applies the container's scale and offset by hand: local (32.5, 0) lands on stage (185,
        // 60). The table shows that the square includes both of its edges, 0 and 32.
        double stageX = 100 + 2 * (10 + c.x), stageY = 50 + 2 * (5 + c.y);
        EXPECT_EQ(Main::containsPoint(*icon, stageX, stageY), c.inside) << "local " << c.x << "," << c.y;
    }
}

TEST(Layout, FitsTheLogicalScreenIntoTheWindow) {
    using R = kit::Rectangle;
    struct Case { double w, h, scale, x, y; std::vector<R> bars; };
    // The scale is the smaller of width / 320 and height / 224, rounded down to a step: 1024 / 320
    // = 3.2 becomes 3.1875, or 51/16. The screen is then centred: 1020 of 1024 pixels leave 2 on
    // each side. The position is shifted by half a pixel except at scales 2 and 4, hence x = 1.5,
    // but the bars keep the unshifted 2. Side bars come before those above and below.
    std::vector<Case> cases{
        {640, 448, 2, 0, 0, {}},
        {800, 600, 2.5, -0.5, 19.5, {{0, 0, 800, 20}, {0, 580, 800, 20}}},
        {1000, 448, 2, 180, 0, {{0, 0, 180, 448}, {820, 0, 180, 448}}},
        {1024, 768, 3.1875, 1.5, 26.5, {{0, 0, 2, 768}, {1022, 0, 2, 768}, {0, 0, 1024, 27}, {0, 741, 1024, 27}}},
        {1440, 900, 4, 80, 2, {{0, 0, 80, 900}, {1360, 0, 80, 900}, {0, 0, 1440, 2}, {0, 898, 1440, 2}}},
        {320, 224, 1, -0.5, -0.5, {}},
        {300, 200, 0.875, 9.5, 1.5, {{0, 0, 10, 200}, {290, 0, 10, 200}, {0, 0, 300, 2}, {0, 198, 300, 2}}},
    };
    for (const auto& c : cases) {
        auto l = Main::layoutFor(c.w, c.h);
        EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(l.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.y, c.y) << c.w << "x" << c.h;
        // Has to stop the case on a mismatch, since the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(l.bars.size(), c.bars.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < c.bars.size(); ++i) {
            EXPECT_EQ(l.bars[i].x, c.bars[i].x);
            EXPECT_EQ(l.bars[i].y, c.bars[i].y);
            EXPECT_EQ(l.bars[i].width, c.bars[i].width);
            EXPECT_EQ(l.bars[i].height, c.bars[i].height);
        }
    }
}
