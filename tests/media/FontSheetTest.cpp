// The two bitmap fonts: one row of square cells from code 33 on, a glyph in every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "media/PngImage.h"

using media_test::PngImage;

namespace {
struct FontCase {
  const char* file;
  int cell;
  int advance;
};
const FontCase kFonts[] = {{"data/lofont.png", 10, 10}, {"data/hifont.png", 24, 20}};
constexpr int kCodes = 134 - 33 + 1;

// Columns from the first to the last inked one in the glyph cell of `code`, 0 when empty.
int inkSpan(const PngImage& img, int cell, int code) {
  int first = cell, last = -1;
  for (int x = 0; x < cell; ++x)
    if (img.inked((code - 33) * cell + x, 0, 1, cell) > 0) {
      first = std::min(first, x);
      last = x;
    }
  return last < 0 ? 0 : last - first + 1;
}
}  // namespace

TEST(FontSheet, EveryCodeFrom33To134HasAGlyphInsideItsAdvance) {
  for (const FontCase& f : kFonts) {
    PngImage img = PngImage::load(f.file);
    ASSERT_TRUE(img.loaded()) << f.file;
    EXPECT_EQ(img.height, f.cell) << f.file;
    ASSERT_GE(img.width / f.cell, kCodes) << f.file;
    for (int i = 0; i < kCodes; ++i) {
      EXPECT_GT(img.inked(i * f.cell, 0, f.advance, f.cell), 2) << f.file << " code " << 33 + i;
      // Ink past the advance would overlap the next letter.
      EXPECT_EQ(img.inked(i * f.cell + f.advance, 0, f.cell - f.advance, f.cell), 0) << f.file << " code " << 33 + i;
    }
  }
}

TEST(FontSheet, LowResolutionGlyphsAreCrisp) {
  PngImage img = PngImage::load("data/lofont.png");
  ASSERT_TRUE(img.loaded());
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t a = img.alpha(x, y);
      ASSERT_TRUE(a == 0 || a == 255) << "soft pixel at " << x << "," << y;
    }
}

// Every cell advances the same, so letters drawn narrow leave words looking spaced out
// ("N e w   G a m e"), and a thin "l" cannot be told from "|".
TEST(FontSheet, LettersAndDigitsFillAtLeastHalfTheAdvance) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (const FontCase& f : kFonts) {
    PngImage img = PngImage::load(f.file);
    ASSERT_TRUE(img.loaded()) << f.file;
    for (char c : letters)
      EXPECT_GE(inkSpan(img, f.cell, c) * 2, f.advance) << f.file << " '" << c << "' is too narrow";
    EXPECT_GT(inkSpan(img, f.cell, 'l'), 2 * inkSpan(img, f.cell, '|')) << f.file << ": 'l' looks like '|'";
  }
}
