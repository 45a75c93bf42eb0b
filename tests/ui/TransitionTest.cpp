/*
 * Steps the fade and mosaic transitions frame by frame and checks what they do to a view. The
 * fixture puts the view under a root with a sibling above it, so the tests can tell that a mosaic
 * takes the view's own place and gives it back. A fade is read from the view's colour transform
 * instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiStage.h"
#include "transition/Fade.h"
#include "transition/Mosaic.h"

using transition::Fade;
using transition::Mosaic;
using ui_test::UiStage;

namespace {

struct TransitionTest : ::testing::Test {
    UiStage ui;
    std::shared_ptr<kit::Sprite> inner = std::make_shared<kit::Sprite>();
    std::shared_ptr<kit::Sprite> root = std::make_shared<kit::Sprite>();
    void SetUp() override {
        ui.show(root);
        root->addChild(inner);
        root->addChild(std::make_shared<kit::Sprite>());  // something above the view
    }
    double level() const { return inner->colorTransform.redMultiplier; }
    // Fills the view with `top`, its bottom `edgeRows` logical rows with `bottom`.
    void paint(uint32_t top, uint32_t bottom, int edgeRows) {
        auto& g = inner->graphics();
        g.clear();
        g.beginFill(top);
        g.drawRect(0, 0, 320, 224 - edgeRows);
        g.beginFill(bottom);
        g.drawRect(0, 224 - edgeRows, 320, edgeRows);
        g.endFill();
    }
};

} // namespace

TEST_F(TransitionTest, FadeCallsOnceAtTheBlackMidpointThenBrightens) {
    int calls = 0;
    double atCall = -1;
    auto fade = Fade::start([&] { ++calls, atCall = level(); }, 12, inner);
    std::vector<double> levels;
    for (int i = 0; i < 24; ++i) {
        ui.step();
        levels.push_back(level());
    }
    EXPECT_EQ(calls, 1);
    // Frame 12 calls the function while the level is still what frame 11 left. The comparison is
    // exact, so the expected value is written as a subtraction: 1 / 12.0 differs from it in the
    // last bits.
    EXPECT_EQ(atCall, 1 - 11 / 12.0) << "called before the midpoint's own darkening";
    EXPECT_DOUBLE_EQ(levels[0], 11 / 12.0);
    EXPECT_EQ(levels[11], 0);
    EXPECT_EQ(levels[23], 1);
    EXPECT_TRUE(fade->finished());
    ui.step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionTest, FadeWithoutAFunctionOnlyBrightensFromBlack) {
    auto fade = Fade::start(nullptr, 12, inner);
    // Black before the first frame: with nothing to call there is no darkening half, so 12 frames
    // finish it.
    EXPECT_EQ(level(), 0);
    ui.step();
    EXPECT_DOUBLE_EQ(level(), 1 / 12.0);
    ui.step(11);
    EXPECT_EQ(level(), 1);
    EXPECT_TRUE(fade->finished());
}

TEST_F(TransitionTest, FadeOfSpeedOneCallsOnTheFirstFrameAndEndsOnTheSecond) {
    int calls = 0;
    auto fade = Fade::start([&] { ++calls; }, 1, inner);
    ui.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(level(), 0);
    ui.step();
    EXPECT_EQ(level(), 1);
    EXPECT_TRUE(fade->finished());
}

TEST_F(TransitionTest, MosaicPixelatesResolvesAndPutsTheViewBack) {
    auto mosaic = Mosaic::start(*root, inner);
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(root->getChildAt(0), mosaic.get());
    std::vector<int> widths;
    for (int i = 0; i < 38; ++i) {
        ui.step();
        widths.push_back(mosaic->reducedWidth());
    }
    // The width drops 16 a frame from 320, reaching 320 - 19 * 16 = 16 on frame 19, then climbs
    // back over 19 more. Full width is reached with the mosaic still running; frame 39 swaps the
    // view back.
    EXPECT_EQ(widths[0], 304);
    EXPECT_EQ(widths[18], 16);
    EXPECT_EQ(widths[19], 32);
    EXPECT_EQ(widths[37], 320);
    EXPECT_TRUE(mosaic->running());
    ui.step();
    EXPECT_FALSE(mosaic->running());
    EXPECT_EQ(root->getChildAt(0), inner.get());
    EXPECT_EQ(mosaic->parent(), nullptr);
}

TEST_F(TransitionTest, SecondMosaicFinishesTheFirstAndRestoresTheViewAfterwards) {
    auto first = Mosaic::start(*root, inner);
    ui.step(5);
    auto second = Mosaic::start(*root, inner);
    EXPECT_FALSE(first->running());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(root->getChildAt(0), second.get());
    EXPECT_EQ(root->numChildren(), 2) << "one mosaic in the view's place";
    ui.step(39);
    EXPECT_EQ(root->getChildAt(0), inner.get());
    EXPECT_EQ(root->numChildren(), 2);
}

// At 32 pixels across the reduced picture is 22.4 rows high: the fill shows the part row
// below it, which the coarser steps before the turning point painted with the old screen.
TEST_F(TransitionTest, MosaicBandBelowTheReducedPictureShowsItsBottomEdge) {
    constexpr uint32_t OLD = 0xFF0000, TOP = 0x0000FF, EDGE = 0x00FF00;
    paint(OLD, OLD, 0);
    auto mosaic = Mosaic::start(*root, inner);
    paint(TOP, EDGE, 15);  // only the reduced picture's last row samples the edge
    // Frame 20 is the first after the turning point. A reduced pixel is then 10 logical rows high,
    // so the last full row, 210 to 220, lies in the edge colour that starts at 209, and the row
    // above it does not.
    ui.step(20);
    ASSERT_EQ(mosaic->reducedWidth(), 32);
    const kit::BitmapData& screen = ui.headless->render();
    int bottom = screen.height() - 1;
    // 22 full rows cover 440 of the 448 screen rows, so the last screen row lies in the filled
    // band.
    EXPECT_THAT(screen.getPixels({0, double(bottom), double(screen.width()), 1}), ::testing::Each(0xFF000000 | EDGE));
    EXPECT_EQ(screen.getPixel32(screen.width() - 1, 0), 0xFF000000 | TOP) << "the right edge is the picture's";
}
