// Screen and battle backdrop sheets: the sizes the cutting code relies on, no empty picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "media/PngImage.h"

using media_test::PngImage;

TEST(BackdropSheets, ScreenSheetHoldsTheStoryScreensInWholeCells) {
  PngImage img = PngImage::load("data/screens.png");
  ASSERT_TRUE(img.loaded());
  int cols = img.width / 320, rows = img.height / 224;
  ASSERT_GE(cols * rows, 17);
  EXPECT_EQ(img.width % 320, 0);
  EXPECT_EQ(img.height % 224, 0);
  for (int n = 0; n < cols * rows; ++n)
    EXPECT_GT(img.inked((n % cols) * 320, (n / cols) * 224, 320, 224), 320 * 10) << "screen " << n;
  // The title, game-over, splash and scene backdrops are whole pictures, not see-through
  // anywhere, not even at a faint star (the stage's black would show through it): only the
  // overlay and the two glows are.
  for (int n = 0; n < cols * rows; ++n)
    if (n < 1 || n > 3)
      EXPECT_EQ(img.opaque((n % cols) * 320, (n / cols) * 224, 320, 224), 320 * 224) << "screen " << n;
}

// The game-over screen is a dark landscape with the words in big light letters across its
// upper half: nothing else up there comes near white, so the light pixels are the words.
TEST(BackdropSheets, GameOverScreenSaysSoInBigLettersAcrossTheMiddle) {
  PngImage img = PngImage::load("data/screens.png");
  ASSERT_TRUE(img.loaded());
  const int cols = img.width / 320, x0 = (4 % cols) * 320, y0 = (4 / cols) * 224;
  int light = 0, left = 320, right = -1;
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t* p = &img.rgba[(size_t(y0 + y) * img.width + x0 + x) * 4];
      if (std::min({p[0], p[1], p[2]}) <= 180) continue;
      ++light;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  EXPECT_GT(light, 2000) << "letters two font cells high";
  EXPECT_GE(right - left, 120) << "a word's width at least";
  EXPECT_LE(std::abs(left - (319 - right)), 16) << "centred";
}

TEST(BackdropSheets, BattleSheetIsFourByFourWithEveryTileDrawn) {
  PngImage img = PngImage::load("data/backgrounds.png");
  ASSERT_TRUE(img.loaded());
  ASSERT_EQ(img.width, 4 * 320);
  ASSERT_EQ(img.height, 4 * 160);
  struct Tile { int x, y, w, h; };
  std::vector<Tile> tiles;
  for (int i = 0; i < 12; ++i) tiles.push_back({(i % 4) * 320, (i / 4) * 160, 320, 160});
  tiles.push_back({0, 480, 320, 160});
  tiles.push_back({320, 480, 320, 160});
  tiles.push_back({640, 480, 160, 160});
  tiles.push_back({800, 480, 160, 160});
  tiles.push_back({960, 480, 303, 160});
  for (int k = 0; k < 5; ++k) tiles.push_back({1263, 480 + 32 * k, 17, 32});
  ASSERT_EQ(tiles.size(), 22u);
  for (size_t i = 0; i < tiles.size(); ++i)
    EXPECT_GT(img.inked(tiles[i].x, tiles[i].y, tiles[i].w, tiles[i].h), 40) << "tile " << i;
  // Location backgrounds sit behind the teams and must cover their whole cell.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(img.inked(tiles[size_t(i)].x, tiles[size_t(i)].y, 320, 160), 320 * 160) << "location " << i;
}
