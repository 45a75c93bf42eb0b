#include "BeastPlans.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Palette.h"
#include "Rng.h"

namespace media {

namespace {

// Points round an ellipse, for a polygon that bends (a tail, a shell).
std::vector<std::pair<double, double>> arc(double cx, double cy, double rx, double ry, double from, double to, int n) {
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i <= n; ++i) {
    const double a = from + (to - from) * i / n;
    out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return out;
}

// A short leg ending in a darker hoof or paw, `w` wide, from `top` down to the ground.
void leg(CreatureCanvas& k, double x, double top, int w, Rgba col) {
  k.c.fillRect(int(x), int(top), w, int(30 - top), col);
  k.c.fillRect(int(x), 30, w, 2, col.shade(0.55));
}

// Horns curled round like a ram's, on a head at (hx, hy) of radius r.
void curledHorns(CreatureCanvas& k, double hx, double hy, double r) {
  const Rgba horn = P("bone").shade(0.9);
  k.c.ring(hx - r * 0.4, hy - r * 0.1, r * 0.95, 1.6, horn);
  k.c.fillCircle(hx - r * 0.4, hy - r * 0.1, r * 0.3, horn.shade(0.8));
}

}  // namespace

void BeastPlans::hare(CreatureCanvas& k) {
  // Crouched on the ground with its big hind leg under it, long ears up, a white scut.
  const Rgba b = k.body, belly = k.accent;
  k.c.fillCircle(5, 21, 2.6, P("white"));                        // the scut
  k.c.fillEllipse(14, 24, 9, 5.5, b);                            // body
  k.c.fillEllipse(9, 25, 5.5, 4.5, b.shade(0.9));                // haunch
  k.c.fillEllipse(10, 30, 5, 1.6, b.shade(0.75));                // hind foot
  k.c.fillEllipse(16, 27, 5, 2.5, belly);                        // pale belly
  k.c.fillRect(20, 27, 2, 4, b.shade(0.85));                     // fore paw
  k.c.fillRect(20, 30, 3, 1, b.shade(0.6));
  k.c.fillCircle(22, 18, 4.5, b);                                // head
  k.c.fillEllipse(25.5, 19.5, 2.5, 2, b.shade(1.1));             // muzzle
  k.c.set(27, 19, P("pink"));
  // Ears: long, upright and leaning back, pink inside.
  k.c.fillPolygon({{19, 15}, {16, 2}, {18.5, 2}, {21.5, 14}}, b.shade(0.9));
  k.c.fillPolygon({{21, 14}, {21, 1}, {23.5, 2}, {23.5, 14}}, b);
  k.c.line(22, 4, 22, 12, P("pink"));
  k.eyes(23, 16, 0, 0);
}

void BeastPlans::squirrel(CreatureCanvas& k) {
  // Sitting up with an acorn in its paws, its bushy tail curled up behind its back.
  const Rgba b = k.body, fur = k.body.shade(1.2);
  auto tail = arc(9, 15, 7, 11, std::numbers::pi * 0.45, std::numbers::pi * 1.75, 14);
  tail.push_back({13, 10});
  tail.push_back({14, 24});
  k.c.fillPolygon(tail, fur);
  k.c.fillEllipse(7.5, 6, 4, 3.5, fur.shade(1.1));               // the tail's curled tip
  k.c.thickLine(10, 8, 8, 25, 1.2, b.shade(0.8));                // the fold of the tail
  k.c.fillEllipse(17, 23, 5.5, 7, b);                            // body, sitting up
  k.c.fillEllipse(18.5, 25, 3, 5, k.accent);                     // pale chest
  k.c.fillEllipse(15, 29.5, 4.5, 2, b.shade(0.8));               // hind feet
  k.c.fillCircle(20, 13, 4.5, b);                                // head
  k.c.fillPolygon({{17, 10}, {17.5, 5}, {19.5, 9}}, b.shade(0.9));  // ears
  k.c.fillPolygon({{20, 9}, {21.5, 5}, {22.5, 10}}, b);
  k.c.fillEllipse(23.5, 15, 2, 1.6, b.shade(1.1));               // muzzle
  k.c.set(25, 14, P("outline"));
  k.eyes(21, 11, 0, 0);
  k.c.fillEllipse(23, 21, 2.2, 2.6, P("tan"));                   // the acorn, with its cap
  k.c.fillEllipse(23, 19, 2.4, 1.2, P("darkbrown"));
  k.c.fillRect(21, 21, 2, 2, b.shade(0.85));                     // the paws holding it
}

void BeastPlans::boar(CreatureCanvas& k) {
  // Stocky and low on short legs, a ridge of bristles, a long snout with tusks curving up.
  const Rgba b = k.body;
  for (double lx : {6.0, 10.0, 18.0, 22.0}) leg(k, lx, 24, 3, lx == 6.0 || lx == 18.0 ? b.shade(0.8) : b);
  k.c.thickLine(3, 17, 1, 14, 1.2, b);                           // a thin tail
  k.c.fillEllipse(14, 20, 11, 7, b);
  for (int i = 0; i < 6; ++i)                                    // the bristles along the back
    k.c.fillPolygon({{6.0 + 3 * i, 14.5 - (i > 1 && i < 5 ? 1 : 0)}, {7.5 + 3 * i, 10.5 - (i > 1 && i < 5 ? 1 : 0)},
                     {9.0 + 3 * i, 14.5 - (i > 1 && i < 5 ? 1 : 0)}},
                    k.dark);
  k.c.fillPolygon({{20, 14}, {27, 16}, {31, 20}, {31, 24}, {22, 25}}, b.shade(0.95));  // the head, low
  k.c.fillEllipse(30, 22, 1.6, 2.2, P("pink").shade(0.8));       // the snout's end
  k.c.set(30, 21, P("outline"));
  k.c.fillPolygon({{21, 14}, {23, 10}, {24, 15}}, b.shade(0.8));  // ear
  k.eyes(24, 17, 0, 0);
  k.c.fillPolygon({{26, 24}, {28, 20}, {28.5, 24.5}}, k.accent);  // tusk
}

void BeastPlans::ox(CreatureCanvas& k) {
  // Heavy and square, shoulders high, its head held low with a pale muzzle and wide horns.
  const Rgba b = k.body;
  for (double lx : {4.0, 8.0, 17.0, 21.0}) leg(k, lx, 23, 3, lx == 4.0 || lx == 17.0 ? b.shade(0.8) : b);
  k.c.thickLine(2, 15, 1, 24, 1.2, b);                           // tail, with its tuft
  k.c.fillEllipse(1.5, 25, 1.3, 2, k.dark);
  k.c.fillEllipse(13, 19, 11, 7, b);
  k.c.fillEllipse(19, 15, 6, 5, b);                              // the hump of the shoulders
  k.c.fillEllipse(25, 19, 4.5, 4.5, b);                          // head
  k.c.fillEllipse(27.5, 22, 3, 2.4, P("cream").shade(0.85));     // muzzle
  k.c.set(29, 22, P("outline"));
  k.c.fillPolygon({{21.5, 18}, {19, 17.5}, {21, 16}}, b.shade(0.8));  // ear
  k.eyes(26, 17, 0, 0);
  // Horns out to the sides and up, a wide crescent over the brow.
  const Rgba horn = k.accent;
  k.c.thickLine(24, 15.5, 20.5, 13.5, 2.2, horn);
  k.c.thickLine(20.5, 13.5, 19.5, 9.5, 1.6, horn);
  k.c.thickLine(26, 15.5, 29, 13, 2.2, horn.shade(0.9));
  k.c.thickLine(29, 13, 29.5, 9, 1.6, horn.shade(0.9));
}

void BeastPlans::sheep(CreatureCanvas& k) {
  // A round fleece on thin dark legs, the face dark and the ears out to the sides; a ram
  // wears its horns curled round.
  const Rgba wool = k.body, face = k.accent;
  for (double lx : {8.0, 11.0, 17.0, 20.0}) leg(k, lx, 22, 2, face);
  Rng r(5);
  k.c.fillEllipse(14, 18, 10, 7, wool);
  for (int i = 0; i < 12; ++i) {                                 // the fleece's curls round its edge
    const double a = 2 * std::numbers::pi * i / 12;
    const double size = 2.6 + r.unit() * 0.6;
    const double shade = 0.95 + 0.1 * r.unit();
    k.c.fillCircle(14 + 9.5 * std::cos(a), 18 + 6.5 * std::sin(a), size, wool.shade(shade));
  }
  for (int i = 0; i < 5; ++i) k.c.fillCircle(9 + 2.5 * i, 16 + (i % 2), 1.4, wool.shade(1.12));
  k.c.fillEllipse(25, 17, 3.5, 4.5, face);                       // the face
  k.c.fillPolygon({{22.5, 14}, {19, 16}, {22, 16.5}}, face.shade(0.8));  // ear
  k.c.fillCircle(24.5, 12.5, 2.5, wool);                         // the tuft on its crown
  k.eyes(26, 16, 0, 0);
  if (k.has("horns")) curledHorns(k, 24, 15, 4);
  if (k.has("sparks"))
    for (int i = 0; i < 4; ++i) k.c.set(3 + i * 8, 3 + (i * 5) % 9, P("yellow"));
}

void BeastPlans::mole(CreatureCanvas& k) {
  // Velvet-black and low at the foot of its mound, a pink star of a nose and broad pink
  // digging claws.
  const Rgba b = k.body, pink = k.accent;
  k.c.fillEllipse(9, 29, 9, 4, P("brown"));                      // the mound it came out of
  k.c.fillEllipse(8, 27.5, 6, 2, P("darkbrown"));
  k.c.fillEllipse(16, 23, 11, 7, b);
  k.c.fillEllipse(13, 19, 6, 2.5, b.shade(1.25));                // the sheen of the fur
  k.c.fillEllipse(27, 24, 3.5, 3, b);                            // snout
  for (int i = 0; i < 5; ++i) {                                  // the star nose
    const double a = 2 * std::numbers::pi * i / 5;
    k.c.fillCircle(30 + 1.4 * std::cos(a), 24 + 1.4 * std::sin(a), 0.9, pink);
  }
  k.c.fillPolygon({{17, 27}, {24, 27}, {25, 31}, {16, 31}}, pink);  // the front claws
  for (int x = 18; x < 25; x += 2) k.c.set(x, 31, pink.shade(0.6));
  k.c.set(24, 21, P("outline"));                                 // a tiny eye in the fur
}

void BeastPlans::horse(CreatureCanvas& k) {
  // A horse in full stride: a long neck up to a long head, the mane flowing along the neck
  // and the tail behind; a nightmare's mane and tail burn.
  const Rgba b = k.body, mane = k.accent;
  for (auto [x0, x1] : std::vector<std::pair<double, double>>{{7, 4}, {10, 11}, {19, 21}, {22, 25}}) {
    k.c.thickLine(x0 + 1, 21, x1 + 1, 29.5, 2.2, (x0 == 7 || x0 == 19) ? b.shade(0.8) : b);
    k.c.fillRect(int(x1), 30, 3, 2, b.shade(0.55));
  }
  k.c.fillEllipse(15, 19, 10, 5.5, b);
  k.c.thickLine(21, 17, 25, 8, 5, b);                            // neck
  k.c.fillPolygon({{23, 5}, {27, 4}, {31, 11}, {29.5, 13}, {24, 9}}, b);  // the long head
  k.c.fillPolygon({{23.5, 5}, {24, 1.5}, {25.5, 4.5}}, b.shade(0.85));    // ear
  k.c.set(30, 11, P("outline"));
  k.eyes(26, 6, 0, 0);
  // Mane and tail, in flowing locks.
  for (int i = 0; i < 4; ++i)
    k.c.fillPolygon({{23.5 - 1.2 * i, 4.5 + 3 * i}, {20.5 - 1.5 * i, 6 + 3 * i}, {22 - 1.2 * i, 8 + 3 * i}}, mane);
  k.c.fillPolygon({{6, 16}, {1, 17}, {0, 25}, {3, 21}, {5, 19}}, mane);
  if (k.has("flame")) {
    k.c.fillPolygon({{1, 17}, {0, 13}, {3, 16}}, P("magma"));
    k.c.fillPolygon({{20, 8}, {18, 5}, {21, 6}}, P("magma"));
  }
}

}  // namespace media
