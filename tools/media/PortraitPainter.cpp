#include "PortraitPainter.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CreaturePainter.h"
#include "Palette.h"

namespace media {

namespace {
// The windows that show a portrait in a box let its top rows rise above the box's upper
// edge: those rows hold nothing but the top of the head, which keeps below HEAD_TOP. The
// box stands 8 pixels inside its window's frame, so a head from row 22 down rises over the
// box's edge yet stays inside the window's border, and a title beside it stays clear.
constexpr int RISE = 30, HEAD_TOP = 22;

// A round, softly lit backdrop of the deity's colour inside a dark card, below the rows
// that rise above a box.
Canvas backdrop(Rgba colour) {
  Canvas c(100, 100);
  for (int y = RISE; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      double d = std::hypot(x - 42, y - 40) / 70;
      c.set(x, y, colour.shade(std::round((1.05 - d) * 6) / 6 * 0.9 + 0.1).withAlpha(255));
    }
  return c;
}
}  // namespace

Canvas PortraitPainter::sheet(const std::string& file, const LayerPainter& layers) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<Canvas> portraits;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream ls(line);
    int index;
    std::string bg, kind;
    if (line.empty() || line[0] == '#' || !(ls >> index)) continue;
    std::string where = file + ":" + std::to_string(n) + ": ";
    if (index != int(portraits.size())) throw std::runtime_error(where + "portraits must run in order");
    if (!(ls >> bg >> kind) || !Palette::has(bg)) throw std::runtime_error(where + "expected a colour and a kind");
    Canvas cell = backdrop(Palette::get(bg));
    if (kind == "layers") {
      Canvas figure(32, 32);
      for (int k; ls >> k;) {
        if (k < 0 || k >= layers.count()) throw std::runtime_error(where + "no layer picture " + std::to_string(k));
        figure.draw(layers.paint(k), 0, 0);
      }
      // Head and shoulders, four times enlarged, a little left of the middle where the
      // cropped view of the portrait looks.
      cell.draw(figure.crop(4, 0, 25, 25).scaled(4), -6, HEAD_TOP);
    } else if (kind == "creature") {
      CreatureRecipe r;
      if (!(ls >> r.plan >> r.body >> r.accent)) throw std::runtime_error(where + "expected plan, body and accent");
      for (std::string f; ls >> f;) r.features.insert(f);
      cell.draw(CreaturePainter::paint(r, unsigned(index)).crop(2, 0, 28, 28).scaled(3), 0, HEAD_TOP);
    } else {
      throw std::runtime_error(where + "unknown kind " + kind);
    }
    cell.strokeRect(0, RISE, 100, 100 - RISE, Palette::get("outline"));
    portraits.push_back(cell);
  }
  int rows = (int(portraits.size()) + 9) / 10;
  Canvas out(1000, rows * 100);
  for (size_t i = 0; i < portraits.size(); ++i) out.paste(portraits[i], int(i % 10) * 100, int(i / 10) * 100);
  return out;
}

}  // namespace media
