#include "TilePainter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "Noise.h"
#include "Palette.h"
#include "Rng.h"
#include "Symbols.h"

namespace media {

namespace {

Rgba P(const char* n) { return Palette::get(n); }

// A material is a colour at every point of a 32-periodic plane (so any quarter of any cell
// joins any other), with a frame number for animated water and lava.
using Material = std::function<Rgba(int x, int y, int frame)>;

const Noise& noise() {
  static Noise n(32, 5);
  return n;
}

Rgba speckle(Rgba base, int x, int y, double amount, int scale = 8) {
  double v = noise().fractal(x, y, scale, 3);
  return base.shade(1 - amount + 2 * amount * v);
}

Material material(const std::string& name) {
  static const std::map<std::string, Material> m = {
      {"grass", [](int x, int y, int) {
         Rgba c = speckle(P("green"), x, y, 0.12);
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
         return (y % 8 == 0 || (x + (y / 8) * 6) % 12 == 0) ? P("brown") : c;
       }},
      {"volcano", [](int x, int y, int) {
         Rgba c = speckle(P("ink").mix(P("darkred"), 0.3), x, y, 0.15);
         return (x * 5 + y * 3) % 37 == 0 ? P("orange") : c;
       }},
      {"lava", [](int x, int y, int f) {
         double v = std::sin((x + f * 4) * M_PI / 16) + std::sin((y + f * 3) * M_PI / 16 + x * 0.2);
         return v > 1.0 ? P("yellow") : v > 0 ? P("orange") : P("magma").shade(0.9);
       }},
      {"water", [](int x, int y, int f) {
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
         int cx = (x + (y / 8 % 2) * 4) % 8, cy = y % 8;
         return (cx == 0 || cy == 0) ? P("stone").shade(0.7) : speckle(P("silver").mix(P("tan"), 0.4), x, y, 0.06);
       }},
      {"planks", [](int x, int y, int) {
         Rgba c = speckle(P("wood"), x, y, 0.05);
         if (y % 8 == 0) return P("darkbrown");
         if ((x + (y / 8) * 13) % 32 == 0) return P("brown");
         return c;
       }},
      {"flowers", [](int x, int y, int) {
         Rgba c = speckle(P("green"), x, y, 0.12);
         int k = (x * 17 + y * 31) % 61;
         return k == 0 ? P("pink") : k == 7 ? P("yellow") : k == 13 ? P("white") : c;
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
Canvas face(const std::string& mat, int variant) {
  Canvas c = fillWith(material(mat == "cloud" ? "cloud" : mat));
  Rgba base = c.get(16, 16);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      Rgba p = c.get(x, y).shade(0.75);
      bool joint = y % 10 == 9 || (x + (y / 10) * 11 + variant * 5) % 16 == 0;
      c.set(x, y, joint ? base.shade(0.45) : p);
    }
  if (variant % 2 == 0) c.fillRect(0, 0, 32, 2, base.shade(1.15));
  if (variant % 3 == 1) c.fillRect(0, 30, 32, 2, base.shade(0.4));
  if (mat == "ice") for (int i = 0; i < 3; ++i) c.fillPolygon({{4.0 + i * 10, 2}, {8.0 + i * 10, 2}, {6.0 + i * 10, 9}}, P("white"));
  if (mat == "volcano" && variant % 3 == 0) c.line(4, 30, 10, 20, P("orange"));
  return c;
}
}  // namespace

TilePainter::TilePainter(const std::string& file, const Catalogues& catalogues) : cat_(catalogues) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::string line;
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
      for (int i = a; i <= b; ++i) plain_[i] = p;
    } else if (kind == "auto") {
      int k;
      Auto a;
      if (!(ls >> k >> a.material >> a.under)) throw std::runtime_error(where + "expected K material under");
      if (!isMaterial(a.material) || (a.under != "none" && !isMaterial(a.under)))
        throw std::runtime_error(where + "unknown material");
      auto_[k] = a;
    } else {
      throw std::runtime_error(where + "unknown entry " + kind);
    }
  }
}

Canvas TilePainter::plain(int id, const Plain& p) const {
  Material mat = material(p.material);
  int variant = id - [&] { int s = id; while (plain_.count(s - 1) && plain_.at(s - 1).painter == p.painter && plain_.at(s - 1).material == p.material) --s; return s; }();
  if (p.painter == "face") return face(p.material, variant);
  Canvas c = fillWith(mat);
  if (p.painter == "ground" && variant % 2 == 1) {
    Rng r{uint64_t(id)};
    for (int i = 0; i < 5; ++i) c.fillCircle(r.range(3, 28), r.range(3, 28), 1.2, c.get(0, 0).shade(0.8));
  } else if (p.painter == "floor") {
    if (variant % 2 == 1) c.strokeRect(2, 2, 28, 28, c.get(5, 5).shade(0.8));
    if (variant >= 4) for (int y = 0; y < 32; ++y) for (int x = 0; x < 32; ++x) c.set(x, y, c.get(x, y).mix(P("tan"), 0.2 * (variant / 2 - 1)));
  } else if (p.painter == "stairs") {
    for (int i = 0; i < 4; ++i) {
      c.fillRect(0, i * 8, 32, 8, c.get(0, 0).shade(1.1 - 0.15 * i));
      c.fillRect(0, i * 8 + 7, 32, 1, P("ink"));
    }
  } else if (p.painter == "door") {
    c = face(p.material, 0);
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
    c = fillWith(material("sky"));
    for (int i = 0; i < 4; ++i) c.fillCircle(6 + i * 7, 16 + (i % 2) * 6, variant % 2 ? 2 : 1.2, variant % 2 ? P("yellow") : P("white"));
  } else if (p.painter == "figuretop" || p.painter == "figurebottom") {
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
  std::vector<Canvas> out(size_t(cat_.autotileSt));
  // Upper-layer objects that span several cells are painted whole, then cut.
  static const std::map<int, std::pair<int, int>> spans = {{6, {1, 2}}, {8, {2, 1}}, {10, {2, 2}}, {14, {3, 2}}, {20, {2, 3}}, {26, {3, 3}}};
  int id = 0;
  while (id < cat_.autotileSt) {
    if (auto it = plain_.find(id); it != plain_.end()) {
      out[size_t(id)] = plain(id, it->second);
      ++id;
      continue;
    }
    TileEntry t = id < int(cat_.tiles.size()) ? cat_.tiles[size_t(id)] : TileEntry{};
    bool upper = id >= cat_.upperSt;
    if (!upper) {  // a floor nobody described: plain ground
      out[size_t(id)] = fillWith(material(t.blocking ? "stone" : "dirt"));
      ++id;
      continue;
    }
    auto span = spans.find(t.placement);
    int w = span == spans.end() ? 1 : span->second.first, h = span == spans.end() ? 1 : span->second.second;
    Canvas obj(32 * w, 32 * h);
    Rng r{uint64_t(id) * 2654435761u};
    if (t.placement == 47 || t.placement == 48) {
      obj.fillCircle(16, 16, 15, P("yellow").withAlpha(60));
      obj.fillCircle(16, 16, 9, P("yellow").withAlpha(80));
    } else if (w * h > 1) {
      // Big things: trees, boulders, houses and pillars by their footprint.
      double W = 32.0 * w, H = 32.0 * h;
      int pick = r.range(0, 2);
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
        for (int i = 0; i < 4; ++i) obj.fillCircle(r.range(6, 26), r.range(6, 26), 2, i % 2 ? P("pink") : P("yellow"));
      } else {
        Symbols::draw(obj, s, 8, 8, 16, {});
      }
      obj.outline(P("outline"));
    }
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (id + j * w + i < cat_.autotileSt) out[size_t(id + j * w + i)] = obj.crop(32 * i, 32 * j, 32, 32);
    id += w * h;
  }
  return out;
}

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
    auto in = [&](int u, int v) { return u < b && v < b && (u + v) < 2 * b - 2; };
    return in(x, y) || in(31 - x, y) || in(x, 31 - y) || in(31 - x, 31 - y);
  };
  std::vector<Canvas> cells;
  for (int k = 0; k < 6; ++k) {
    Canvas c(32, 32);
    auto inside = [&](int x, int y) {
      if (k == 0) return roundedInside(x, y, 32);
      if (k == 1) return !cornerNotch(x, y);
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

std::vector<Canvas> TilePainter::autotileCells() const {
  std::vector<Canvas> out;
  int ids = cat_.tiles.empty() ? cat_.autotileUpperSt + 3 - cat_.autotileSt : int(cat_.tiles.size()) - cat_.autotileSt;
  for (int k = 0; k < ids; ++k) {
    int id = cat_.autotileSt + k;
    bool animated = id >= cat_.autotileAnimSt && id < cat_.autotileUpperSt;
    auto it = auto_.find(k);
    Auto a = it != auto_.end() ? it->second : Auto{id >= cat_.autotileUpperSt ? "planks" : "grass", id >= cat_.autotileUpperSt ? "none" : "dirt"};
    for (int f = 0; f < (animated ? 3 : 1); ++f)
      for (Canvas& c : autotile(a, f)) out.push_back(c);
  }
  return out;
}

}  // namespace media
