// Portraits, world map and shop pictures: cut sizes the game relies on, every cell drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "media/PngImage.h"

using media_test::PngImage;

namespace {
// Counts the whole cells of a sheet cut row by row into w x h cells.
int wholeCells(const PngImage& img, int w, int h) { return (img.width / w) * (img.height / h); }
}  // namespace

// A portrait is a card below its top 30 rows, and nothing stands above the card: a
// dialogue draws the cell whole, and a hat over the card's edge would stand over nothing.
TEST(PictureSheets, DeityPortraitsZeroTo33AreDrawn) {
  constexpr int RISE = 30;
  PngImage img = PngImage::load("data/deities.png");
  ASSERT_TRUE(img.loaded());
  ASSERT_GE(wholeCells(img, 100, 100), 34);
  int cols = img.width / 100;
  for (int i = 0; i < 34; ++i) {
    int x = (i % cols) * 100, y = (i / cols) * 100;
    EXPECT_EQ(img.inked(x, y + RISE, 100, 100 - RISE), 100 * (100 - RISE)) << "portrait " << i;
    EXPECT_EQ(img.inked(x, y, 100, RISE), 0) << "portrait " << i;
  }
}

TEST(PictureSheets, WorldMapCoversEveryPointWithLand) {
  PngImage img = PngImage::load("data/map.png");
  ASSERT_TRUE(img.loaded());
  EXPECT_GE(img.width, 1070);
  EXPECT_GE(img.height, 320);
  EXPECT_EQ(img.inked(0, 0, img.width, img.height), img.width * img.height);
}

TEST(PictureSheets, ShopSheetHoldsFourShopsAndTheLab) {
  PngImage img = PngImage::load("data/shops.png");
  ASSERT_TRUE(img.loaded());
  ASSERT_GE(wholeCells(img, 64, 96), 5);
  int cols = img.width / 64;
  for (int i = 0; i < 5; ++i)
    EXPECT_GT(img.inked((i % cols) * 64, (i / cols) * 96, 64, 96), 64 * 96 / 4) << "shop " << i;
}

TEST(PictureSheets, SmallPicturesHaveTheSizesTheirUsersAssume) {
  struct Case { const char* file; int w, h; };
  const Case cases[] = {{"data/thumb.png", 24, 24}, {"data/disco.png", 256, 256}, {"data/noise.png", 256, 256}};
  for (const Case& c : cases) {
    PngImage img = PngImage::load(c.file);
    ASSERT_TRUE(img.loaded()) << c.file;
    EXPECT_EQ(img.width, c.w) << c.file;
    EXPECT_EQ(img.height, c.h) << c.file;
  }
  // The torch light is centred at (119.5, 98): its brightest pixels lie there.
  PngImage light = PngImage::load("data/torch-light.png");
  ASSERT_TRUE(light.loaded());
  ASSERT_GE(light.width, 240);
  ASSERT_GE(light.height, 196);
  EXPECT_EQ(light.alpha(119, 98), 255);
  EXPECT_EQ(light.alpha(0, 0), 0);
}
