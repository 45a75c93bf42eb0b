/*
 * Lays the core sheet's cells out 16 to a row at double size and writes an index under each with
 * glyphs cut from a font strip. The checks go down before the cell, so that they show through its
 * clear pixels. Cells keep their numbers from the 32-wide core sheet; just their place in the
 * picture differs.
 */
#include "ContactSheet.h"

#include <string>

#include "Palette.h"

namespace media {

namespace {
void label(Canvas& out, const Canvas& font, int x, int y, const std::string& text, Rgba colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<unsigned char>(text[i]);
    if (code <= 32) continue;
    // The strip starts at '!' (33), so 'A' (65) is cut at x = 320.
    Canvas g = font.crop((code - 33) * 10, 0, 10, 10);
    for (int v = 0; v < 10; ++v)
      for (int u = 0; u < 10; ++u)
        if (g.get(u, v).a) out.set(x + int(i) * 7 + u - 2, y + v, colour);
  }
}
}  // namespace

Canvas ContactSheet::make(const Canvas& core, const CoreLayout& layout, const Canvas& lofont) {
  const int scale = 2, tile = 32 * scale, pitch = tile + 12, cols = 16;
  int cells = layout.cellCount();
  int rows = (cells + cols - 1) / cols;
  Canvas out(cols * pitch, rows * pitch, Palette::get("ink"));
  for (int cell = 0; cell < cells; ++cell) {
    int ox = (cell % cols) * pitch, oy = (cell / cols) * pitch;
    for (int y = 0; y < tile; ++y)
      for (int x = 0; x < tile; ++x) out.set(ox + x, oy + y, ((x / 8 + y / 8) % 2) ? Palette::get("grey") : Palette::get("silver"));
    out.draw(core.crop((cell % 32) * 32, (cell / 32) * 32, 32, 32).scaled(scale), ox, oy);
    // Quartered cells name their first quarter's index; whole cells their one index.
    int index = cell < 8 ? 8 + 4 * cell : cell + 32;
    // Autotile cells use up four indices each: with autoTileSt 813, cell 782 first gets 814 and
    // then 813 + 4 * 1 = 817.
    if (index >= layout.autoTileSt) index = layout.autoTileSt + 4 * (cell - CoreLayout::cellOf(layout.autoTileSt));
    bool quartered = cell < 8 || index >= layout.autoTileSt;
    label(out, lofont, ox + 2, oy + tile + 1, std::to_string(index) + (quartered ? "+" : ""),
          quartered ? Palette::get("yellow") : Palette::get("white"));
  }
  return out;
}

}  // namespace media
