#include "ReptilePlans.h"

#include <cmath>
#include <vector>

#include "Palette.h"

namespace media {

namespace {
// A bat-like wing raised from the shoulder (x, y): bones spreading to the tips, skin between.
void dragonWing(CreatureCanvas& k, double x, double y, double s, Rgba skin, Rgba bone, bool tattered) {
  std::vector<std::pair<double, double>> tips = {{x - 9 * s, y - 14 * s}, {x - 14 * s, y - 8 * s}, {x - 15 * s, y - 1 * s}};
  if (!tattered) k.c.fillPolygon({{x, y}, tips[0], {x - 11 * s, y - 9 * s}, tips[1], {x - 12 * s, y - 3 * s}, tips[2], {x - 6 * s, y + 2}}, skin);
  else k.c.fillPolygon({{x, y}, tips[0], {x - 10 * s, y - 7 * s}, {x - 7 * s, y - 2 * s}}, skin);
  for (auto [tx, ty] : tips) k.c.thickLine(x, y, tx, ty, 1.2, bone);
}
}  // namespace

void ReptilePlans::dragon(CreatureCanvas& k) {
  // Side on, facing right: a heavy body on four clawed legs, a long neck up to a horned head,
  // wings raised from the back and a spiked tail sweeping round behind. A skeleton is drawn
  // as bones only: ribs, bare wing fingers and a skull with burning eyes.
  bool bones = k.has("skeleton");
  double s = k.has("big") ? 1.0 : 0.88;
  Rgba b = k.body, belly = bones ? k.body : k.accent;
  Rgba wingSkin = bones ? P("slate").withAlpha(200) : b.shade(0.75);
  dragonWing(k, 13, 15, s, wingSkin, bones ? b : b.shade(0.6), bones);
  // Tail sweeping back to the left, spikes along it.
  for (int i = 0; i <= 20; ++i) {
    double t = i / 20.0;
    k.c.fillCircle(9 - 8 * t, 24 - 6 * t * t, (2.6 - 1.8 * t) * s, b);
  }
  k.c.fillPolygon({{1, 17}, {0, 14}, {3, 16}}, b.shade(0.8));
  // Legs, then the body over them.
  for (double lx : {8.0, 12.0, 18.0, 22.0}) {
    k.c.fillRect(int(lx), 24, 3, 6, lx == 8.0 || lx == 18.0 ? b.shade(0.8) : b);
    k.c.fillRect(int(lx) - 1, 30, 4, 2, b.shade(0.6));
  }
  k.c.fillEllipse(15, 22, 9 * s, 5 * s, b);
  if (bones) {
    k.c.fillRect(7, 22, 16, 1, P("shadow"));
    for (int i = 0; i < 5; ++i) k.c.fillRect(9 + 3 * i, 18, 1, 8, P("shadow"));
  } else {
    k.c.fillEllipse(16, 25, 7 * s, 2 * s, belly);
    for (int i = 0; i < 3; ++i) k.c.fillPolygon({{9 + 4.0 * i, 18}, {11 + 4.0 * i, 14}, {13 + 4.0 * i, 18}}, k.accent.shade(0.9));
  }
  // Neck and head.
  k.c.thickLine(21, 20, 25, 10, 4 * s, b);
  if (bones) for (int i = 0; i < 3; ++i) k.c.fillRect(22 + i, 17 - 3 * i, 3, 1, P("shadow"));
  k.c.fillEllipse(26, 9, 4 * s, 3.2 * s, b);
  k.c.fillEllipse(29.5, 10.5, 2.5 * s, 1.8 * s, b.shade(0.9));                    // snout
  k.c.fillPolygon({{24, 7}, {21, 2}, {26, 6}}, P("bone"));                          // horns
  k.c.fillPolygon({{26, 6}, {25, 1}, {28, 6}}, P("bone").shade(0.85));
  if (bones) {
    k.c.fillRect(25, 8, 2, 2, P("outline"));
    k.c.set(25, 8, k.has("greeneyes") ? P("lime") : P("red"));
    k.c.fillRect(27, 11, 4, 1, P("shadow"));
  } else {
    k.eyes(26, 8, 0, 0);
    k.c.set(31, 10, P("outline"));
  }
}

void ReptilePlans::reptile(CreatureCanvas& k) {
  // Long and low, facing right: a tapering tail on the left, splayed short legs, a long snout.
  bool big = k.has("big"), small = k.has("small");
  double s = big ? 1.1 : small ? 0.8 : 1.0, y = 25;
  Rgba b = k.body;
  for (int i = 0; i <= 20; ++i) {
    double t = i / 20.0;
    k.c.fillCircle(12 - 11 * t, y + 1 + 2 * t, (3 - 2.2 * t) * s, b);
  }
  for (double lx : {8.0, 19.0}) {
    k.c.thickLine(lx, y + 1, lx - 2, 30, 2, b.shade(0.8));
    k.c.thickLine(lx + 3, y + 1, lx + 5, 30, 2, b);
  }
  k.c.fillEllipse(15, y, 9 * s, 3.6 * s, b);
  double jaw = k.has("longsnout") ? 8 : 5;
  k.c.fillEllipse(24, y - 2, 3.6 * s, 2.8 * s, b);
  k.c.fillPolygon({{25, y - 4}, {25 + jaw, y - 1.5}, {25 + jaw, y}, {25, y + 0.5}}, b.shade(0.95));
  k.c.line(26, int(y - 1), int(25 + jaw), int(y - 1), b.shade(0.55));
  if (k.has("fangs")) for (int x = 27; x < 25 + jaw; x += 2) k.c.set(x, int(y), P("white"));
  k.eyes(24, y - 4, 0, 0);
  if (k.has("spots")) for (int i = 0; i < 4; ++i) k.c.fillCircle(9 + i * 3.5, y - 1 + (i % 2), 1.1, k.accent);
  if (k.has("spikes")) for (int i = 0; i < 5; ++i) k.c.fillPolygon({{6 + 3.0 * i, y - 3}, {7.5 + 3.0 * i, y - 6}, {9 + 3.0 * i, y - 3}}, k.accent);
  if (k.has("stripes")) for (int i = 0; i < 4; ++i) k.c.fillRect(9 + 3 * i, int(y - 3), 1, 5, k.dark);
}

void ReptilePlans::frog(CreatureCanvas& k) {
  // Squatting, facing us: a wide body, eyes bulging on top, a wide mouth and folded legs.
  bool big = k.has("big");
  double s = big ? 1.15 : 1.0, cy = 22;
  Rgba b = k.body;
  k.c.fillEllipse(5, 27, 5 * s, 3.5 * s, b.shade(0.85));   // folded back legs
  k.c.fillEllipse(27, 27, 5 * s, 3.5 * s, b.shade(0.85));
  k.c.fillEllipse(16, cy, 12 * s, 8 * s, b);
  k.c.fillEllipse(16, cy + 4, 8 * s, 4 * s, k.accent);     // pale belly
  for (double ex : {10.0, 22.0}) {
    k.c.fillCircle(ex, cy - 7 * s, 3.6 * s, b);
    k.c.fillCircle(ex, cy - 7.5 * s, 2 * s, P("yellow"));
    k.c.fillRect(int(ex) - 1, int(cy - 8 * s), 2, 2, P("outline"));
  }
  k.c.line(8, int(cy - 1), 24, int(cy - 1), b.shade(0.5));
  k.c.line(7, int(cy - 2), 8, int(cy - 1), b.shade(0.5));
  k.c.line(24, int(cy - 1), 25, int(cy - 2), b.shade(0.5));
  for (double fx : {10.0, 21.0}) k.c.fillRect(int(fx), 29, 3, 2, b.shade(0.7));  // front feet
  if (k.has("spots"))
    for (auto [x, y] : std::vector<std::pair<double, double>>{{7, 19}, {24, 18}, {5, 23}, {27, 23}, {12, 16}}) k.c.fillCircle(x, y, 1.3, k.dark);
}

void ReptilePlans::turtle(CreatureCanvas& k) {
  // Side on, facing right: a high domed shell over stubby legs, the head poking out in front.
  bool big = k.has("big");
  double s = big ? 1.15 : 1.0;
  Rgba b = k.body, shell = k.accent;
  for (double lx : {7.0, 12.0, 19.0, 23.0}) k.c.fillRect(int(lx), 25, 3, 5, b.shade(lx == 7.0 || lx == 19.0 ? 0.8 : 1.0));
  k.c.thickLine(24, 23, 28, 19, 3.5, b);
  k.c.fillEllipse(28, 18, 3.2, 2.6, b);
  k.eyes(28, 17, 0, 0);
  k.c.set(31, 19, P("outline"));
  k.c.fillPolygon({{4, 24}, {2, 26}, {6, 25}}, b);
  std::vector<std::pair<double, double>> dome;
  for (int i = 0; i <= 16; ++i) {
    double a = M_PI + i * M_PI / 16;
    dome.push_back({15 + 12 * s * std::cos(a), 25 + 11 * s * std::sin(a)});
  }
  k.c.fillPolygon(dome, shell);
  k.c.fillRect(3, 24, 25, 2, shell.shade(0.7));
  for (auto [x, y] : std::vector<std::pair<double, double>>{{10, 20}, {16, 17}, {21, 20}, {15, 22}}) k.c.fillEllipse(x, y, 2.5, 1.8, shell.shade(1.25));
}

}  // namespace media
