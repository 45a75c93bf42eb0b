#include "PortraitPainter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CreaturePainter.h"
#include "Palette.h"

namespace media {

namespace {
// A portrait is a card below its top RISE rows, which stay empty: the profile and the
// alignment choice draw the cell cropped, those rows rising above their box, and the
// dialogues draw it whole, the card under the speaker's name. The figure keeps inside the
// card, clear of its outline, so that no hat or horn stands over the card's edge: it is
// drawn from HEAD_TOP, or lower when its top would rise above the card.
constexpr int RISE = 30, HEAD_TOP = 22;

// The first row of the picture that holds anything; its height when none does.
int firstInkedRow(const Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.get(x, y).a > 0) return y;
  return c.height();
}

// Draws the figure from HEAD_TOP, moved down as far as it takes to keep its top inside the
// card's outline.
void drawFigure(Canvas& cell, const Canvas& figure, int x) {
  cell.draw(figure, x, std::max(HEAD_TOP, RISE + 1 - firstInkedRow(figure)));
}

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
      drawFigure(cell, figure.crop(4, 0, 25, 25).scaled(4), -6);
    } else if (kind == "creature") {
      CreatureRecipe r;
      if (!(ls >> r.plan >> r.body >> r.accent)) throw std::runtime_error(where + "expected plan, body and accent");
      for (std::string f; ls >> f;) r.features.insert(f);
      drawFigure(cell, CreaturePainter::paint(r, unsigned(index)).crop(2, 0, 28, 28).scaled(3), 0);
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
