// The area map viewer: where it opens for the party's position, and its size.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "kit/BitmapData.h"
#include "ui/Text.h"
#include "world/MapViewer.h"

using namespace map_test;
using ui::MapViewer;

namespace {

// The expected scrolls fit a visible width of 314: q is brought to its middle, 157, and the result
// is kept between 314 - width and 0. So 300 gives -143, 590 would give -433 but stops at -286, and
// 20 would give 137 but stops at 0.
TEST(MapViewerScroll, OpensCentredOnThePartyWithoutGaps) {
    struct Case {
        int width, q;
        double x;
    };
    for (const Case& c : {Case{600, 20, 0}, Case{600, 590, -286}, Case{600, 300, -143}, Case{200, 150, 0}})
        EXPECT_EQ(MapViewer::initialScroll(c.width, c.q), c.x) << c.width << " wide at " << c.q;
}

struct MapViewerTest : MapGame {};

TEST_F(MapViewerTest, TheLegendAndCloseButtonSitBelowThePicture) {
    auto picture = kit::BitmapData::create(600, 96, false, 0xFF203040);
    auto viewer = std::make_shared<MapViewer>(picture, 590);
    // The height is the picture's 96 rows plus 20 for the legend's row.
    EXPECT_EQ(viewer->winHeight(), 116);
    EXPECT_EQ(viewer->content().x, -286);
    ASSERT_NE(viewer->getCloseButton(), nullptr);
    EXPECT_EQ(viewer->getCloseButton()->x, 285) << "just inside the screen's right edge";
    EXPECT_EQ(viewer->getCloseButton()->y, 96) << "on the legend's row";
    EXPECT_FALSE(viewer->hint().visible);
}

} // namespace
