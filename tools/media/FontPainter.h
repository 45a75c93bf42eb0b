#pragma once
// Renders the game's two bitmap fonts: one row of square cells for the codes 33 to 134,
// letters from a TrueType face, the arrow and key symbols 127 to 134 from hand-drawn grids.
#include <string>

#include "Canvas.h"

namespace media {

class FontPainter {
 public:
  static constexpr int kFirst = 33;
  static constexpr int kLast = 134;

  FontPainter(std::string fontFile, std::string symbolsFile);
  // 10 x 10 cells, crisp one-bit glyphs, advance 10.
  Canvas lowRes() const;
  // 24 x 24 cells, smooth glyphs inside the first 20 x 20 pixels (advance 20).
  Canvas highRes() const;
  // Lays a line of text out from a font sheet the way the game does, for reviewing the fonts.
  static Canvas sample(const Canvas& sheet, int advance, const std::string& text);

 private:
  Canvas render(int cell, int advance, int pixelSize, int baseline, bool mono) const;
  std::string fontFile_, symbolsFile_;
};

}  // namespace media
