/*
 * Draws a symbol on a 32-pixel canvas, shades and outlines it, then lays the optional badge over
 * it.
 */
#include "IconPicture.h"

#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {
Canvas symbolCell(const std::string& symbol, int x, int size, Rgba tint) {
  Canvas c(32, 32);
  Symbols::draw(c, symbol, x, x, size, tint);
  c.shadeEdges(0.82, 1.1);
  c.outline(Palette::get("outline"));
  return c;
}
}  // namespace

Canvas IconPicture::paint(const IconChoice& choice, Rgba tint, int margin) {
  Canvas c = symbolCell(choice.symbol, margin, 32 - 2 * margin, tint);
  if (!choice.badge.empty()) {
    // A separate canvas keeps this shading and outline off the finished symbol. The badge's 13
    // pixels from 18 end at 30.
    Canvas badge(32, 32);
    Symbols::draw(badge, choice.badge, 18, 18, 13, {});
    badge.shadeEdges(0.82, 1.1);
    badge.outline(Palette::get("outline"));
    c.draw(badge, 0, 0);
  }
  return c;
}

Canvas IconPicture::unnamed(int margin) { return symbolCell("question", margin, 32 - 2 * margin, {}); }

}  // namespace media
