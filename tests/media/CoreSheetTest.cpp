// The core sheet: laid out for the compiled catalogues, with a picture in every used cell.
#include <gtest/gtest.h>

#include <array>

#include "media/CatalogueCounts.h"
#include "media/PngImage.h"

using media_test::CatalogueCounts;
using media_test::PngImage;

namespace {

class CoreSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    img = PngImage::load("data/core.png");
    ASSERT_TRUE(img.loaded());
  }
  // Pixel position of a whole-cell index on a sheet 32 cells wide.
  static int cellX(int cell) { return (cell % 32) * 32; }
  static int cellY(int cell) { return (cell / 32) * 32; }
  bool cellInked(int cell) const { return img.inked(cellX(cell), cellY(cell), 32, 32) > 0; }
  std::vector<uint8_t> cellBytes(int cell) const {
    std::vector<uint8_t> px;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32 * 4; ++x) px.push_back(img.rgba[(size_t(cellY(cell) + y) * img.width + cellX(cell)) * 4 + x]);
    return px;
  }

  PngImage img;
  CatalogueCounts n = CatalogueCounts::load();
};

}  // namespace

TEST_F(CoreSheet, IsThirtyTwoCellsWideAndHoldsEveryAutotileSlot) {
  EXPECT_EQ(img.width, 1024);
  EXPECT_EQ(img.height % 32, 0);
  int cells = n.autoTileSt() - 32 + 6 * n.autotileSlots();
  EXPECT_GE((img.height / 32) * 32, cells) << "the sheet ends before the last autotile";
}

TEST_F(CoreSheet, EveryQuarterIconIsDrawn) {
  for (int i = 8; i < 40; ++i) {
    int q = i - 8, cell = q / 4;
    int x = cellX(cell) + (q % 2) * 16, y = cellY(cell) + ((q % 4) / 2) * 16;
    EXPECT_GT(img.inked(x, y, 16, 16), 20) << "quarter icon " << i;
  }
}

TEST_F(CoreSheet, EveryWholeCellIndexHasAPicture) {
  // From the menu pictures to the last plain tile, every index is named by some section.
  for (int index = 40; index < n.autoTileSt(); ++index)
    EXPECT_TRUE(cellInked(index - 32)) << "index " << index << " is blank";
}

TEST_F(CoreSheet, EveryAutotileCellIsDrawnAndAnimatedSlotsMove) {
  int first = n.autoTileSt() - 32;
  for (int c = 0; c < 6 * n.autotileSlots(); ++c) EXPECT_TRUE(cellInked(first + c)) << "autotile cell " << c;
  // The first animated autotile's three frames must differ, or its water would stand still.
  int slot = n.animSt - n.autotileSt;
  EXPECT_NE(cellBytes(first + 6 * slot), cellBytes(first + 6 * (slot + 1)));
  EXPECT_NE(cellBytes(first + 6 * (slot + 1)), cellBytes(first + 6 * (slot + 2)));
}

TEST_F(CoreSheet, FrameCellHasAnOpaqueBorderThatRepeatsAlongItsEdges) {
  int cell = n.skillBg() - 32, fx = cellX(cell), fy = cellY(cell);
  auto px = [&](int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(fy + y) * img.width + fx + x) * 4];
    return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  for (int k = 0; k < 3; ++k)
    for (int i = 3; i < 29; ++i) {
      // Window borders of any size are cut from runs of these edges.
      EXPECT_EQ(px(i, k), px(3, k)) << "top edge row " << k;
      EXPECT_EQ(px(i, 31 - k), px(3, 31 - k)) << "bottom edge row " << k;
      EXPECT_EQ(px(k, i), px(k, 3)) << "left edge column " << k;
      EXPECT_EQ(px(31 - k, i), px(31 - k, 3)) << "right edge column " << k;
      EXPECT_EQ(px(i, k) & 0xFF, 0xFFu);
    }
}

TEST_F(CoreSheet, HoldsNoMagentaMarkOfAMissingPicture) {
  EXPECT_FALSE(img.hasMagenta(0, 0, img.width, img.height));
}

TEST_F(CoreSheet, NoTwoItemsAndNoTwoSpellPicturesLookTheSame) {
  // Each item is a different thing, and each picture of a spell alone stands for a different
  // spell: a player tells them apart by their pictures.
  auto allDifferent = [&](int first, int count, const char* what) {
    for (int a = 0; a < count; ++a)
      for (int b = a + 1; b < count; ++b)
        EXPECT_NE(cellBytes(first + a - 32), cellBytes(first + b - 32)) << what << " " << a << " and " << b << " share a picture";
  };
  allDifferent(n.itemSt(), n.items, "items");
  allDifferent(n.skillSt() + n.skills, 13, "spell pictures");
}

TEST_F(CoreSheet, CliffCellsAreRockAcrossTheWholeCell) {
  // A cliff stops the party on every cell of its outline; a thin band of rock at one edge of
  // the cell passed for a path. Its steps, where a road crosses, fill the cell as well.
  constexpr int FIRST_CLIFF = 32, PIECES_AND_STEPS = 16, MOSTLY = 6;
  for (int k = 0; k < PIECES_AND_STEPS; ++k) {
    int cell = n.tileSt() + n.upperSt + FIRST_CLIFF + k - 32, solid = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) solid += img.alpha(cellX(cell) + x, cellY(cell) + y) == 255;
    EXPECT_GE(10 * solid, MOSTLY * 32 * 32) << "cliff piece " << k;
  }
}

TEST_F(CoreSheet, TheLoneWallTopIsPaintedLikeTheOtherWallTops) {
  // Tile 2 tops a lone column of tomb and cave walls (sky areas leave it undrawn): painted as
  // open sky it showed a bright blue square in the middle of a wall.
  constexpr int LONE_TOP = 2, INNER_TOP = 8, NEAR = 40;
  auto mean = [&](int id) {
    int cell = n.tileSt() + id - 32;
    std::array<double, 3> sum{};
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += img.rgba[(size_t(cellY(cell) + y) * img.width + cellX(cell) + x) * 4 + c];
    for (double& s : sum) s /= 32 * 32;
    return sum;
  };
  auto lone = mean(LONE_TOP), inner = mean(INNER_TOP);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(lone[c], inner[c], NEAR) << "channel " << c;
}

TEST_F(CoreSheet, AnOpenedChestShowsItsDarkInside) {
  // On the map an opened chest passed for a closed one with its clasp: opened, its upper half
  // is mostly its lid thrown back and the dark inside, no lid with a clasp.
  constexpr int OPEN_CHEST = 4, OPEN_UNIQUE_CHEST = 5, DARK = 60, ROWS_FROM = 8, ROWS_TO = 15, MOSTLY = 6;
  const int firstSpecial = n.itemSt() + n.items + n.books;
  for (int special : {OPEN_CHEST, OPEN_UNIQUE_CHEST}) {
    const int cell = firstSpecial + special - 32;
    int dark = 0, all = 0;
    for (int y = ROWS_FROM; y < ROWS_TO; ++y)
      for (int x = 6; x < 26; ++x) {
        const uint8_t* p = &img.rgba[(size_t(cellY(cell) + y) * img.width + cellX(cell) + x) * 4];
        ++all;
        dark += p[3] == 255 && p[0] < DARK && p[1] < DARK && p[2] < DARK;
      }
    EXPECT_GE(10 * dark, MOSTLY * all) << "special " << special << ": " << dark << " of " << all << " pixels dark";
  }
}
