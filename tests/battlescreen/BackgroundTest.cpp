// The background sheet cut into its numbered tiles, and what a location puts on the field.
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "kit/Tilesheet.h"
#include "map/MapLocation.h"
#include "shell/Fog.h"

namespace battlescreen_test {
namespace {

// Samples rectangles from the cut sheet, then starts two battles in turn and inspects the screen's
// child at index 2, which is added on top of the first two.
struct BackgroundTest : BattleScreenTest {};

TEST_F(BackgroundTest, TheSheetIsCutIntoItsTwentyTwoTiles) {
    BattleRenderer::getBackgroundImage();
    const auto& sheet = *BattleRenderer::backgrounds;
    ASSERT_EQ(sheet.tileCount(), 22);
    struct Case { int tile; kit::Rectangle rect; };
    // Tiles 0 and 13 fit a grid of 320 by 160 cells, four to a row: 13 = 3 * 4 + 1, so x = 320 and
    // y = 3 * 160 = 480. Tiles 17 and 21 fit a column of 32-high strips: 480 + 4 * 32 = 608.
    for (const auto& c : {Case{0, {0, 0, 320, 160}}, Case{13, {320, 480, 320, 160}}, Case{14, {640, 480, 160, 160}},
                          Case{15, {800, 480, 160, 160}}, Case{16, {960, 480, 303, 160}},
                          Case{17, {1263, 480, 17, 32}}, Case{21, {1263, 608, 17, 32}}}) {
        const auto& r = sheet.tile(c.tile)->rect;
        EXPECT_EQ(r.x, c.rect.x) << c.tile;
        EXPECT_EQ(r.y, c.rect.y) << c.tile;
        EXPECT_EQ(r.width, c.rect.width) << c.tile;
        EXPECT_EQ(r.height, c.rect.height) << c.tile;
    }
}

TEST_F(BackgroundTest, FogLiesOverTheFollowersAndTheDarkQuestsDimTheField) {
    start({mine(KIND, 3)}, {theirs(KIND, 3)}, BattleRenderer::TOMB);
    ASSERT_EQ(screen().numChildren(), 3);
    EXPECT_NE(dynamic_cast<Fog*>(screen().getChildAt(2)), nullptr);

    // Set before the second start, replacing the 3 from SetUp, so the battle begins in this
    // location.
    map::MapLocation::cur_location = 42;
    start({mine(KIND, 3)}, {theirs(KIND, 3)}, BattleRenderer::FIELD);
    ASSERT_EQ(screen().numChildren(), 3);
    auto bounds = screen().getChildAt(2)->getBounds(&screen());
    EXPECT_EQ(bounds.height, 161) << "a black band over the field, not the panel";
}

} // namespace
} // namespace battlescreen_test
