#include "CreaturePainter.h"

#include <cmath>
#include <functional>
#include <map>

#include "Palette.h"
#include "Rng.h"
#include "Symbols.h"

namespace media {

namespace {

struct Ctx {
  Canvas& c;
  const CreatureRecipe& r;
  Rng& rng;
  Rgba body, accent, dark, light, eye;
  bool has(const char* f) const { return r.features.count(f) != 0; }
};

Rgba P(const char* n) { return Palette::get(n); }

void eyes(Ctx& k, double x, double y, double gap, int size = 1) {
  Rgba white = P("white");
  if (k.has("glow")) white = P("yellow");
  if (k.has("redeyes")) white = P("red");
  for (double ex : {x, x + gap}) {
    k.c.fillRect(int(ex), int(y), size + 1, size + 1, white);
    k.c.set(int(ex) + size, int(y) + size, k.eye);
  }
}

void horns(Ctx& k, double x, double y) {
  Rgba h = P("bone");
  k.c.fillPolygon({{x - 4, y}, {x - 6, y - 6}, {x - 2, y - 1}}, h);
  k.c.fillPolygon({{x + 4, y}, {x + 6, y - 6}, {x + 2, y - 1}}, h);
}

void wingsBehind(Ctx& k, double cx, double cy, Rgba col) {
  k.c.fillPolygon({{cx, cy}, {cx - 13, cy - 9}, {cx - 14, cy + 1}, {cx - 9, cy + 5}}, col);
  k.c.fillPolygon({{cx, cy}, {cx + 13, cy - 9}, {cx + 14, cy + 1}, {cx + 9, cy + 5}}, col.shade(0.85));
}

void weapon(Ctx& k, int x, int y) {
  static const char* kinds[] = {"sword", "axe", "spear", "staff", "bow", "hammer", "club", "trident", "scythe", "dagger", "wand", "claw"};
  for (const char* w : kinds)
    if (k.has(w)) {
      Symbols::draw(k.c, w, x, y, 16, {});
      return;
    }
}

void humanoid(Ctx& k) {
  bool big = k.has("big"), small = k.has("small"), robe = k.has("robe"), bones = k.has("skeleton");
  double s = big ? 1.2 : small ? 0.78 : 1.0;
  double cx = 15.5, top = 32 - 28 * s;
  double headR = 4.2 * s * (small ? 1.2 : 1.0);
  double hy = top + headR + 1;
  Rgba skin = bones ? P("bone") : k.has("skin") ? P("skin") : k.body.mix(k.accent, 0.0);
  Rgba cloth = k.accent;
  if (k.has("wings")) wingsBehind(k, cx, hy + 8 * s, k.has("batwings") ? P("ink") : P("white"));
  if (k.has("cape")) k.c.fillPolygon({{cx - 5 * s, hy + 4}, {cx + 5 * s, hy + 4}, {cx + 8 * s, 31}, {cx - 8 * s, 31}}, k.dark);
  if (k.has("tail")) k.c.thickLine(cx - 3, 25, cx - 11, 29, 2, k.body);
  // Legs, torso, arms.
  double torsoW = (big ? 6.5 : 4.5) * s, torsoTop = hy + headR, legTop = torsoTop + 9 * s;
  if (robe) {
    k.c.fillPolygon({{cx - torsoW, torsoTop}, {cx + torsoW, torsoTop}, {cx + torsoW + 3, 31}, {cx - torsoW - 3, 31}}, cloth);
    k.c.fillRect(int(cx - torsoW - 3), 29, int(2 * torsoW + 7), 2, cloth.shade(0.7));
  } else {
    Rgba leg = bones ? P("bone") : k.has("bare") ? skin : cloth.shade(0.7);
    k.c.fillRect(int(cx - torsoW + 1), int(legTop), int(torsoW - 1), int(31 - legTop), leg);
    k.c.fillRect(int(cx + 1), int(legTop), int(torsoW - 1), int(31 - legTop), leg);
    k.c.fillRect(int(cx - torsoW), 30, int(torsoW), 2, P("darkbrown"));
    k.c.fillRect(int(cx + 1), 30, int(torsoW), 2, P("darkbrown"));
    k.c.fillRect(int(cx - torsoW), int(torsoTop), int(2 * torsoW + 1), int(legTop - torsoTop + 1), bones ? P("bone") : cloth);
    if (bones) for (int i = 0; i < 3; ++i) k.c.fillRect(int(cx - torsoW + 1), int(torsoTop + 2 + 2 * i), int(2 * torsoW - 1), 1, P("shadow"));
    if (k.has("belt")) k.c.fillRect(int(cx - torsoW), int(legTop - 1), int(2 * torsoW + 1), 1, P("darkbrown"));
  }
  Rgba arm = k.has("sleeves") ? cloth : skin;
  k.c.thickLine(cx - torsoW - 1, torsoTop + 1, cx - torsoW - 2, torsoTop + 8 * s, 2.2 * s, arm);
  k.c.thickLine(cx + torsoW + 1, torsoTop + 1, cx + torsoW + 3, torsoTop + 7 * s, 2.2 * s, arm);
  // Head.
  if (k.has("ears")) {
    k.c.fillPolygon({{cx - headR, hy}, {cx - headR - 3, hy - 4}, {cx - headR + 1, hy - 2}}, skin);
    k.c.fillPolygon({{cx + headR, hy}, {cx + headR + 3, hy - 4}, {cx + headR - 1, hy - 2}}, skin);
  }
  k.c.fillCircle(cx, hy, headR, skin);
  if (k.has("snout")) k.c.fillEllipse(cx + headR * 0.6, hy + 1.5, headR * 0.6, headR * 0.45, skin.shade(0.85));
  if (k.has("hair")) k.c.fillEllipse(cx, hy - headR * 0.55, headR, headR * 0.5, k.has("blonde") ? P("yellow") : P("brown"));
  if (k.has("hood")) {
    k.c.fillEllipse(cx, hy - 1, headR + 1.5, headR + 1, cloth.shade(0.8));
    k.c.fillEllipse(cx + 0.5, hy + 1, headR * 0.7, headR * 0.75, bones ? P("outline") : P("ink"));
  }
  if (bones) {
    eyes(k, cx - 2.5, hy - 1, 3, 1);
    k.c.fillRect(int(cx - 2), int(hy + 2), 4, 1, P("shadow"));
  } else if (!k.has("hood")) {
    eyes(k, cx - 2.5, hy - 1, 3, 0);
  } else {
    eyes(k, cx - 2, hy, 3, 0);
  }
  if (k.has("beard")) k.c.fillPolygon({{cx - headR + 1, hy + 1}, {cx + headR - 1, hy + 1}, {cx, hy + headR + 5}}, P("white").shade(0.9));
  if (k.has("horns")) horns(k, cx, hy - headR + 2);
  if (k.has("wizardhat")) k.c.fillPolygon({{cx - headR - 2, hy - headR + 2}, {cx + headR + 2, hy - headR + 2}, {cx + 2, hy - headR - 9}}, k.dark);
  if (k.has("helmet")) {
    k.c.fillEllipse(cx, hy - 1.5, headR + 0.5, headR * 0.8, P("silver"));
    k.c.fillRect(int(cx - headR), int(hy - 1), int(2 * headR + 1), 1, P("slate"));
  }
  if (k.has("crown")) Symbols::draw(k.c, "crown", int(cx - 5), int(hy - headR - 7), 10, {});
  if (k.has("halo")) k.c.ring(cx, hy - headR - 2, 4, 1, P("goldlight"));
  if (k.has("shield")) Symbols::draw(k.c, "shield", int(cx - torsoW - 8), int(torsoTop), 11, k.accent.shade(0.9));
  weapon(k, int(cx + torsoW - 2), int(torsoTop - 8));
}

void beast(Ctx& k) {
  bool big = k.has("big"), small = k.has("small");
  double s = big ? 1.25 : small ? 0.7 : 1.0;
  double rx = 10 * s, ry = 5.5 * s, legH = 5 * s, bx = 14, by = 31 - legH - ry + 1;
  if (k.has("wings")) wingsBehind(k, bx, by - 2, k.has("batwings") ? P("ink") : k.accent);
  if (k.has("tail")) k.c.thickLine(bx - rx + 1, by - 1, bx - rx - 4, by - 6, 2, k.body);
  for (double lx : {bx - rx + 2, bx - rx + 5, bx + rx - 5, bx + rx - 2}) {
    k.c.fillRect(int(lx), int(by), 2, int(32 - by), lx < bx ? k.body.shade(0.8) : k.body);
    k.c.fillRect(int(lx), 30, 2, 2, k.body.shade(0.55));  // hooves and paws
  }
  k.c.fillEllipse(bx, by, rx, ry, k.body);
  if (k.has("wool")) {
    Rng r(7);
    for (int i = 0; i < 9; ++i) k.c.fillCircle(bx - rx + 2 + r.unit() * 2 * (rx - 2), by - ry + 1 + r.unit() * ry, 2.6, P("white"));
  }
  if (k.has("spots")) for (int i = 0; i < 4; ++i) k.c.fillCircle(bx - 5 + i * 3.5, by - 1 + (i % 2), 1.3, k.accent);
  if (k.has("stripes")) for (int i = 0; i < 4; ++i) k.c.fillRect(int(bx - 6 + i * 4), int(by - ry + 1), 1, int(ry), k.dark);
  if (k.has("shell")) k.c.fillEllipse(bx, by - 2, rx * 0.9, ry * 1.1, k.accent);
  if (k.has("spikes")) for (int i = 0; i < 4; ++i) k.c.fillPolygon({{bx - 6 + i * 4.0, by - ry + 1}, {bx - 4 + i * 4.0, by - ry - 4}, {bx - 2 + i * 4.0, by - ry + 1}}, k.accent);
  // Neck and head, to the right.
  double hx = bx + rx + 1, hy = by - ry - 2 * s, hr = 4.2 * s;
  k.c.thickLine(bx + rx - 3, by - 1, hx, hy, 4 * s, k.body);
  if (k.has("mane")) k.c.fillCircle(hx - 1, hy, hr + 2.5, k.accent);
  if (k.has("ears")) {
    k.c.fillPolygon({{hx - 3, hy - 2}, {hx - 3, hy - hr - 4}, {hx, hy - 3}}, k.body);
    k.c.fillPolygon({{hx + 1, hy - 2}, {hx + 2, hy - hr - 4}, {hx + 3, hy - 2}}, k.body.shade(0.85));
  }
  k.c.fillCircle(hx, hy, hr, k.body);
  k.c.fillEllipse(hx + hr * 0.8, hy + 1.2, hr * 0.8, hr * 0.55, k.has("wool") ? P("darkstone") : k.body.shade(0.9));
  k.c.set(int(hx + hr * 1.5), int(hy + 0.5), P("outline"));
  eyes(k, hx, hy - 2, 0, 0);
  if (k.has("horns")) {
    k.c.fillPolygon({{hx - 2, hy - hr + 1}, {hx - 5, hy - hr - 5}, {hx, hy - hr}}, P("bone"));
    k.c.fillPolygon({{hx + 1, hy - hr + 1}, {hx + 3, hy - hr - 5}, {hx + 3, hy - hr + 1}}, P("bone"));
  }
  if (k.has("fangs")) k.c.fillRect(int(hx + hr), int(hy + 2), 1, 2, P("white"));
  if (k.has("saddle")) k.c.fillRect(int(bx - 3), int(by - ry), 6, 3, k.accent);
}

void bird(Ctx& k) {
  double cx = 15, cy = 18;
  if (k.has("tail")) k.c.fillPolygon({{cx - 7, cy}, {cx - 14, cy - 4}, {cx - 13, cy + 3}}, k.accent);
  k.c.fillEllipse(cx, cy, 8, 6, k.body);
  k.c.fillCircle(cx + 7, cy - 6, 4.5, k.body);
  k.c.fillPolygon({{cx + 10, cy - 7}, {cx + 16, cy - 5}, {cx + 10, cy - 4}}, k.has("beakdark") ? P("ink") : P("yellow"));
  eyes(k, cx + 8, cy - 8, 0, 0);
  // Raised wing.
  k.c.fillPolygon({{cx - 4, cy - 2}, {cx - 2, cy - 15}, {cx + 6, cy - 10}, {cx + 4, cy + 1}}, k.accent);
  k.c.fillPolygon({{cx - 2, cy - 13}, {cx + 1, cy - 12}, {cx, cy - 2}}, k.accent.shade(0.8));
  k.c.fillRect(int(cx - 2), int(cy + 5), 1, 6, P("orange"));
  k.c.fillRect(int(cx + 2), int(cy + 5), 1, 6, P("orange"));
  k.c.fillRect(int(cx - 3), int(cy + 10), 3, 1, P("orange"));
  k.c.fillRect(int(cx + 1), int(cy + 10), 3, 1, P("orange"));
  if (k.has("crest")) k.c.fillPolygon({{cx + 5, cy - 10}, {cx + 4, cy - 15}, {cx + 8, cy - 10}}, k.accent);
  if (k.has("flame")) Symbols::draw(k.c, "flame", int(cx - 16), int(cy - 8), 12, {});
}

void serpent(Ctx& k) {
  std::vector<std::pair<double, double>> spine;
  for (double t = 0; t <= 1.0; t += 0.02) spine.push_back({4 + t * 20, 26 - 6 * std::sin(t * 2.5 * M_PI) - t * 8});
  for (size_t i = 0; i + 1 < spine.size(); ++i) {
    double w = 2 + 3.5 * double(i) / spine.size();
    k.c.thickLine(spine[i].first, spine[i].second, spine[i + 1].first, spine[i + 1].second, w, k.body);
  }
  for (size_t i = 4; i + 1 < spine.size(); i += 6)
    k.c.fillCircle(spine[i].first, spine[i].second + 1, 1, k.accent);
  auto [hx, hy] = spine.back();
  k.c.fillEllipse(hx + 1, hy - 2, 5, 4, k.body);
  k.c.line(int(hx + 6), int(hy - 1), int(hx + 9), int(hy - 1), P("red"));
  eyes(k, hx + 1, hy - 4, 0, 0);
  if (k.has("hood")) k.c.fillEllipse(hx - 2, hy + 1, 3, 6, k.accent);
  if (k.has("horns")) horns(k, hx + 1, hy - 4);
  if (k.has("wings")) wingsBehind(k, 14, 18, k.accent);
  if (k.has("heads")) {
    k.c.thickLine(hx - 8, hy + 4, hx - 12, hy - 6, 3, k.body);
    k.c.fillEllipse(hx - 11, hy - 8, 4, 3, k.body);
    eyes(k, hx - 11, hy - 9, 0, 0);
    k.c.thickLine(hx - 3, hy + 4, hx - 2, hy - 10, 3, k.body);
    k.c.fillEllipse(hx - 1, hy - 12, 4, 3, k.body);
    eyes(k, hx - 1, hy - 13, 0, 0);
  }
}

void slime(Ctx& k) {
  k.c.fillEllipse(16, 24, 12, 8, k.body.withAlpha(235));
  k.c.fillEllipse(16, 18, 8, 8, k.body.withAlpha(235));
  k.c.fillEllipse(12, 15, 2, 3, P("white").withAlpha(200));
  eyes(k, 14, 20, 5, 1);
  k.c.fillRect(15, 25, 4, 1, k.dark);
  if (k.has("core")) k.c.fillCircle(16, 24, 2.5, k.accent);
  if (k.has("crown")) Symbols::draw(k.c, "crown", 11, 4, 10, {});
}

void insect(Ctx& k) {
  if (k.has("wings")) {
    k.c.fillEllipse(11, 9, 6, 4, P("ice").withAlpha(170));
    k.c.fillEllipse(18, 8, 6, 4, P("ice").withAlpha(170));
  }
  for (int i = 0; i < 3; ++i) {
    int lx = 10 + i * 5;
    k.c.line(lx, 20, lx - 3, 27, P("outline"));
    k.c.line(lx + 1, 20, lx + 4, 27, P("outline"));
  }
  k.c.fillEllipse(8, 19, 6, 4.5, k.body);                       // abdomen
  if (k.has("stripes")) for (int i = 0; i < 3; ++i) k.c.fillRect(4 + 3 * i, 16, 1, 7, k.dark);
  k.c.fillEllipse(16, 18, 3.5, 3.5, k.body.shade(0.9));         // thorax
  k.c.fillCircle(23, 16, 4, k.body);                            // head
  eyes(k, 23, 14, 0, 1);
  k.c.line(24, 12, 27, 6, P("outline"));
  k.c.line(22, 12, 22, 6, P("outline"));
  if (k.has("stinger")) k.c.fillPolygon({{3, 19}, {0, 21}, {3, 21}}, P("outline"));
  if (k.has("pincers")) {
    k.c.fillPolygon({{26, 18}, {31, 16}, {29, 19}}, k.accent);
    k.c.fillPolygon({{26, 19}, {31, 22}, {28, 20}}, k.accent);
  }
}

void spirit(Ctx& k) {
  Rgba b = k.body.withAlpha(220);
  k.c.fillPolygon({{9, 18}, {23, 18}, {20, 26}, {16, 31}, {14, 25}, {10, 28}}, b.withAlpha(170));
  k.c.fillCircle(16, 14, 8, b);
  k.c.fillCircle(16, 13, 5, k.accent.withAlpha(200));
  eyes(k, 13, 12, 5, 1);
  if (k.has("flame")) k.c.fillPolygon({{10, 10}, {14, 1}, {16, 7}, {19, 0}, {22, 10}}, k.accent.withAlpha(200));
  if (k.has("sparks")) for (int i = 0; i < 5; ++i) k.c.set(4 + i * 6, 4 + (i * 7) % 20, P("white"));
  if (k.has("horns")) horns(k, 16, 7);
  if (k.has("crown")) Symbols::draw(k.c, "crown", 11, 0, 10, {});
}

void golem(Ctx& k) {
  Rgba b = k.body;
  k.c.fillRect(9, 11, 14, 12, b);                 // chest
  k.c.fillRect(11, 23, 4, 8, b.shade(0.85));
  k.c.fillRect(17, 23, 4, 8, b.shade(0.85));
  k.c.fillRect(4, 12, 5, 12, b.shade(0.9));       // arms
  k.c.fillRect(23, 12, 5, 12, b.shade(0.9));
  k.c.fillRect(12, 4, 8, 7, b);                   // head
  eyes(k, 13, 6, 4, 1);
  k.c.line(12, 15, 16, 19, b.shade(0.6));
  k.c.line(19, 13, 21, 18, b.shade(0.6));
  if (k.has("core")) k.c.fillCircle(16, 16, 2, k.accent);
  if (k.has("moss")) for (int i = 0; i < 6; ++i) k.c.fillRect(9 + i * 2, 11, 2, 1 + i % 2, P("green"));
  if (k.has("crystals")) {
    k.c.fillPolygon({{6, 12}, {7, 5}, {9, 12}}, k.accent);
    k.c.fillPolygon({{23, 12}, {25, 4}, {27, 12}}, k.accent);
  }
}

void fish(Ctx& k) {
  k.c.fillEllipse(15, 17, 10, 6, k.body);
  k.c.fillPolygon({{6, 17}, {0, 10}, {1, 24}}, k.accent);
  k.c.fillPolygon({{12, 11}, {17, 5}, {20, 12}}, k.accent);
  k.c.fillPolygon({{12, 22}, {15, 27}, {18, 22}}, k.accent);
  eyes(k, 20, 14, 0, 1);
  k.c.line(22, 20, 25, 19, k.dark);
  if (k.has("fangs")) k.c.fillRect(22, 20, 1, 2, P("white"));
  if (k.has("stripes")) for (int i = 0; i < 3; ++i) k.c.fillRect(10 + i * 3, 13, 1, 8, k.dark);
}

void plant(Ctx& k) {
  if (k.has("flower")) {
    k.c.fillRect(15, 16, 3, 15, P("green"));
    k.c.fillEllipse(11, 24, 4, 2, P("green"));
    k.c.fillEllipse(21, 21, 4, 2, P("green"));
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3;
      k.c.fillCircle(16 + 5.5 * std::cos(a), 10 + 5.5 * std::sin(a), 3.5, k.accent);
    }
    k.c.fillCircle(16, 10, 4, k.body);
    eyes(k, 14, 9, 3, 0);
    if (k.has("fangs")) k.c.fillRect(14, 12, 5, 1, P("white"));
    return;
  }
  // A walking tree or shrub with a face in the trunk.
  k.c.fillRect(12, 14, 9, 15, P("brown"));
  k.c.thickLine(12, 28, 8, 31, 3, P("brown"));
  k.c.thickLine(20, 28, 24, 31, 3, P("brown"));
  k.c.thickLine(12, 17, 5, 12, 2.5, P("brown"));
  k.c.thickLine(20, 17, 27, 12, 2.5, P("brown"));
  k.c.fillCircle(16, 8, 8, k.body);
  k.c.fillCircle(8, 11, 5, k.body.shade(0.9));
  k.c.fillCircle(24, 11, 5, k.body.shade(0.9));
  if (k.has("fruit")) for (int i = 0; i < 3; ++i) k.c.fillCircle(11 + i * 5, 6 + (i % 2) * 4, 1.5, k.accent);
  eyes(k, 14, 18, 3, 0);
  k.c.fillRect(15, 22, 3, 1, P("darkbrown"));
}

void eyeball(Ctx& k) {
  if (k.has("wings")) wingsBehind(k, 16, 14, P("ink"));
  for (int i = 0; i < 4; ++i) k.c.thickLine(12 + i * 3, 20, 9 + i * 5, 30, 2, k.accent);
  k.c.fillCircle(16, 14, 9, k.body);
  k.c.fillCircle(17, 14, 4.5, P("white"));
  k.c.fillCircle(18, 14, 2.5, k.accent.shade(0.7));
  k.c.set(18, 14, P("outline"));
  k.c.set(16, 12, P("white"));
}

void wall(Ctx& k) {
  Rgba s = k.body;
  k.c.fillRect(1, 6, 30, 25, s);
  for (int row = 0; row < 5; ++row) {
    int y = 6 + row * 5;
    k.c.fillRect(1, y, 30, 1, s.shade(0.6));
    for (int x = (row % 2 ? 4 : 9); x < 31; x += 10) k.c.fillRect(x, y, 1, 5, s.shade(0.6));
  }
  for (int x = 1; x < 31; x += 6) k.c.fillRect(x, 2, 4, 4, s);
  eyes(k, 12, 15, 6, 1);
}

void crab(Ctx& k) {
  for (int i = 0; i < 3; ++i) {
    k.c.line(10 + i * 2, 22, 5 + i * 2, 28, P("outline"));
    k.c.line(22 - i * 2, 22, 27 - i * 2, 28, P("outline"));
  }
  k.c.fillEllipse(16, 20, 10, 6, k.body);
  k.c.fillCircle(5, 11, 4, k.body);
  k.c.fillCircle(27, 11, 4, k.body);
  k.c.fillPolygon({{5, 11}, {9, 7}, {7, 12}}, Rgba{});
  k.c.thickLine(8, 17, 6, 13, 2, k.body);
  k.c.thickLine(24, 17, 26, 13, 2, k.body);
  k.c.fillRect(13, 11, 1, 4, P("outline"));
  k.c.fillRect(19, 11, 1, 4, P("outline"));
  eyes(k, 12, 10, 6, 1);
}

void bat(Ctx& k) {
  k.c.fillPolygon({{16, 14}, {2, 6}, {4, 12}, {1, 18}, {6, 16}, {9, 20}, {13, 18}}, k.accent);
  k.c.fillPolygon({{16, 14}, {30, 6}, {28, 12}, {31, 18}, {26, 16}, {23, 20}, {19, 18}}, k.accent);
  k.c.fillEllipse(16, 17, 4, 6, k.body);
  k.c.fillPolygon({{13, 12}, {13, 7}, {15, 11}}, k.body);
  k.c.fillPolygon({{19, 12}, {19, 7}, {17, 11}}, k.body);
  eyes(k, 14, 14, 3, 0);
  k.c.set(15, 19, P("white"));
  k.c.set(17, 19, P("white"));
}

const std::map<std::string, std::function<void(Ctx&)>>& plans() {
  static const std::map<std::string, std::function<void(Ctx&)>> p = {
      {"humanoid", humanoid}, {"beast", beast}, {"bird", bird},   {"serpent", serpent}, {"slime", slime},
      {"insect", insect},     {"spirit", spirit}, {"golem", golem}, {"fish", fish},     {"plant", plant},
      {"eye", eyeball},       {"wall", wall},   {"crab", crab},   {"bat", bat},
  };
  return p;
}

}  // namespace

bool CreaturePainter::knownPlan(const std::string& plan) { return plans().count(plan) != 0; }

Canvas CreaturePainter::paint(const CreatureRecipe& recipe, unsigned seed) {
  Canvas c(32, 32);
  Rng rng(seed);
  Rgba body = Palette::get(recipe.body), accent = Palette::get(recipe.accent);
  // A slight seeded shift of brightness keeps look-alike kinds apart.
  double v = 0.9 + 0.2 * rng.unit();
  body = body.shade(v);
  Ctx k{c, recipe, rng, body, accent, body.shade(0.6), body.shade(1.3), Palette::get("outline")};
  auto it = plans().find(recipe.plan);
  (it == plans().end() ? plans().at("humanoid") : it->second)(k);
  c.shadeEdges(0.78, 1.12);
  c.outline(Palette::get("outline"));
  return c;
}

}  // namespace media
