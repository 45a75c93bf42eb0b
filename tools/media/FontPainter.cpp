#include "FontPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "Palette.h"
#include "TextGrid.h"

namespace media {

namespace {
const Rgba kWhite{255, 255, 255, 255};

struct Face {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  explicit Face(const std::string& file) {
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, file.c_str(), 0, &face))
      throw std::runtime_error("cannot open font " + file);
  }
  ~Face() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};
}  // namespace

FontPainter::FontPainter(std::string fontFile, std::string symbolsFile)
    : fontFile_(std::move(fontFile)), symbolsFile_(std::move(symbolsFile)) {}

Canvas FontPainter::lowRes() const { return render(10, 10, 11, 8, true); }

Canvas FontPainter::highRes() const { return render(24, 20, 19, 16, false); }

Canvas FontPainter::sample(const Canvas& sheet, int advance, const std::string& text) {
  int cell = sheet.height();
  Canvas out(advance * int(text.size()) + cell, cell, Palette::get("navy"));
  for (size_t i = 0; i < text.size(); ++i) {
    int c = static_cast<unsigned char>(text[i]);
    if (c > 32) out.draw(sheet.crop((c - kFirst) * cell, 0, cell, cell), int(i) * advance, 0);
  }
  return out;
}

Canvas FontPainter::render(int cell, int advance, int pixelSize, int baseline, bool mono) const {
  Face f(fontFile_);
  Canvas sheet(cell * (kLast - kFirst + 1), cell);
  for (int code = kFirst; code < 127; ++code) {
    int load = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    // Letters are drawn a little wide to fill the fixed advance; the widest ones are narrowed
    // until they leave a pixel free before the next letter.
    bool loaded = false;
    for (int xs = pixelSize * 6 / 5; xs > pixelSize / 2; --xs) {
      FT_Set_Pixel_Sizes(f.face, FT_UInt(xs), FT_UInt(pixelSize));
      loaded = !FT_Load_Char(f.face, FT_ULong(code), load);
      if (!loaded || int(f.face->glyph->bitmap.width) < advance) break;
    }
    if (!loaded) continue;
    FT_GlyphSlot g = f.face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    int ox = (code - kFirst) * cell + (advance - int(bm.width)) / 2;
    int oy = baseline - g->bitmap_top;
    // Keep tall glyphs (brackets, descenders) inside the cell.
    if (oy < 0) oy = 0;
    if (oy + int(bm.rows) > cell) oy = std::max(0, cell - int(bm.rows));
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        uint8_t a = mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
        if (a) sheet.set(ox + int(x), oy + int(y), kWhite.withAlpha(a));
      }
  }
  // The key and arrow symbols, drawn 10 x 10 and doubled for the smooth font.
  std::map<char, Rgba> ink{{'#', kWhite}};
  for (const GridPicture& p : TextGrid::read(symbolsFile_)) {
    int code = std::stoi(p.name);
    if (code < kFirst || code > kLast) continue;
    Canvas glyph = p.paint(ink);
    if (!mono) glyph = glyph.scaled(2);
    sheet.paste(glyph, (code - kFirst) * cell, 0);
  }
  return sheet;
}

}  // namespace media
