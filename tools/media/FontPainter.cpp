#include "FontPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

#include "Palette.h"
#include "TextGrid.h"

namespace media {

namespace {
const Rgba kWhite{255, 255, 255, 255};
// How much wider than the face's own proportions the letters are drawn, so that they fill
// their cell the way the letters of a pixel font do; the widest are narrowed to fit.
constexpr double kWiden = 1.2;
// The smooth rendering's coverage from which a crisp pixel is inked: at ten pixels this
// keeps thin diagonals ("x", "v") whole, where the face's own one-bit hinting breaks them.
constexpr uint8_t kInkThreshold = 128;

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
  // The face is monospaced: it is scaled so that its own advance fills the cell's advance
  // less one pixel, the gap that keeps neighbouring letters apart, and then widened.
  const int load = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;
  const int room = advance - 1;
  const double faceAdvance = double(f.face->max_advance_width) / f.face->units_per_EM;
  const int widest = std::max(pixelSize, int(room / faceAdvance * kWiden));
  for (int code = kFirst; code < 127; ++code) {
    // A glyph whose ink would still overrun the room is narrowed pixel by pixel.
    bool loaded = false;
    for (int xs = widest; xs > pixelSize / 2; --xs) {
      FT_Set_Pixel_Sizes(f.face, FT_UInt(xs), FT_UInt(pixelSize));
      loaded = !FT_Load_Char(f.face, FT_ULong(code), load);
      if (!loaded || int(f.face->glyph->bitmap.width) <= room) break;
    }
    if (!loaded) continue;
    FT_GlyphSlot g = f.face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    // Letters keep their place in the face's advance (so "i" and "l" stand where a reader
    // expects them), with that advance centred in the room; ink stays inside the room.
    int pen = (room - int(g->advance.x >> 6)) / 2;
    int left = std::clamp(pen + g->bitmap_left, 0, std::max(0, room - int(bm.width)));
    int ox = (code - kFirst) * cell + left;
    int oy = baseline - g->bitmap_top;
    // Keep tall glyphs (brackets, descenders) inside the cell.
    if (oy < 0) oy = 0;
    if (oy + int(bm.rows) > cell) oy = std::max(0, cell - int(bm.rows));
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        uint8_t a = mono ? (row[x] >= kInkThreshold ? 255 : 0) : row[x];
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
