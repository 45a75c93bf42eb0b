/*
 * Paints a tile set in code, as 32-pixel cells built from named materials, painters and symbols.
 * The constructor loads two text tables, and the painting passes read them without changing them.
 * plainTiles walks the ids below cat_.autotileSt and tries the designers' name first, then the
 * numbered range, then a picture chosen from the catalogue entry. autotileCells handles the ids
 * from there on, six cells to a frame. Random details are seeded from the tile id, so a tile's
 * picture does not depend on which tiles were painted before it.
 */
#include "TilePainter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "CliffPainter.h"
#include "Noise.h"
#include "Palette.h"
#include "Rng.h"
#include "Symbols.h"
#include "TileNames.h"

namespace media {

namespace {

// A material is a colour at every point of a 32-periodic plane (so any quarter of any cell
// joins any other), with a frame number for animated water and lava.
using Material = std::function<Rgba(int x, int y, int frame)>;

// Built on the first call and then shared by speckle and roughRock, so both sample one field.
const Noise& tileNoise() {
  static Noise n(32, 5);
  return n;
}

// Varies the brightness of base around its own value. With amount 0.12, a noise value of 0 gives
// the factor 0.88, 0.5 gives 1 and 1 gives 1.12.
Rgba speckle(Rgba base, int x, int y, double amount, int scale = 8) {
  double v = tileNoise().fractal(x, y, scale, 3);
  return base.shade(1 - amount + 2 * amount * v);
}

// Dense growth seen from above: round tops packed edge to edge, lit from the upper left,
// each with a darker rim, and deep shade in the gaps between them. The tops sit on a
// 32-periodic plane, so cells join seamlessly. A bramble thicket packs smaller, darker
// bushes hung with berries, so it reads as a tangle no one walks through.
Rgba packedCanopy(int x, int y, double size, Rgba leafBase, Rgba lit, bool berries) {
  struct Crown { double cx, cy, r; };
  static const Crown crowns[] = {{4, 6, 9}, {20, 3, 8.5}, {12, 19, 9.5}, {28, 18, 8}, {22, 29, 7}, {5, 28, 6.5}};
  // Distance to the nearest repeat of a crown on the 32-wide plane: a difference of 28 becomes 28
  // - 32 = -4, so a crown near the right edge also covers the left edge of the next cell.
  auto wrap = [](double d) { return d - 32 * std::round(d / 32); };
  // Starts above 1, so a point that no crown reaches ends in the gap branch below. Distances are
  // divided by the crown's radius, so where crowns overlap the point goes to the one it lies
  // deepest in relative to size, and (lx, ly) points from that centre.
  double best = 2, lx = 0, ly = 0;
  for (const Crown& c : crowns) {
    double r = c.r * size;
    double dx = wrap(x + 0.5 - c.cx), dy = wrap(y + 0.5 - c.cy), d = std::hypot(dx, dy) / r;
    if (d < best) { best = d; lx = dx / r; ly = dy / r; }
  }
  if (best > 1) return speckle(leafBase.mix(P("ink"), 0.65), x, y, 0.1);
  Rgba leaf = speckle(leafBase, x, y, 0.14, 4);
  // The outer 18 percent of a crown's radius is its dark rim. This comes before the berry test, so
  // no berry lands on a rim.
  if (best > 0.82) return leaf.mix(P("ink"), 0.45);
  if (berries && (x * 13 + y * 7) % 37 == 0) return P("red");
  // A point halfway out both up and left (lx = ly = -0.5) gets 0.7, which mixes in about a quarter
  // of the lit colour; the mirrored point gets -0.7 and is darkened to 0.825.
  double light = std::clamp(-(lx + ly) * 0.7, -1.0, 1.0);  // towards the upper left
  return light > 0 ? leaf.mix(lit, 0.35 * light) : leaf.shade(1 + 0.25 * light);
}

Rgba forestCanopy(int x, int y) {
  return packedCanopy(x, y, 1.0, P("darkgreen").mix(P("green"), 0.25), P("green"), false);
}

// The factor 0.8 shrinks the crowns about the same centres that the forest uses, so the dark gaps
// between them widen.
Rgba brambles(int x, int y) {
  return packedCanopy(x, y, 0.8, P("darkgreen").mix(P("bog"), 0.5).shade(0.85), P("bog"), true);
}

// Bare rock that stands up out of the ground: rough, lit and cracked, with no joints, so it
// never passes for paving.
Rgba roughRock(Rgba base, int x, int y) {
  double v = tileNoise().fractal(x, y, 8, 3);
  // Cracks follow the lines where the noise passes through 0.5. The narrow band of 0.025 on either
  // side keeps them thin, and raising it thickens them.
  double crack = std::abs(tileNoise().at(x * 1.0, y * 1.0, 4) - 0.5);
  Rgba c = base.shade(0.7 + 0.55 * v);
  return crack < 0.025 ? c.shade(0.6) : c;
}

// Looks a material up by name and returns its colour function; an unknown name throws, and
// isMaterial depends on that. The table is built once, on the first call. Materials that name
// their third parameter move with the frame, while the others give the same picture in each frame.
Material material(const std::string& name) {
  static const std::map<std::string, Material> m = {
      {"grass", [](int x, int y, int) {
         Rgba c = speckle(P("green"), x, y, 0.12);
         // A linear pattern modulo a number that does not divide 32 picks about one point in 29
         // and keeps the dots off straight rows and columns. Several materials below scatter their
         // flecks in the same way.
         if ((x * 7 + y * 13) % 29 == 0) c = P("lime");
         return c;
       }},
      {"dirt", [](int x, int y, int) { return speckle(P("tan"), x, y, 0.1); }},
      {"sand", [](int x, int y, int) {
         Rgba c = speckle(P("sand"), x, y, 0.06);
         return (x * 11 + y * 5) % 23 == 0 ? P("tan") : c;
       }},
      {"snow", [](int x, int y, int) { return speckle(P("white"), x, y, 0.04); }},
      {"ice", [](int x, int y, int) {
         Rgba c = speckle(P("ice"), x, y, 0.06);
         return ((x + y) % 16 == 0 && x % 8 < 4) ? P("white") : c;
       }},
      {"stone", [](int x, int y, int) {
         Rgba c = speckle(P("stone"), x, y, 0.1);
         // Each 16-pixel course moves its upright joints by half a block: they stand at x = 0 and
         // 16 in the upper course and at x = 8 and 24 in the lower one.
         return (y % 16 == 0 || (x + (y / 16) * 8) % 16 == 0) ? P("darkstone") : c;
       }},
      {"cave", [](int x, int y, int) { return speckle(P("darkstone"), x, y, 0.15, 16); }},
      {"dungeon", [](int x, int y, int) {
         Rgba c = speckle(P("slate"), x, y, 0.06);
         return (x % 16 == 0 || y % 16 == 0) ? P("shadow") : c;
       }},
      {"tomb", [](int x, int y, int) {
         Rgba c = speckle(P("darkstone").mix(P("tan"), 0.25), x, y, 0.08);
         return (y % 8 == 0 || (x + (y / 8) * 8) % 16 == 0) ? P("ink") : c;
       }},
      {"brick", [](int x, int y, int) {
         Rgba c = speckle(P("tan").mix(P("stone"), 0.4), x, y, 0.06);
         // Courses are 8 high and bricks 12 long, shifted by 6 per course: joints at x = 0, 12 and
         // 24 in the first course, then at 6, 18 and 30 in the second.
         return (y % 8 == 0 || (x + (y / 8) * 6) % 12 == 0) ? P("brown") : c;
       }},
      {"volcano", [](int x, int y, int) {
         Rgba c = speckle(P("ink").mix(P("darkred"), 0.3), x, y, 0.15);
         return (x * 5 + y * 3) % 37 == 0 ? P("orange") : c;
       }},
      {"lava", [](int x, int y, int f) {
         // The frame shifts the two waves by different amounts, 4 pixels in x and 3 in y, so the
         // bright patches change shape as well as place.
         double v = std::sin((x + f * 4) * M_PI / 16) + std::sin((y + f * 3) * M_PI / 16 + x * 0.2);
         return v > 1.0 ? P("yellow") : v > 0 ? P("orange") : P("magma").shade(0.9);
       }},
      {"water", [](int x, int y, int f) {
         // The sine repeats every 32 pixels in x and every 16 in y, so the wave crests meet at the
         // cell borders. Each frame moves them 6 pixels along x.
         double v = std::sin((x + 2 * y + f * 6) * M_PI / 16);
         return v > 0.85 ? P("sky") : speckle(P("blue"), x, y, 0.05);
       }},
      {"sea", [](int x, int y, int f) {
         double v = std::sin((x * 2 + y + f * 6) * M_PI / 16);
         return v > 0.9 ? P("white") : v > 0.5 ? P("sky") : P("blue").shade(0.9);
       }},
      {"cavewater", [](int x, int y, int f) {
         double v = std::sin((x + y + f * 6) * M_PI / 16);
         return v > 0.85 ? P("teal") : P("navy");
       }},
      {"bog", [](int x, int y, int f) {
         double v = std::sin((x + f * 5) * M_PI / 8) * std::sin((y + f * 3) * M_PI / 8);
         return v > 0.8 ? P("poison") : speckle(P("bog"), x, y, 0.08);
       }},
      {"swamp", [](int x, int y, int) { return speckle(P("bog").mix(P("green"), 0.3), x, y, 0.12); }},
      {"cloud", [](int x, int y, int) { return speckle(P("white"), x, y, 0.05, 16); }},
      {"sky", [](int x, int y, int) { return speckle(P("sky"), x, y, 0.04, 16); }},
      {"road", [](int x, int y, int) {
         // Stones sit on an 8-pixel grid with every second row shifted by 4, so rows 8 to 15 have
         // their upright joints at x = 4, 12, 20 and 28.
         int cx = (x + (y / 8 % 2) * 4) % 8, cy = y % 8;
         return (cx == 0 || cy == 0) ? P("stone").shade(0.7) : speckle(P("silver").mix(P("tan"), 0.4), x, y, 0.06);
       }},
      {"planks", [](int x, int y, int) {
         Rgba c = speckle(P("wood"), x, y, 0.05);
         if (y % 8 == 0) return P("darkbrown");
         // One butt joint per board. The step of 13 spreads them out: the four boards of a cell
         // have theirs at x = 0, 19, 6 and 25.
         if ((x + (y / 8) * 13) % 32 == 0) return P("brown");
         return c;
       }},
      {"flowers", [](int x, int y, int) {
         Rgba c = speckle(P("green"), x, y, 0.12);
         // Three of the 61 remainders become flowers, one for each colour, and the rest stay
         // grass. The point (0, 0) gives 0, a pink flower.
         int k = (x * 17 + y * 31) % 61;
         return k == 0 ? P("pink") : k == 7 ? P("yellow") : k == 13 ? P("white") : c;
       }},
      {"forest", [](int x, int y, int) { return forestCanopy(x, y); }},
      {"bramble", [](int x, int y, int) { return brambles(x, y); }},
      {"rock", [](int x, int y, int) { return roughRock(P("stone").mix(P("tan"), 0.3), x, y); }},
      {"basalt", [](int x, int y, int) { return roughRock(P("shadow").mix(P("slate"), 0.4), x, y); }},
      {"murk", [](int x, int y, int f) {
         // Still, dark water: slow ripples and a bubble now and then.
         double v = std::sin((x + 2 * y + f * 5) * M_PI / 16);
         // Adding the frame to the sum moves the bubbles to other points in each frame instead of
         // leaving them fixed.
         if ((x * 7 + y * 5 + f * 11) % 59 == 0) return P("poison");
         Rgba deep = P("bog").mix(P("navy"), 0.45).shade(0.8);
         return v > 0.8 ? deep.mix(P("teal"), 0.45) : speckle(deep, x, y, 0.05);
       }},
      {"crystal", [](int x, int y, int) {
         Rgba c = speckle(P("crystal").shade(0.6), x, y, 0.1);
         return ((x + y) % 11 == 0) ? P("crystal") : c;
       }},
  };
  auto it = m.find(name);
  if (it == m.end()) throw std::runtime_error("unknown tile material " + name);
  return it->second;
}

// Lets the constructor reject a bad table row by its line number, before any painting starts.
bool isMaterial(const std::string& name) {
  try { material(name); return true; } catch (...) { return false; }
}

Canvas fillWith(const Material& mat, int frame = 0) {
  Canvas c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.set(x, y, mat(x, y, frame));
  return c;
}

// The front of a wall: courses of stone with a lit top edge.
Canvas wallFace(const std::string& mat, int variant) {
  Canvas c = fillWith(material(mat == "cloud" ? "cloud" : mat));
  // Read before the loop below darkens the picture, so the joints and edges are shaded from the
  // raw material and not from a pixel already dimmed by 0.75.
  Rgba base = c.get(16, 16);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      Rgba p = c.get(x, y).shade(0.75);
      // Joints lie on rows 9, 19 and 29. Uprights move by 11 per course and 5 per variant: variant
      // 0 has them at x = 0 and 16 in the first course and at x = 5 and 21 in the second, so
      // neighbouring variants do not look alike.
      bool joint = y % 10 == 9 || (x + (y / 10) * 11 + variant * 5) % 16 == 0;
      c.set(x, y, joint ? base.shade(0.45) : p);
    }
  // Even variants have a lit top edge, and every third one, starting from 1, has a dark foot.
  // wallPiece relies on this when it asks for variant 0 for a face and 1 for a top.
  if (variant % 2 == 0) c.fillRect(0, 0, 32, 2, base.shade(1.15));
  if (variant % 3 == 1) c.fillRect(0, 30, 32, 2, base.shade(0.4));
  if (mat == "ice") for (int i = 0; i < 3; ++i) c.fillPolygon({{4.0 + i * 10, 2}, {8.0 + i * 10, 2}, {6.0 + i * 10, 9}}, P("white"));
  if (mat == "volcano" && variant % 3 == 0) c.line(4, 30, 10, 20, P("orange"));
  return c;
}
}  // namespace

TilePainter::TilePainter(const std::string& file, const std::string& namesFile, const Catalogues& catalogues)
    : cat_(catalogues) {
  // The designers' table: "id | name | ..." rows.
  std::ifstream names(namesFile);
  // A names file that cannot be opened simply gives no rows. names_ then stays empty and
  // plainTiles works from the numbered ranges and the catalogue.
  for (std::string row; std::getline(names, row);) {
    size_t bar = row.find('|');
    if (row.empty() || row[0] == '#' || bar == std::string::npos) continue;
    size_t bar2 = row.find('|', bar + 1);
    // stoi throws on a first column that is not a number, which is how heading rows are passed
    // over. It skips leading spaces and stops at the first character after the digits, so a padded
    // id still parses. When an id is repeated, the later row replaces the earlier.
    try {
      int id = std::stoi(row.substr(0, bar));
      std::string name = row.substr(bar + 1, bar2 == std::string::npos ? std::string::npos : bar2 - bar - 1);
      // A name of nothing but spaces is emptied by the first erase; in the second, npos + 1 wraps
      // to 0, which is harmless on an empty string.
      name.erase(0, name.find_first_not_of(' '));
      name.erase(name.find_last_not_of(' ') + 1);
      std::string lower;
      for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
      // Stored in lower case, so the keywords and the words the painters search for must be lower
      // case too; a keyword with a capital letter matches nothing.
      names_[id] = lower;
    } catch (const std::exception&) {
      // the header row
    }
  }
  // Unlike the names, this table is required, and an error in any of its rows stops the
  // construction.
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::string line;
  // n counts skipped lines as well, so the number in an error message is the real line in the
  // file.
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream ls(line);
    std::string kind;
    if (line.empty() || line[0] == '#' || !(ls >> kind)) continue;
    std::string where = file + ":" + std::to_string(n) + ": ";
    if (kind == "plain") {
      int a, b;
      Plain p;
      if (!(ls >> a >> b >> p.painter >> p.material)) throw std::runtime_error(where + "expected FIRST LAST painter material");
      if (!isMaterial(p.material)) throw std::runtime_error(where + "unknown material " + p.material);
      // Both ends are included, and a later row overrides an earlier one where their ranges
      // overlap.
      for (int i = a; i <= b; ++i) plain_[i] = p;
    } else if (kind == "auto") {
      int k;
      Auto a;
      if (!(ls >> k >> a.material >> a.under)) throw std::runtime_error(where + "expected K material under");
      if (!isMaterial(a.material) || (a.under != "none" && !isMaterial(a.under)))
        throw std::runtime_error(where + "unknown material");
      // k counts from cat_.autotileSt and is not a tile id; autotileCells looks it up by the same
      // offset.
      auto_[k] = a;
    } else if (kind == "name") {
      Named r;
      // What the third word means depends on the painter: a material for grounds and walls, a
      // palette colour for most small things, an object kind for "tall" and "wide". It is
      // therefore not tested as a material here, and a wrong one for a ground throws only when
      // that tile is painted.
      if (!(ls >> r.keyword >> r.painter >> r.material)) throw std::runtime_error(where + "expected keyword, painter and material");
      // Symbol and tint are optional. When the row ends early the strings stay empty, and the
      // checks below pass over empty ones.
      ls >> r.symbol >> r.tint;
      // Fields are split at white space, so a keyword of two words is written with an underscore:
      // "oak_trunk" matches names holding "oak trunk".
      for (char& c : r.keyword) if (c == '_') c = ' ';
      if (!r.symbol.empty() && !Symbols::known(r.symbol)) throw std::runtime_error(where + "unknown symbol " + r.symbol);
      if (!r.tint.empty() && !Palette::has(r.tint)) throw std::runtime_error(where + "unknown colour " + r.tint);
      named_.push_back(r);
    } else if (kind == "autoname") {
      std::string key;
      Auto a;
      if (!(ls >> key >> a.material >> a.under)) throw std::runtime_error(where + "expected keyword, material and under");
      if (!isMaterial(a.material) || (a.under != "none" && !isMaterial(a.under))) throw std::runtime_error(where + "unknown material");
      for (char& c : key) if (c == '_') c = ' ';
      autoNamed_.push_back({key, a});
    } else {
      throw std::runtime_error(where + "unknown entry " + kind);
    }
  }
}

// Paints one cell with the given painter over its material. A painter that matches none of the
// branches leaves the bare material fill.
Canvas TilePainter::plain(int id, const Plain& p) const {
  Material mat = material(p.material);
  // The variant is the tile's distance from the start of its run of neighbouring ids with the same
  // painter and material. If ids 10 to 15 share both, id 13 is variant 3. Two table rows that
  // touch and agree count as one run, so splitting a range does not restart the numbering.
  int variant = id - [&] { int s = id; while (plain_.count(s - 1) && plain_.at(s - 1).painter == p.painter && plain_.at(s - 1).material == p.material) --s; return s; }();
  if (p.painter == "face") return wallFace(p.material, variant);
  Canvas c = fillWith(mat);
  if (p.painter == "ground" && variant % 2 == 1) {
    Rng r{uint64_t(id)};
    for (int i = 0; i < 5; ++i) {
      // Each draw has its own statement because C++ leaves the order of evaluating call arguments
      // open; drawing inside the call could swap x and y between compilers and change the picture.
      const int x = r.range(3, 28);
      const int y = r.range(3, 28);
      c.fillCircle(x, y, 1.2, c.get(0, 0).shade(0.8));
    }
  } else if (p.painter == "floor") {
    if (variant % 2 == 1) c.strokeRect(2, 2, 28, 28, c.get(5, 5).shade(0.8));
    // Later pairs of floors grow warmer: variants 4 and 5 mix in 0.2 of tan, 6 and 7 mix in 0.4.
    if (variant >= 4) for (int y = 0; y < 32; ++y) for (int x = 0; x < 32; ++x) c.set(x, y, c.get(x, y).mix(P("tan"), 0.2 * (variant / 2 - 1)));
  } else if (p.painter == "stairs") {
    for (int i = 0; i < 4; ++i) {
      // The first pass repaints pixel (0, 0), so the later steps take their shade from the already
      // lit top step and not from the raw material.
      c.fillRect(0, i * 8, 32, 8, c.get(0, 0).shade(1.1 - 0.15 * i));
      c.fillRect(0, i * 8 + 7, 32, 1, P("ink"));
    }
  } else if (p.painter == "door") {
    // Replaces the material fill with a wall front, then cuts the doorway into it. Odd variants
    // are open.
    c = wallFace(p.material, 0);
    bool open = variant % 2 == 1;
    c.fillRect(6, 6, 20, 26, open ? P("ink") : P("wood"));
    c.fillEllipse(16, 7, 10, 4, open ? P("ink") : P("wood"));
    if (!open) {
      c.fillRect(15, 6, 2, 26, P("darkbrown"));
      c.fillCircle(20, 20, 1.2, P("gold"));
    }
  } else if (p.painter == "fire") {
    Symbols::draw(c, "flame", 4, 2, 24, {});
  } else if (p.painter == "lights") {
    // The row's own material is not used for the picture here, as the lights hang in a sky.
    c = fillWith(material("sky"));
    for (int i = 0; i < 4; ++i) c.fillCircle(6 + i * 7, 16 + (i % 2) * 6, variant % 2 ? 2 : 1.2, variant % 2 ? P("yellow") : P("white"));
  } else if (p.painter == "figuretop" || p.painter == "figurebottom") {
    // Either half paints the whole 32 x 64 figure and outlines it before cutting, so the two cells
    // meet without an outline across the seam.
    Canvas fig(32, 64);
    fig.fillEllipse(16, 16, 8, 10, P("crystal"));
    fig.fillRect(10, 24, 12, 30, P("ice"));
    fig.fillRect(6, 54, 20, 10, P("silver"));
    fig.fillCircle(13, 14, 1.5, P("navy"));
    fig.fillCircle(19, 14, 1.5, P("navy"));
    fig.outline(P("outline"));
    c.draw(fig.crop(0, p.painter == "figuretop" ? 0 : 32, 32, 32), 0, 0);
  }
  return c;
}

std::vector<Canvas> TilePainter::plainTiles() const {
  // One canvas per id below the autotiles, indexed by id. An object of several cells fills several
  // slots at once, and the loop then jumps past them.
  std::vector<Canvas> out(size_t(cat_.autotileSt));
  // Upper-layer objects that span several cells are painted whole, then cut.
  static const std::map<int, std::pair<int, int>> spans = {{6, {1, 2}}, {8, {2, 1}}, {10, {2, 2}}, {14, {3, 2}}, {20, {2, 3}}, {26, {3, 3}}};
  int id = 0;
  while (id < cat_.autotileSt) {
    if (!names_.empty() && names_.count(id)) {
      // A result of 0 means that no keyword fits the name, so the id falls through to the numbered
      // ranges and then to the catalogue.
      if (int used = paintNamed(id, out); used > 0) {
        id += used;
        continue;
      }
    }
    if (auto it = plain_.find(id); it != plain_.end()) {
      out[size_t(id)] = plain(id, it->second);
      ++id;
      continue;
    }
    // An id beyond the end of the catalogue is treated as a default entry.
    TileEntry t = id < int(cat_.tiles.size()) ? cat_.tiles[size_t(id)] : TileEntry{};
    bool upper = id >= cat_.upperSt;
    if (!upper) {  // a floor nobody described: plain ground
      out[size_t(id)] = fillWith(material(t.blocking ? "stone" : "dirt"));
      ++id;
      continue;
    }
    // The placement code gives the footprint as width and height in cells; a code missing from the
    // table means a single cell.
    auto span = spans.find(t.placement);
    int w = span == spans.end() ? 1 : span->second.first, h = span == spans.end() ? 1 : span->second.second;
    Canvas obj(32 * w, 32 * h);
    // Multiplying by a large odd number spreads neighbouring ids far apart as seeds, while the
    // same id still gets the same picture on each run.
    Rng r{uint64_t(id) * 2654435761u};
    // A soft glow made of two translucent discs, the inner one laid over the outer so the middle
    // is stronger. It gets no outline, unlike the objects below.
    if (t.placement == 47 || t.placement == 48) {
      obj.fillCircle(16, 16, 15, P("yellow").withAlpha(60));
      obj.fillCircle(16, 16, 9, P("yellow").withAlpha(80));
    } else if (w * h > 1) {
      // Big things: trees, boulders, houses and pillars by their footprint.
      double W = 32.0 * w, H = 32.0 * h;
      int pick = r.range(0, 2);
      // The shape depends on footprint and draw. Anything taller than wide is a tree. A square one
      // is a tree on 0, a boulder on 1 and a house on 2. A 3 x 2 one is a boulder, a log or a
      // house in that order, but a 2 x 1 one is too low for a house and becomes a boulder on 2.
      if (h > w || (w == h && pick == 0)) {
        obj.fillRect(int(W / 2 - 4), int(H * 0.55), 8, int(H * 0.45), P("brown"));
        obj.fillCircle(W / 2, H * 0.38, std::min(W, H) * 0.42, P("darkgreen"));
        obj.fillCircle(W / 2 - 5, H * 0.32, std::min(W, H) * 0.25, P("green"));
      } else if (w > h && pick == 1) {
        obj.fillEllipse(W / 2, H * 0.6, W * 0.45, H * 0.3, P("wood"));
        obj.fillEllipse(W * 0.9, H * 0.6, W * 0.06, H * 0.3, P("tan"));
      } else if (w >= 2 && h >= 2 && pick == 2) {
        obj.fillRect(int(W * 0.1), int(H * 0.45), int(W * 0.8), int(H * 0.5), P("cream"));
        obj.fillPolygon({{W * 0.02, H * 0.47}, {W / 2, H * 0.05}, {W * 0.98, H * 0.47}}, P("red"));
        obj.fillRect(int(W / 2 - 5), int(H * 0.7), 10, int(H * 0.25), P("wood"));
        obj.fillRect(int(W * 0.2), int(H * 0.6), 7, 7, P("sky"));
      } else {
        obj.fillPolygon({{W * 0.05, H * 0.95}, {W * 0.1, H * 0.4}, {W * 0.4, H * 0.1}, {W * 0.8, H * 0.15}, {W * 0.95, H * 0.6}, {W * 0.95, H * 0.95}}, P("stone"));
        obj.fillPolygon({{W * 0.4, H * 0.1}, {W * 0.8, H * 0.15}, {W * 0.6, H * 0.4}}, P("silver"));
      }
      obj.shadeEdges(0.8, 1.1);
      obj.outline(P("outline"));
    } else if (t.layer == 2) {
      // Above the party: leafy canopies, hanging lanterns and arches.
      static const char* above[] = {"tree", "cloud", "lantern"};
      // The upper bound is the last index of the list, so change the two together; the same holds
      // for the solid and loose lists below.
      const char* s = above[size_t(r.range(0, 2))];
      Symbols::draw(obj, s, 2, 0, 28, {});
      obj.outline(P("outline"));
    } else if (t.blocking) {
      static const char* solid[] = {"rock", "tree", "chest", "statue", "bucket", "planks"};
      Symbols::draw(obj, solid[size_t(r.range(0, 5))], 3, 3, 26, {});
      obj.shadeEdges(0.8, 1.1);
      obj.outline(P("outline"));
    } else {
      static const char* loose[] = {"herb", "mushroom", "bone", "leaf", "flowers"};
      const char* s = loose[size_t(r.range(0, 4))];
      if (std::string(s) == "flowers") {
        for (int i = 0; i < 4; ++i) {
          const int x = r.range(6, 26);
          const int y = r.range(6, 26);
          obj.fillCircle(x, y, 2, i % 2 ? P("pink") : P("yellow"));
        }
      } else {
        Symbols::draw(obj, s, 8, 8, 16, {});
      }
      obj.outline(P("outline"));
    }
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (id + j * w + i < cat_.autotileSt) out[size_t(id + j * w + i)] = obj.crop(32 * i, 32 * j, 32, 32);
    // The covered ids are skipped, so a name or range entry of their own is not looked at.
    id += w * h;
  }
  return out;
}

// Returns six cells for one frame: a patch standing alone, a full cell with its four corners
// notched, then the four quarters of a 64 x 64 patch, left to right and top to bottom.
std::vector<Canvas> TilePainter::autotile(const Auto& a, int frame) const {
  Material mat = material(a.material);
  bool clear = a.under == "none";
  Material under = clear ? Material([](int, int, int) { return Rgba{}; }) : material(a.under);
  const int b = 5;  // width of the border band
  // inside(x, y) for a 32 x 32 cell k (0 alone, 1 inner corners) or the 64 x 64 patch.
  auto roundedInside = [&](double x, double y, double size) {
    double lo = b, hi = size - b, r = 6;
    double cx = std::clamp(x + 0.5, lo + r, hi - r), cy = std::clamp(y + 0.5, lo + r, hi - r);
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r && x + 0.5 >= lo && x + 0.5 <= hi && y + 0.5 >= lo && y + 0.5 <= hi;
  };
  auto cornerNotch = [&](int x, int y) {
    // A 5 x 5 square without its innermost pixel, since (4, 4) sums to 8; that rounds the notch
    // slightly.
    auto in = [&](int u, int v) { return u < b && v < b && (u + v) < 2 * b - 2; };
    return in(x, y) || in(31 - x, y) || in(x, 31 - y) || in(31 - x, 31 - y);
  };
  std::vector<Canvas> cells;
  for (int k = 0; k < 6; ++k) {
    Canvas c(32, 32);
    // Also called with points up to two pixels outside the cell, by the rim test below, so it must
    // give a sensible answer there.
    auto inside = [&](int x, int y) {
      if (k == 0) return roundedInside(x, y, 32);
      if (k == 1) return !cornerNotch(x, y);
      // Places the cell in the large patch: k = 2 to 5 add (0, 0), (32, 0), (0, 32) and (32, 32).
      // A point past the cell's edge lands in the neighbouring quarter, so no rim is drawn along
      // the seams inside the patch.
      int px = x + ((k - 2) % 2) * 32, py = y + ((k - 2) / 2) * 32;
      return roundedInside(px, py, 64);
    };
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        bool in = inside(x, y);
        Rgba col = in ? mat(x, y, frame) : under(x, y, frame);
        if (in) {
          // A darker rim where the tile meets what lies around it.
          bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
          // The second pixel in from the border is lightened, which together with the dark rim
          // gives a raised edge.
          bool rim2 = !inside(x - 2, y) || !inside(x + 2, y) || !inside(x, y - 2) || !inside(x, y + 2);
          if (rim) col = col.shade(0.55);
          else if (rim2) col = col.shade(1.12);
        }
        c.set(x, y, col);
      }
    cells.push_back(c);
  }
  return cells;
}

// Cells follow one another without markers: 6 for a still id and 18 for an animated one, so where
// an id begins depends on the kinds of the ids before it. Whoever reads the list must count by the
// same rule.
std::vector<Canvas> TilePainter::autotileCells() const {
  std::vector<Canvas> out;
  // Without a catalogue the number of ids is taken as reaching three past the start of the upper
  // autotiles.
  int ids = cat_.tiles.empty() ? cat_.autotileUpperSt + 3 - cat_.autotileSt : int(cat_.tiles.size()) - cat_.autotileSt;
  for (int k = 0; k < ids; ++k) {
    int id = cat_.autotileSt + k;
    bool animated = id >= cat_.autotileAnimSt && id < cat_.autotileUpperSt;
    auto it = auto_.find(k);
    // Fallback for an id without a row: planks with nothing beneath for the upper ones, grass on
    // dirt for the rest.
    Auto a = it != auto_.end() ? it->second : Auto{id >= cat_.autotileUpperSt ? "planks" : "grass", id >= cat_.autotileUpperSt ? "none" : "dirt"};
    // Changes a in place, so a match on the designers' name wins over both the numbered row and
    // the fallback.
    autoMaterial(id, a);
    for (int f = 0; f < (animated ? 3 : 1); ++f)
      for (Canvas& c : autotile(a, f)) out.push_back(c);
  }
  return out;
}


namespace {

// Splits "oak trunk (left)" into its base "oak trunk" and the piece "left".
std::pair<std::string, std::string> pieceOf(const std::string& name) {
  // A name without a bracket comes back whole with an empty piece, which wallPiece takes as a wall
  // that goes on at both sides.
  size_t open = name.find('(');
  if (open == std::string::npos) return {name, ""};
  std::string base = name.substr(0, open), piece = name.substr(open + 1);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (!piece.empty() && piece.back() == ')') piece.pop_back();
  return {base, piece};
}

// The parts of tall things drawn over the party (tree crowns, roofs, the tops of pillars):
// where a figure standing in the cell is drawn, below its head, they let it show through.
constexpr int OVER_THE_PARTY = 2;
constexpr int SOLID_ROWS = 5;            // the top of the cell stays solid
constexpr double FADE_PER_ROW = 0.06;    // then fades row by row
constexpr double SEE_THROUGH = 0.5;      // down to half its cover
void seeThrough(Canvas& cell) {
  for (int y = SOLID_ROWS; y < cell.height(); ++y) {
    // Row 5 keeps 0.94 of its cover and row 12 keeps 0.52; from row 13 on the floor of 0.5 holds.
    // An alpha of 200 thus becomes 188 at row 5 and 100 at row 13. As the factor stays below 1,
    // the result fits the byte.
    double keep = std::max(SEE_THROUGH, 1 - FADE_PER_ROW * (y - SOLID_ROWS + 1));
    for (int x = 0; x < cell.width(); ++x) {
      Rgba p = cell.get(x, y);
      cell.set(x, y, p.withAlpha(uint8_t(std::lround(p.a * keep))));
    }
  }
}

// A wall seen from above (top) or from the front (face); the piece says which sides end.
Canvas wallPiece(const std::string& material, bool top, const std::string& piece) {
  Canvas c = wallFace(material, top ? 1 : 0);
  Rgba base = c.get(16, 16);
  // "lone" ends the wall on both sides, and a piece naming neither side leaves both open to the
  // next cell.
  bool left = contains(piece, "lone") || contains(piece, "left"), right = contains(piece, "lone") || contains(piece, "right");
  if (top) {
    // Dims the whole top first, so that the front lip and the side edges painted afterwards keep
    // their full contrast.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) c.set(x, y, c.get(x, y).mix(Palette::get("ink"), 0.45));
    c.fillRect(0, 28, 32, 4, base.shade(1.2));
    if (left) c.fillRect(0, 0, 3, 32, base.shade(1.1));
    if (right) c.fillRect(29, 0, 3, 32, base.shade(0.7));
  } else {
    if (left) c.fillRect(0, 0, 2, 32, base.shade(0.5));
    if (right) c.fillRect(30, 0, 2, 32, base.shade(0.5));
    if (contains(piece, "lower") || contains(piece, "alternative")) c.fillRect(0, 29, 32, 3, base.shade(0.4));
  }
  return c;
}

// The first listed word found in the name decides, so the order matters: "ice cave wall" gives ice
// because that pair stands before cave. The fallback applies when no word is found.
std::string materialOf(const std::string& name, const std::string& fallback) {
  static const std::pair<const char*, const char*> words[] = {
      {"tomb", "tomb"}, {"dungeon", "dungeon"}, {"volcano", "volcano"}, {"beach", "sand"}, {"ice", "ice"},
      {"sky", "cloud"}, {"cave", "cave"}, {"lair", "volcano"}};
  for (auto [w, m] : words)
    if (contains(name, w)) return m;
  return fallback;
}

// Sizes are fractions of the canvas, so one kind can fill footprints of different shapes. The
// cells are cut only after the outline is drawn, which keeps it from running along the cuts. A
// kind with no branch becomes a rock as large as the shorter side allows.
Canvas bigObject(const std::string& kind, int w, int h) {
  Canvas c(32 * w, 32 * h);
  double W = c.width(), H = c.height(), cx = W / 2;
  auto trunk = [&](Rgba col, double width) { c.fillRect(int(cx - width / 2), int(H * 0.45), int(width), int(H * 0.55) - 2, col); };
  if (kind == "pine") {
    trunk(P("darkbrown"), 6);
    // Three tiers from the bottom up, each narrower, higher and lighter. They overlap: the second
    // has its base at 0.56 of the height, well below the first one's tip at 0.3.
    for (int k = 0; k < 3; ++k)
      c.fillPolygon({{cx - W * (0.48 - 0.1 * k), H * (0.78 - 0.22 * k)}, {cx + W * (0.48 - 0.1 * k), H * (0.78 - 0.22 * k)}, {cx, H * (0.3 - 0.12 * k)}}, P("darkgreen").shade(1 + 0.1 * k));
  } else if (kind == "birch") {
    trunk(P("white"), 5);
    for (int y = int(H * 0.5); y < H - 2; y += 5) c.fillRect(int(cx - 2), y, 3, 1, P("ink"));
    c.fillEllipse(cx, H * 0.3, W * 0.42, H * 0.26, P("lime"));
  } else if (kind == "oak" || kind == "willow") {
    trunk(P("brown"), W * 0.2);
    Rgba leaf = kind == "oak" ? P("darkgreen") : P("green");
    c.fillEllipse(cx, H * 0.34, W * 0.48, H * 0.32, leaf);
    c.fillEllipse(cx - W * 0.15, H * 0.26, W * 0.22, H * 0.14, leaf.shade(1.15));
    if (kind == "willow") for (int i = 0; i < 8; ++i) c.thickLine(cx - W * 0.4 + i * W * 0.11, H * 0.4, cx - W * 0.42 + i * W * 0.11, H * 0.72, 2, leaf);
  } else if (kind == "log") {
    c.fillEllipse(cx, H * 0.6, W * 0.46, H * 0.3, P("wood"));
    c.fillEllipse(W * 0.9, H * 0.6, W * 0.06, H * 0.28, P("tan"));
    c.ring(W * 0.9, H * 0.6, H * 0.14, 1, P("brown"));
  } else if (kind == "boat") {
    c.fillPolygon({{W * 0.04, H * 0.35}, {W * 0.96, H * 0.35}, {W * 0.82, H * 0.85}, {W * 0.18, H * 0.85}}, P("wood"));
    c.fillRect(int(W * 0.1), int(H * 0.4), int(W * 0.8), 3, P("darkbrown"));
    // Half-clear water is laid over the hull, which reaches down to 0.85 of the height, so its
    // lowest part looks sunk.
    c.fillRect(0, int(H * 0.7), int(W), int(H * 0.3), P("blue").withAlpha(140));
  } else if (kind == "hedge") {
    c.fillRect(2, int(H * 0.25), int(W) - 4, int(H * 0.7), P("darkgreen"));
    for (int i = 0; i < 8; ++i) c.fillCircle(6 + i * (W - 12) / 7, H * 0.28, 5, P("green"));
  } else if (kind == "stack") {
    c.fillPolygon({{W * 0.1, H}, {W * 0.2, H * 0.2}, {W * 0.5, H * 0.04}, {W * 0.8, H * 0.2}, {W * 0.9, H}}, P("stone"));
    c.fillPolygon({{W * 0.2, H * 0.2}, {W * 0.5, H * 0.04}, {W * 0.55, H * 0.3}}, P("silver"));
    c.fillRect(0, int(H * 0.88), int(W), int(H * 0.12), P("white").withAlpha(160));
  } else if (kind == "tomb") {
    c.fillRect(int(W * 0.06), int(H * 0.3), int(W * 0.88), int(H * 0.68), P("stone"));
    c.fillPolygon({{W * 0.02, H * 0.32}, {W * 0.98, H * 0.32}, {cx, H * 0.04}}, P("darkstone"));
    c.fillRect(int(cx - W * 0.14), int(H * 0.55), int(W * 0.28), int(H * 0.43), P("ink"));
    for (int i = 0; i < 4; ++i) c.fillRect(int(W * (0.12 + 0.22 * i)), int(H * 0.36), 5, int(H * 0.6), P("silver"));
  } else if (kind == "statue" || kind == "column" || kind == "obelisk") {
    // The three kinds share this plinth, and the branches below set their own shape on it.
    c.fillRect(int(cx - W * 0.4), int(H * 0.86), int(W * 0.8), int(H * 0.12), P("stone"));
    if (kind == "obelisk") c.fillPolygon({{cx - W * 0.22, H * 0.86}, {cx + W * 0.22, H * 0.86}, {cx + W * 0.12, H * 0.1}, {cx, H * 0.02}, {cx - W * 0.12, H * 0.1}}, P("darkstone"));
    else if (kind == "column") { c.fillRect(int(cx - W * 0.25), int(H * 0.04), int(W * 0.5), int(H * 0.84), P("silver")); c.fillRect(int(cx - W * 0.15), int(H * 0.04), 3, int(H * 0.84), P("white")); }
    else { c.fillCircle(cx, H * 0.2, W * 0.2, P("silver")); c.fillPolygon({{cx - W * 0.3, H * 0.36}, {cx + W * 0.3, H * 0.36}, {cx + W * 0.34, H * 0.86}, {cx - W * 0.34, H * 0.86}}, P("silver")); }
  } else if (kind == "sarcophagus") {
    c.fillRect(int(W * 0.06), int(H * 0.2), int(W * 0.88), int(H * 0.66), P("gold"));
    c.fillRect(int(W * 0.12), int(H * 0.28), int(W * 0.76), int(H * 0.5), P("golddark"));
    c.fillCircle(W * 0.22, H * 0.53, H * 0.18, P("gold"));
  } else if (kind == "spire" || kind == "icefall" || kind == "lavaspire") {
    Rgba col = kind == "spire" ? P("crystal") : kind == "lavaspire" ? P("darkred") : P("ice");
    c.fillPolygon({{cx - W * 0.3, H}, {cx, H * 0.02}, {cx + W * 0.3, H}}, col);
    // The side spikes come after the middle one and are darker, so they stand in front of its foot
    // and remain distinct from it.
    c.fillPolygon({{cx - W * 0.48, H}, {cx - W * 0.3, H * 0.4}, {cx - W * 0.12, H}}, col.shade(0.85));
    c.fillPolygon({{cx + W * 0.12, H}, {cx + W * 0.3, H * 0.5}, {cx + W * 0.48, H}}, col.shade(0.85));
  } else if (kind == "iceboulder") {
    c.fillEllipse(cx, H * 0.6, W * 0.46, H * 0.36, P("ice"));
    c.fillEllipse(cx - W * 0.15, H * 0.45, W * 0.15, H * 0.1, P("white"));
  } else {
    Symbols::draw(c, "rock", 0, 0, std::min(c.width(), c.height()), {});
  }
  c.shadeEdges(0.8, 1.1);
  c.outline(P("outline"));
  return c;
}

// Paints a one-cell object. The seed comes from the tile id, so two tiles with the same table row
// still differ in their random details, and each is the same on the next run. A painter without a
// branch here draws nothing.
Canvas smallThing(const std::string& painter, const std::string& material, const std::string& symbol,
                  const std::string& tint, const std::string& piece, unsigned seed) {
  Canvas c(32, 32);
  Rng r{seed};
  // A material that is not a palette colour falls back to green for the painters that use col.
  Rgba col = Palette::has(material) ? P(material.c_str()) : P("green");
  if (painter == "thing") Symbols::draw(c, symbol.empty() ? "rock" : symbol, 5, 5, 22, tint.empty() ? Rgba{} : P(tint.c_str()));
  else if (painter == "scatter") for (int i = 0; i < 7; ++i) {
    // Position and size are drawn in separate statements to fix their order; adding, removing or
    // moving a draw changes what follows it in the same cell.
    const int x = r.range(4, 27);
    const int y = r.range(6, 27);
    const double size = 1.5 + r.unit() * 1.5;
    c.fillCircle(x, y, size, P("stone"));
  }
  else if (painter == "tuft") for (int i = 0; i < 12; ++i) {
    const int x = r.range(4, 27), y = r.range(14, 28);
    const int lean = r.range(-3, 3);
    const int height = r.range(5, 10);
    c.line(x, y, x + lean, y - height, col);
  }
  else if (painter == "bush") {
    c.fillCircle(16, 19, 11, col);
    c.fillCircle(11, 15, 6, col.shade(1.2));
    // Berries go only on bushes whose material is darkgreen.
    if (material == "darkgreen")
      for (int i = 0; i < 5; ++i) {
        const int x = r.range(8, 24);
        const int y = r.range(10, 26);
        c.set(x, y, P("red"));
      }
  }
  else if (painter == "flowers") for (int i = 0; i < 7; ++i) { int x = r.range(5, 26), y = r.range(8, 26); c.line(x, y, x, y + 4, P("green")); c.fillCircle(x, y, 1.8, i % 3 == 0 ? P("pink") : i % 3 == 1 ? P("yellow") : P("white")); }
  else if (painter == "stump") { c.fillEllipse(16, 22, 9, 7, P("wood")); c.fillEllipse(16, 18, 9, 4, P("tan")); c.ring(16, 18, 4, 1, P("brown")); }
  else if (painter == "spike") {
    // Ice hangs from the top edge as four spikes, 12 and 18 pixels long in turn; another material
    // gives one spike standing on the ground.
    if (material == "ice") for (int i = 0; i < 4; ++i) c.fillPolygon({{4.0 + 7 * i, 0}, {10.0 + 7 * i, 0}, {7.0 + 7 * i, 12.0 + (i % 2) * 6}}, P("ice"));
    else c.fillPolygon({{8, 30}, {24, 30}, {17, 3}}, col);
  }
  else if (painter == "puddle") c.fillEllipse(16, 20, 11, 6, P("sky").withAlpha(200));
  else if (painter == "roots") for (int i = 0; i < 5; ++i) {
    const int x = r.range(0, 31);
    const int y = r.range(0, 31);
    c.thickLine(16, 16, x, y, 2, col);
  }
  else if (painter == "barrel") { c.fillEllipse(16, 18, 9, 11, col); c.fillRect(7, 11, 18, 2, P("slate")); c.fillRect(7, 23, 18, 2, P("slate")); }
  else if (painter == "urn") { c.fillEllipse(16, 20, 8, 9, col); c.fillRect(12, 7, 8, 6, col.shade(0.9)); }
  else if (painter == "grate") for (int i = 0; i < 5; ++i) { c.fillRect(4 + i * 6, 4, 2, 24, col); c.fillRect(4, 4 + i * 6, 24, 2, col); }
  else if (painter == "banner") { c.fillRect(8, 2, 16, 24, col); c.fillPolygon({{8, 26}, {24, 26}, {16, 31}}, col); Symbols::draw(c, "sun", 10, 8, 12, {}); }
  else if (painter == "mound") c.fillEllipse(16, 22, 13, 7, col);
  else if (painter == "snowman") { c.fillCircle(16, 22, 8, col); c.fillCircle(16, 11, 6, col); c.set(14, 10, P("ink")); c.set(18, 10, P("ink")); c.set(16, 12, P("orange")); }
  else if (painter == "ring") c.ring(16, 16, 13, 3, col);
  else if (painter == "plate") { c.fillRect(6, 6, 20, 20, col); c.strokeRect(6, 6, 20, 20, col.shade(0.6)); }
  // These three lie flat on the ground, so they get neither the shaded edges nor the outline of
  // things that stand up.
  if (painter != "ring" && painter != "plate" && painter != "puddle") {
    c.shadeEdges(0.8, 1.1);
    c.outline(P("outline"));
  }
  return c;
}

}  // namespace

// The longest keyword found in the name wins, whatever the order of rows: with "oak" and "oak
// trunk" in the table, "oak trunk (left)" takes the second. Among equal lengths the earlier row
// stays. The result is null without a match and otherwise points into named_, so it must not
// outlive a change to that list.
const TilePainter::Named* TilePainter::byName(const std::string& name) const {
  const Named* best = nullptr;
  for (const Named& n : named_)
    if (name.find(n.keyword) != std::string::npos && (!best || n.keyword.size() > best->keyword.size())) best = &n;
  return best;
}

// Applies the longest matching autoname keyword to a, the earlier row winning a tie. When the id
// has no name or nothing matches, a keeps the value the caller put in.
std::string TilePainter::autoMaterial(int id, Auto& a) const {
  auto it = names_.find(id);
  if (it == names_.end()) return a.material;
  size_t bestLen = 0;
  for (const auto& [key, value] : autoNamed_)
    if (it->second.find(key) != std::string::npos && key.size() > bestLen) {
      a = value;
      bestLen = key.size();
    }
  return a.material;
}

// Paints the tile by its name and returns how many ids it filled, or 0 when no keyword fits. The
// id must be in names_, as at() throws otherwise; plainTiles checks this before calling.
int TilePainter::paintNamed(int id, std::vector<Canvas>& out) const {
  const std::string& name = names_.at(id);
  const Named* n = byName(name);
  if (!n) return 0;
  auto [base, piece] = pieceOf(name);
  const std::string& p = n->painter;
  if (p == "ground" || p == "floor" || p == "stairs" || p == "door" || p == "fire" || p == "lights") {
    // A door takes its wall from words in the name, so "ice cave door" stands in ice whatever
    // material its row gives.
    std::string mat = p == "door" ? materialOf(name, n->material) : n->material;
    Canvas c = plain(id, Plain{p, mat});
    // The open state comes from the name here, so the opening is painted over whichever door plain
    // drew.
    if (p == "door" && contains(name, "open")) { c.fillRect(6, 6, 20, 26, P("ink")); c.fillEllipse(16, 7, 10, 4, P("ink")); }
    out[size_t(id)] = c;
    return 1;
  }
  if (p == "walltop" || p == "face") {
    out[size_t(id)] = wallPiece(materialOf(name, n->material), p == "walltop", piece);
    return 1;
  }
  if (p == "figure") {
    // The figure stands on ice whatever material its row names.
    out[size_t(id)] = plain(id, Plain{contains(piece, "top") ? "figuretop" : "figurebottom", "ice"});
    return 1;
  }
  if (p == "tall" || p == "wide") {
    // The object's cells follow one another with the same base name.
    int count = 1;
    while (id + count < cat_.autotileSt && names_.count(id + count) && pieceOf(names_.at(id + count)).first == base) ++count;
    // Names of a multi-part object differ in their first word ("oak crown", "oak trunk"):
    // gather following ids that share the keyword when the base names differ.
    if (count == 1)
      while (id + count < cat_.autotileSt && names_.count(id + count) && names_.at(id + count).find(n->keyword) != std::string::npos) ++count;
    // A footprint known from the catalogue goes before the count of matching names. Without one,
    // two cells stand upright for "tall" and side by side for "wide", four make 2 x 2, six make 2
    // x 3 and nine or more make 3 x 3; other counts stay a single cell.
    static const std::map<int, std::pair<int, int>> spans = {{6, {1, 2}}, {8, {2, 1}}, {10, {2, 2}}, {14, {3, 2}}, {20, {2, 3}}, {26, {3, 3}}};
    int w = 1, h = 1;
    TileEntry t = id < int(cat_.tiles.size()) ? cat_.tiles[size_t(id)] : TileEntry{};
    if (auto s = spans.find(t.placement); s != spans.end()) { w = s->second.first; h = s->second.second; }
    else if (count == 2) { (p == "wide" ? w : h) = 2; }
    else if (count == 4) { w = 2; h = 2; }
    else if (count == 6) { w = 2; h = 3; }
    else if (count >= 9) { w = 3; h = 3; }
    Canvas obj = bigObject(n->material, w, h);
    for (int k = 0; k < w * h && id + k < cat_.autotileSt; ++k) {
      Canvas cell = obj.crop(32 * (k % w), 32 * (k / w), 32, 32);
      // Decided per cell, so in one tree the crown cells on the upper layer can fade while the
      // trunk cells stay solid.
      if (id + k < int(cat_.tiles.size()) && cat_.tiles[size_t(id + k)].layer == OVER_THE_PARTY) seeThrough(cell);
      out[size_t(id + k)] = cell;
    }
    // Cut off at the autotiles, so an object near the end does not report ids that lie beyond
    // them.
    return std::min(w * h, cat_.autotileSt - id);
  }
  if (p == "cliff" || p == "cliffsteps") {
    // Here the material is a palette colour, with stone as the fallback, and the piece tells
    // CliffPainter which part to draw.
    Rgba rock = Palette::has(n->material) ? P(n->material.c_str()) : P("stone");
    out[size_t(id)] = p == "cliff" ? CliffPainter::ridge(piece, rock) : CliffPainter::steps(piece, rock);
    return 1;
  }
  out[size_t(id)] = smallThing(p, n->material, n->symbol, n->tint, piece, unsigned(id));
  return 1;
}

}  // namespace media
