/*
 * Paints one creature on a 32 x 32 canvas from its recipe. CreaturePainter::paint resolves the
 * colours, looks the recipe's plan up in a table of functions and runs the one it finds, then
 * shades the edges and adds the outline. Each plan draws a body in hand-set coordinates and tests
 * feature names for the optional parts. Later shapes cover earlier ones, so the order of the calls
 * is what puts a wing behind a body or a weapon in front of a hand. The humanoid is split into
 * steps that share one Figure of measures.
 */
#include "CreaturePainter.h"

#include <cmath>
#include <functional>
#include <array>
#include <map>
#include <vector>

#include "BeastPlans.h"
#include "CreatureCanvas.h"
#include "CritterPlans.h"
#include "Palette.h"
#include "ReptilePlans.h"
#include "Rng.h"
#include "Symbols.h"
#include "ThingPlans.h"

namespace media {

namespace {

using Ctx = CreatureCanvas;

// The measures of a standing figure, worked out once from its size.
struct Figure {
  // s is the scale, cx the middle column, headR the head's radius and hy its centre row; torsoW is
  // half the torso's width. Rows grow downward, so torsoTop is less than legTop. At normal size
  // the values are headR 4.2, hy 9.2, torsoTop 13.4 and legTop 22.4.
  double s, cx, headR, hy, torsoW, torsoTop, legTop;
  Rgba skin, cloth;
  Figure(const Ctx& k) {
    bool big = k.has("big"), small = k.has("small");
    s = big ? 1.2 : small ? 0.78 : 1.0;
    cx = 15.5;
    // A small figure gets a head 1.2 times larger than its scale alone would give: 4.2 * 0.78 *
    // 1.2, about 3.9.
    headR = 4.2 * s * (small ? 1.2 : 1.0);
    // Puts the top of the head at 33 - 28 * s, row 5 at normal size and about row 11 for a small
    // figure, so a change of size moves the head while the feet stay at the bottom.
    hy = 32 - 28 * s + headR + 1;
    torsoW = (big ? 6.5 : 4.5) * s;
    torsoTop = hy + headR;
    legTop = torsoTop + 9 * s;
    // Bone wins over skin, and the recipe's body colour is used when neither feature is named.
    skin = k.has("skeleton") ? P("bone") : k.has("skin") ? P("skin") : k.body;
    cloth = k.accent;
  }
};

// Below the waist: a robe, a fish's tail, or legs and feet.
void humanoidLower(Ctx& k, const Figure& f) {
  bool bones = k.has("skeleton");
  double cx = f.cx, w = f.torsoW;
  // A robe replaces everything below the neck and returns early, so ribs, loincloth, rags and belt
  // have no effect on a robed figure.
  if (k.has("robe")) {
    k.c.fillPolygon({{cx - w, f.torsoTop}, {cx + w, f.torsoTop}, {cx + w + 3, 31}, {cx - w - 3, 31}}, f.cloth);
    k.c.fillRect(int(cx - w - 3), 29, int(2 * w + 7), 2, f.cloth.shade(0.7));
    return;
  }
  // Pole, fish's tail and legs exclude one another, tested in that order; the torso further down
  // is painted for all three.
  if (k.has("pole")) {  // a figure of rags on a post: the post for its legs, straw at the hem
    k.c.fillRect(int(cx - 1), int(f.legTop), 3, int(32 - f.legTop), P("wood"));
    for (int i = 0; i < 4; ++i)
      k.c.fillPolygon({{cx - w + i * w * 0.6, f.legTop}, {cx - w + (i + 0.5) * w * 0.6, f.legTop}, {cx - w + (i + 0.2) * w * 0.6, f.legTop + 3}},
                      P("yellow"));
  } else if (k.has("fishtail")) {
    k.c.fillPolygon({{cx - w, f.legTop - 1}, {cx + w, f.legTop - 1}, {cx + 3, 27}, {cx - 1, 27}}, f.skin);
    k.c.fillPolygon({{cx + 1, 26}, {cx + 8, 31}, {cx + 1, 29}, {cx - 6, 31}}, f.skin.shade(0.8));
    for (int i = 0; i < 3; ++i) k.c.fillRect(int(cx - w + 2 + i * 2), int(f.legTop + 1 + i * 2), 2, 1, f.skin.shade(1.25));
  } else {
    // Bare bone comes first, then bare skin, and otherwise trousers in a darker shade of the
    // cloth.
    Rgba leg = bones ? P("bone") : k.has("bare") ? f.skin : f.cloth.shade(0.7);
    k.c.fillRect(int(cx - w + 1), int(f.legTop), int(w - 1), int(31 - f.legTop), leg);
    k.c.fillRect(int(cx + 1), int(f.legTop), int(w - 1), int(31 - f.legTop), leg);
    k.c.fillRect(int(cx - w), 30, int(w), 2, P("darkbrown"));
    k.c.fillRect(int(cx + 1), 30, int(w), 2, P("darkbrown"));
  }
  // Painted after the legs and one row longer than the gap, so that it closes over their upper
  // ends without a seam.
  k.c.fillRect(int(cx - w), int(f.torsoTop), int(2 * w + 1), int(f.legTop - f.torsoTop + 1),
               bones ? P("bone") : k.has("loincloth") ? f.skin : f.cloth);
  // The torso under a loincloth was painted in skin, so this band is the figure's only cloth
  // around the hips.
  if (k.has("loincloth")) k.c.fillRect(int(cx - w), int(f.legTop - 2), int(2 * w + 1), 4, f.cloth);
  // Dark lines on the bone torso leave ribs between them; at normal size they fall on rows 15, 17
  // and 19.
  if (bones) for (int i = 0; i < 3; ++i) k.c.fillRect(int(cx - w + 1), int(f.torsoTop + 2 + 2 * i), int(2 * w - 1), 1, P("shadow"));
  if (k.has("rags"))  // a torn hem and a patch
    for (int i = 0; i < 3; ++i)
      k.c.fillPolygon({{cx - w + i * w * 0.7, f.legTop}, {cx - w + (i + 0.6) * w * 0.7, f.legTop}, {cx - w + (i + 0.3) * w * 0.7, f.legTop + 3}}, f.cloth);
  // Comes last, so that it lies over the torso and any rags that start at the same height.
  if (k.has("belt")) k.c.fillRect(int(cx - w), int(f.legTop - 1), int(2 * w + 1), 1, P("darkbrown"));
}

void humanoidArms(Ctx& k, const Figure& f) {
  Rgba arm = k.has("sleeves") ? f.cloth : f.skin;
  double cx = f.cx, w = f.torsoW, t = f.torsoTop, s = f.s;
  // At normal size the bar runs from column 3 to column 28. This pose wins over reach, and both
  // return before the hanging arms are drawn.
  if (k.has("pole")) {  // arms stretched out along the crossbar, straw at the cuffs
    k.c.fillRect(int(cx - w - 8), int(t + 1), int(2 * w + 17), 3, arm);
    // The comparison with cx turns each tuft of straw outward, to the left on the left cuff and to
    // the right on the other.
    for (double hx : {cx - w - 9, cx + w + 9})
      k.c.fillPolygon({{hx, t}, {hx + (hx < cx ? -2 : 2), t + 2.5}, {hx, t + 5}}, P("yellow"));
    return;
  }
  if (k.has("reach")) {  // both arms held out before it, the shamble of the walking dead
    // The far arm is darker and goes first, so the near one lies over it where they meet.
    k.c.thickLine(cx - w, t + 1.5, cx + w + 8, t + 1, 2.2 * s, arm.shade(0.85));
    k.c.thickLine(cx + w, t + 3, cx + w + 9, t + 3.5, 2.2 * s, arm);
    return;
  }
  k.c.thickLine(cx - w - 1, t + 1, cx - w - 2, t + 8 * s, 2.2 * s, arm);
  k.c.thickLine(cx + w + 1, t + 1, cx + w + 3, t + 7 * s, 2.2 * s, arm);
}

void humanoidHead(Ctx& k, const Figure& f) {
  bool bones = k.has("skeleton"), hood = k.has("hood"), hollow = k.has("hollow");
  double cx = f.cx, hy = f.hy, r = f.headR;
  // Ears go on before the skull, whose circle then hides their roots.
  if (k.has("ears")) {
    k.c.fillPolygon({{cx - r, hy}, {cx - r - 3, hy - 4}, {cx - r + 1, hy - 2}}, f.skin);
    k.c.fillPolygon({{cx + r, hy}, {cx + r + 3, hy - 4}, {cx + r - 1, hy - 2}}, f.skin);
  }
  k.c.fillCircle(cx, hy, r, hollow ? P("outline") : f.skin);
  if (k.has("snout")) k.c.fillEllipse(cx + r * 0.6, hy + 1.5, r * 0.6, r * 0.45, f.skin.shade(0.85));
  if (k.has("nose")) k.c.fillEllipse(cx + 0.5, hy + 1.5, 1.6, 2.2, f.skin.shade(0.82));
  if (k.has("hair")) k.c.fillEllipse(cx, hy - r * 0.55, r, r * 0.5, k.has("blonde") ? P("yellow") : P("brown"));
  // The hood covers the skull and much of what is drawn before it, and a dark ellipse makes the
  // opening; the eyes must therefore follow.
  if (hood) {
    k.c.fillEllipse(cx, hy - 1, r + 1.5, r + 1, f.cloth.shade(0.8));
    k.c.fillEllipse(cx + 0.5, hy + 1, r * 0.7, r * 0.75, bones ? P("outline") : P("ink"));
  }
  if (k.has("wraps"))  // bandages wound round the head, a slit left for the eyes
    for (double y = hy - r + 1; y < hy + r; y += 2) k.c.fillRect(int(cx - r + 1), int(y), int(2 * r - 1), 1, f.skin.shade(0.8));
  if (bones) {
    k.eyes(cx - 2.5, hy - 1, 3, 1);
    k.c.fillRect(int(cx - 2), int(hy + 2), 4, 1, P("shadow"));
  } else {
    k.eyes(hood ? cx - 2 : cx - 2.5, hood ? hy : hy - 1, 3, 0);
  }
  // The step of 2 sets three separate pixels with gaps between them, which read as stitches.
  if (k.has("stitched"))  // a sack for a face, its mouth sewn on
    for (int i = 0; i < 5; i += 2) k.c.set(int(cx - 2 + i), int(hy + 2), P("outline"));
  // The bases are at hy + 3 and the points at hy + 0.5, so the tusks point upward.
  if (k.has("tusks"))
    for (double x : {cx - 2.5, cx + 2.5}) k.c.fillPolygon({{x - 0.5, hy + 3}, {x + 1, hy + 3}, {x, hy + 0.5}}, P("white"));
  if (k.has("beard")) k.c.fillPolygon({{cx - r + 1, hy + 1}, {cx + r - 1, hy + 1}, {cx, hy + r + 5}}, P("white").shade(0.9));
  if (k.has("horns")) k.horns(cx, hy - r + 2);
}

// Hats, helmets, crowns and halos, flowers and moss.
void humanoidHeadwear(Ctx& k, const Figure& f) {
  double cx = f.cx, hy = f.hy, r = f.headR;
  if (k.has("wizardhat")) k.c.fillPolygon({{cx - r - 2, hy - r + 2}, {cx + r + 2, hy - r + 2}, {cx + 2, hy - r - 9}}, k.dark);
  // The helmet reaches down past the eyes that humanoidHead painted, so a hollow figure gets them
  // again here, one row lower.
  if (k.has("helmet")) {
    k.c.fillEllipse(cx, hy - 1.5, r + 0.5, r * 0.8, P("silver"));
    k.c.fillRect(int(cx - r), int(hy - 1), int(2 * r + 1), 1, P("slate"));
    if (k.has("hollow")) k.eyes(cx - 2.5, hy, 3, 0);
  }
  if (k.has("crown")) Symbols::draw(k.c, "crown", int(cx - 5), int(hy - r - 7), 10, {});
  if (k.has("halo")) k.c.ring(cx, hy - r - 2, 4, 1, P("goldlight"));
  // The angles are in radians and rows grow downward, so negative values from -2.6 to -0.8 follow
  // an arc over the top of the head.
  if (k.has("blossoms"))
    for (double a : {-2.6, -2.0, -1.4, -0.8}) k.c.fillRect(int(cx + (r + 0.5) * std::cos(a)), int(hy + (r + 0.5) * std::sin(a)), 2, 2, P("white"));
  // Three tufts lie along the shoulder line: one at each end and one in the middle.
  if (k.has("moss"))
    for (double x : {cx - f.torsoW, cx - 1, cx + f.torsoW - 2}) k.c.fillRect(int(x), int(f.torsoTop - 1), 3, 2, P("darkgreen"));
}

// Wings, cape and tail go first so that the body covers their roots; shield and weapon go last so
// that they lie in front of it. The head must precede the headwear, which is painted over it.
void humanoid(Ctx& k) {
  Figure f(k);
  if (k.has("wings")) k.wingsBehind(f.cx, f.hy + 8 * f.s, k.has("batwings") ? P("ink") : P("white"));
  if (k.has("cape")) k.c.fillPolygon({{f.cx - 5 * f.s, f.hy + 4}, {f.cx + 5 * f.s, f.hy + 4}, {f.cx + 8 * f.s, 31}, {f.cx - 8 * f.s, 31}}, k.dark);
  // A fish's tail already takes the place of the legs, so it suppresses the ordinary tail.
  if (k.has("tail") && !k.has("fishtail")) k.c.thickLine(f.cx - 3, 25, f.cx - 11, 29, 2, k.body);
  humanoidLower(k, f);
  humanoidArms(k, f);
  humanoidHead(k, f);
  humanoidHeadwear(k, f);
  if (k.has("shield")) Symbols::draw(k.c, "shield", int(f.cx - f.torsoW - 8), int(f.torsoTop), 11, k.accent.shade(0.9));
  k.weapon(int(f.cx + f.torsoW - 2), int(f.torsoTop - 8));
}

// The long, tall or branched parts of a beast's head.
void beastHeadParts(Ctx& k, double hx, double hy, double hr) {
  // The caller paints the head's circle after these parts, which hides where they join. Long ears
  // add 4 pixels of height, but only when the recipe names ears as well.
  if (k.has("ears")) {
    double tall = k.has("longears") ? 4 : 0;
    k.c.fillPolygon({{hx - 3, hy - 2}, {hx - 3 - tall * 0.4, hy - hr - 4 - tall}, {hx, hy - 3}}, k.body);
    k.c.fillPolygon({{hx + 1, hy - 2}, {hx + 2 - tall * 0.2, hy - hr - 4 - tall}, {hx + 3, hy - 2}}, k.body.shade(0.85));
  }
  if (k.has("antlers")) {
    Rgba a = P("bone").shade(0.85);
    k.c.thickLine(hx - 1, hy - hr + 1, hx - 5, hy - hr - 7, 1.3, a);
    k.c.thickLine(hx - 3, hy - hr - 3, hx - 8, hy - hr - 4, 1.2, a);
    k.c.thickLine(hx - 4, hy - hr - 5, hx - 2, hy - hr - 9, 1.2, a);
    k.c.thickLine(hx + 1, hy - hr + 1, hx + 4, hy - hr - 7, 1.3, a);
    k.c.thickLine(hx + 2, hy - hr - 3, hx + 7, hy - hr - 5, 1.2, a);
  }
}

// Someone riding on the beast's back, lance raised.
void rider(Ctx& k, double bx, double top) {
  // Heights are measured up from top, the row of the beast's back: the head is centred 10 above it
  // and the lance ends 19 above it.
  Rgba coat = k.accent, skin = P("skin");
  k.c.fillRect(int(bx - 3), int(top - 7), 6, 8, coat);
  k.c.fillCircle(bx, top - 10, 3, skin);
  k.c.fillEllipse(bx, top - 12, 3, 1.5, P("silver"));
  k.c.set(int(bx + 1), int(top - 10), P("outline"));
  k.c.thickLine(bx + 3, top - 2, bx + 14, top - 16, 1.5, P("wood"));
  k.c.fillPolygon({{bx + 13, top - 14}, {bx + 16, top - 19}, {bx + 15, top - 13}}, P("silver"));
}

void beast(Ctx& k) {
  bool big = k.has("big"), small = k.has("small");
  double s = big ? 1.25 : small ? 0.7 : 1.0;
  // by is chosen so that the belly ends at 32 - legH: at normal size by is 21.5 and the belly 27.
  // Beasts of each size thus stand on the same ground.
  double rx = 10 * s, ry = 5.5 * s, legH = 5 * s, bx = 14, by = 31 - legH - ry + 1;
  if (k.has("wings")) k.wingsBehind(bx, by - 2, k.has("batwings") ? P("ink") : k.accent);
  // The plume wins when a recipe names both kinds of tail.
  if (k.has("bushytail")) {
    // A big plume of a tail curling up over the back.
    Rgba fur = k.body.shade(1.3);
    k.c.fillEllipse(bx - rx - 1, by - ry - 3 * s, 4.5 * s + 1, 8 * s, fur);
    k.c.fillEllipse(bx - rx + 1.5 * s, by - ry - 10 * s, 3.5 * s, 2.5 * s, fur.shade(1.1));
    k.c.thickLine(bx - rx + 3.5 * s, by - ry - 6 * s, bx - rx + 3.5 * s, by - 1, 1, k.dark);
  } else if (k.has("tail")) {
    k.c.thickLine(bx - rx + 1, by - 1, bx - rx - 4, by - 6, 2, k.body);
  }
  // The legs start at the body's middle row, and the ellipse painted next hides their upper
  // halves. The pair left of bx is darker.
  for (double lx : {bx - rx + 2, bx - rx + 5, bx + rx - 5, bx + rx - 2}) {
    k.c.fillRect(int(lx), int(by), 2, int(32 - by), lx < bx ? k.body.shade(0.8) : k.body);
    k.c.fillRect(int(lx), 30, 2, 2, k.body.shade(0.55));  // hooves and paws
  }
  k.c.fillEllipse(bx, by, rx, ry, k.body);
  if (k.has("wool")) {
    // A generator of its own with a fixed seed gives woolly beasts of the same size the same
    // fleece and leaves the shared rng untouched.
    Rng r(7);
    for (int i = 0; i < 9; ++i) {
      // x and y are drawn in separate statements because the order in which call arguments are
      // evaluated is not fixed, and swapped draws would change the fleece.
      const double x = bx - rx + 2 + r.unit() * 2 * (rx - 2);
      const double y = by - ry + 1 + r.unit() * ry;
      k.c.fillCircle(x, y, 2.6, k.body.shade(1.15));
    }
  }
  if (k.has("spots")) for (int i = 0; i < 4; ++i) k.c.fillCircle(bx - 5 + i * 3.5, by - 1 + (i % 2), 1.3, k.accent);
  if (k.has("stripes")) for (int i = 0; i < 4; ++i) k.c.fillRect(int(bx - 6 + i * 4), int(by - ry + 1), 1, int(ry), k.dark);
  if (k.has("cracks"))  // glowing seams across dark hide
    for (int i = 0; i < 3; ++i) k.c.thickLine(bx - 7 + i * 5, by - ry + 2, bx - 5 + i * 5, by + 1, 1, k.accent);
  if (k.has("shell")) k.c.fillEllipse(bx, by - 2, rx * 0.9, ry * 1.1, k.accent);
  // Each spike's base is 4 pixels wide and the next starts where it ends, so the row has no gaps.
  if (k.has("spikes")) for (int i = 0; i < 4; ++i) k.c.fillPolygon({{bx - 6 + i * 4.0, by - ry + 1}, {bx - 4 + i * 4.0, by - ry - 4}, {bx - 2 + i * 4.0, by - ry + 1}}, k.accent);
  // Neck and head, to the right.
  double hx = bx + rx + 1, hy = by - ry - 2 * s, hr = 4.2 * s;
  // The neck starts inside the body and ends at the head's centre, so both of its ends are
  // covered. At normal size the head is centred at (25, 14).
  k.c.thickLine(bx + rx - 3, by - 1, hx, hy, 4 * s, k.body);
  // The mane is a larger disc under the head, which leaves a rim of accent colour around the face.
  if (k.has("mane")) k.c.fillCircle(hx - 1, hy, hr + 2.5, k.accent);
  beastHeadParts(k, hx, hy, hr);
  k.c.fillCircle(hx, hy, hr, k.body);
  // A woolly beast has its muzzle in the accent colour, so the face stands out from the fleece.
  k.c.fillEllipse(hx + hr * 0.8, hy + 1.2, hr * 0.8, hr * 0.55, k.has("wool") ? k.accent : k.body.shade(0.9));
  k.c.set(int(hx + hr * 1.5), int(hy + 0.5), P("outline"));
  k.eyes(hx, hy - 2, 0, 0);
  // The shared horns are symmetrical for a face seen from the front; this head is seen from the
  // side and needs its own pair.
  if (k.has("horns")) {
    k.c.fillPolygon({{hx - 2, hy - hr + 1}, {hx - 5, hy - hr - 5}, {hx, hy - hr}}, P("bone"));
    k.c.fillPolygon({{hx + 1, hy - hr + 1}, {hx + 3, hy - hr - 5}, {hx + 3, hy - hr + 1}}, P("bone"));
  }
  if (k.has("fangs")) k.c.fillRect(int(hx + hr), int(hy + 2), 1, 2, P("white"));
  if (k.has("saddle")) k.c.fillRect(int(bx - 3), int(by - ry), 6, 3, k.accent);
  // The rider follows the saddle so that he sits over it, and is set one pixel further back than
  // the body's middle.
  if (k.has("rider")) rider(k, bx - 1, by - ry + 1);
  // The remainder scatters the rows without random numbers: the sparks fall at (3, 3), (11, 8),
  // (19, 4) and (27, 9).
  if (k.has("sparks")) for (int i = 0; i < 4; ++i) k.c.set(3 + i * 8, 3 + (i * 5) % 9, P("yellow"));
}

// The bird faces right and hangs on cx and cy, so moving those two shifts the whole figure. The
// tail goes first so that the body covers its root, and the wing comes after the body because it
// is the near one.
void bird(Ctx& k) {
  double cx = 15, cy = 18;
  if (k.has("tail")) k.c.fillPolygon({{cx - 7, cy}, {cx - 14, cy - 4}, {cx - 13, cy + 3}}, k.accent);
  k.c.fillEllipse(cx, cy, 8, 6, k.body);
  k.c.fillCircle(cx + 7, cy - 6, 4.5, k.body);
  k.c.fillPolygon({{cx + 10, cy - 7}, {cx + 16, cy - 5}, {cx + 10, cy - 4}}, k.has("beakdark") ? P("ink") : P("yellow"));
  k.eyes(cx + 8, cy - 8, 0, 0);
  // Raised wing.
  k.c.fillPolygon({{cx - 4, cy - 2}, {cx - 2, cy - 15}, {cx + 6, cy - 10}, {cx + 4, cy + 1}}, k.accent);
  k.c.fillPolygon({{cx - 2, cy - 13}, {cx + 1, cy - 12}, {cx, cy - 2}}, k.accent.shade(0.8));
  // The legs cover rows 23 to 28, and the feet share row 28 with their lower ends.
  k.c.fillRect(int(cx - 2), int(cy + 5), 1, 6, P("orange"));
  k.c.fillRect(int(cx + 2), int(cy + 5), 1, 6, P("orange"));
  k.c.fillRect(int(cx - 3), int(cy + 10), 3, 1, P("orange"));
  k.c.fillRect(int(cx + 1), int(cy + 10), 3, 1, P("orange"));
  if (k.has("crest")) k.c.fillPolygon({{cx + 5, cy - 10}, {cx + 4, cy - 15}, {cx + 8, cy - 10}}, k.accent);
  if (k.has("flame")) Symbols::draw(k.c, "flame", int(cx - 16), int(cy - 8), 12, {});
}

void serpent(Ctx& k) {
  std::vector<std::pair<double, double>> spine;
  // The body follows one and a quarter sine waves while it climbs 8 rows, from the tail at (4, 26)
  // to the neck near (24, 12). Because t adds up rounded steps, the number of points is taken from
  // spine.size() and not assumed.
  for (double t = 0; t <= 1.0; t += 0.02) spine.push_back({4 + t * 20, 26 - 6 * std::sin(t * 2.5 * M_PI) - t * 8});
  for (size_t i = 0; i + 1 < spine.size(); ++i) {
    // The width grows from 2 at the tail to just under 5.5 at the neck.
    double w = 2 + 3.5 * double(i) / spine.size();
    k.c.thickLine(spine[i].first, spine[i].second, spine[i + 1].first, spine[i + 1].second, w, k.body);
  }
  for (size_t i = 4; i + 1 < spine.size(); i += 6)
    k.c.fillCircle(spine[i].first, spine[i].second + 1, 1, k.accent);
  if (k.has("fins")) {  // an eel's: a low fin along the back and a flat tail
    // Stopping four points early keeps the fins off the neck.
    for (size_t i = 6; i + 4 < spine.size(); i += 4)
      k.c.fillPolygon({{spine[i].first - 1.5, spine[i].second - 2}, {spine[i].first, spine[i].second - 4.5},
                       {spine[i].first + 1.5, spine[i].second - 2}},
                      k.accent);
    k.c.fillPolygon({{4, 25}, {0, 21}, {1, 30}}, k.accent);
  }
  // The last point of the spine is where the head sits, so a change to the curve carries the head
  // and its parts along.
  auto [hx, hy] = spine.back();
  k.c.fillEllipse(hx + 1, hy - 2, 5, 4, k.body);
  if (!k.has("fins")) k.c.line(int(hx + 6), int(hy - 1), int(hx + 9), int(hy - 1), P("red"));
  k.eyes(hx + 1, hy - 4, 0, 0);
  if (k.has("hood")) k.c.fillEllipse(hx - 2, hy + 1, 3, 6, k.accent);
  if (k.has("horns")) k.horns(hx + 1, hy - 4);
  if (k.has("wings")) k.wingsBehind(14, 18, k.accent);
  // Two further heads, each with its own neck, are placed relative to the main one and made
  // smaller.
  if (k.has("heads")) {
    k.c.thickLine(hx - 8, hy + 4, hx - 12, hy - 6, 3, k.body);
    k.c.fillEllipse(hx - 11, hy - 8, 4, 3, k.body);
    k.eyes(hx - 11, hy - 9, 0, 0);
    k.c.thickLine(hx - 3, hy + 4, hx - 2, hy - 10, 3, k.body);
    k.c.fillEllipse(hx - 1, hy - 12, 4, 3, k.body);
    k.eyes(hx - 1, hy - 13, 0, 0);
  }
}

// A wide base and a narrower dome overlap to form the drop, both slightly see-through. The dome's
// top is at row 10, so a crown drawn from row 4 sits down over it.
void slime(Ctx& k) {
  k.c.fillEllipse(16, 24, 12, 8, k.body.withAlpha(235));
  k.c.fillEllipse(16, 18, 8, 8, k.body.withAlpha(235));
  k.c.fillEllipse(12, 15, 2, 3, P("white").withAlpha(200));
  k.eyes(14, 20, 5, 1);
  k.c.fillRect(15, 25, 4, 1, k.dark);
  if (k.has("core")) k.c.fillCircle(16, 24, 2.5, k.accent);
  if (k.has("cracks")) {
    k.c.line(8, 22, 12, 27, k.accent);
    k.c.line(14, 15, 17, 20, k.accent);
    k.c.line(22, 21, 20, 28, k.accent);
  }
  if (k.has("crown")) Symbols::draw(k.c, "crown", 11, 4, 10, {});
}

// The insect faces right, and wings and legs go first so that the body parts hide their roots.
void insect(Ctx& k) {
  if (k.has("wings")) {
    k.c.fillEllipse(11, 9, 6, 4, P("ice").withAlpha(170));
    k.c.fillEllipse(18, 8, 6, 4, P("ice").withAlpha(170));
  }
  for (int i = 0; i < 3; ++i) {
    // Each pass draws a pair of legs from neighbouring columns, one slanting back and the other
    // forward; the pairs start at columns 10, 15 and 20.
    int lx = 10 + i * 5;
    k.c.line(lx, 20, lx - 3, 27, P("outline"));
    k.c.line(lx + 1, 20, lx + 4, 27, P("outline"));
  }
  k.c.fillEllipse(8, 19, 6, 4.5, k.body);                       // abdomen
  if (k.has("stripes")) for (int i = 0; i < 3; ++i) k.c.fillRect(4 + 3 * i, 16, 1, 7, k.dark);
  k.c.fillEllipse(16, 18, 3.5, 3.5, k.body.shade(0.9));         // thorax
  k.c.fillCircle(23, 16, 4, k.body);                            // head
  k.eyes(23, 14, 0, 1);
  k.c.line(24, 12, 27, 6, P("outline"));
  k.c.line(22, 12, 22, 6, P("outline"));
  if (k.has("stinger")) k.c.fillPolygon({{3, 19}, {0, 21}, {3, 21}}, P("outline"));
  if (k.has("pincers")) {
    k.c.fillPolygon({{26, 18}, {31, 16}, {29, 19}}, k.accent);
    k.c.fillPolygon({{26, 19}, {31, 22}, {28, 20}}, k.accent);
  }
}

void spider(Ctx& k) {
  // Seen from above: eight jointed legs bent out from a round body, a small head with red eyes.
  Rgba legs = k.body.shade(0.7);
  for (int side : {-1, 1})
    for (int i = 0; i < 4; ++i) {
      int x0 = 16 + side * 3, y0 = 15 + 2 * i;
      // The two middle pairs bend 11 pixels out and the outer pairs 9, which rounds the outline of
      // the legs. For i = 1 the knees are at (5, 13) and (27, 13).
      int kx = 16 + side * (9 + (i == 1 || i == 2 ? 2 : 0)), ky = 8 + 5 * i;
      k.c.line(x0, y0, kx, ky, legs);
      k.c.line(kx, ky, kx + side * 3, ky + 6, legs);
    }
  k.c.fillEllipse(16, 14, 6, 6.5, k.body);
  k.c.fillEllipse(16, 23, 4, 3.5, k.body.shade(0.9));
  k.c.fillRect(15, 10, 3, 5, k.accent);
  // These eyes are plain red marks and not drawn by eyes(), so the features for eye colour do not
  // affect a spider.
  k.c.fillRect(14, 23, 2, 1, P("red"));
  k.c.fillRect(17, 23, 2, 1, P("red"));
}

// The opacity drops from 220 in the head to 170 in the trailing wisps, so the figure fades toward
// its lower end.
void spirit(Ctx& k) {
  Rgba b = k.body.withAlpha(220);
  k.c.fillPolygon({{9, 18}, {23, 18}, {20, 26}, {16, 31}, {14, 25}, {10, 28}}, b.withAlpha(170));
  k.c.fillCircle(16, 14, 8, b);
  k.c.fillCircle(16, 13, 5, k.accent.withAlpha(200));
  k.eyes(13, 12, 5, 1);
  if (k.has("flame")) k.c.fillPolygon({{10, 10}, {14, 1}, {16, 7}, {19, 0}, {22, 10}}, k.accent.withAlpha(200));
  // The rows come from a remainder, so the sparks look scattered yet stay fixed: 4, 11, 18, 5 and
  // 12 for columns 4 to 28.
  if (k.has("sparks")) for (int i = 0; i < 5; ++i) k.c.set(4 + i * 6, 4 + (i * 7) % 20, P("white"));
  if (k.has("horns")) k.horns(16, 7);
  if (k.has("crown")) Symbols::draw(k.c, "crown", 11, 0, 10, {});
}

// The golem is built from plain blocks, with limbs in darker shades so that they part from the
// chest. Horns and eyes follow the head block, which would otherwise cover them.
void golem(Ctx& k) {
  Rgba b = k.body;
  if (k.has("wings")) k.wingsBehind(16, 14, k.has("batwings") ? P("ink") : b.shade(0.8));
  k.c.fillRect(9, 11, 14, 12, b);                 // chest
  k.c.fillRect(11, 23, 4, 8, b.shade(0.85));
  k.c.fillRect(17, 23, 4, 8, b.shade(0.85));
  k.c.fillRect(4, 12, 5, 12, b.shade(0.9));       // arms
  k.c.fillRect(23, 12, 5, 12, b.shade(0.9));
  k.c.fillRect(12, 4, 8, 7, b);                   // head
  if (k.has("horns")) k.horns(16, 5);
  k.eyes(13, 6, 4, 1);
  // The ribs take the place of the two worn lines that other golems have on the chest.
  if (k.has("ribs")) {  // a cage of bones for a chest
    k.c.fillRect(15, 11, 2, 12, k.accent);
    for (int i = 0; i < 4; ++i) k.c.fillRect(10, 12 + 3 * i, 12, 1, k.accent);
  } else {
    k.c.line(12, 15, 16, 19, b.shade(0.6));
    k.c.line(19, 13, 21, 18, b.shade(0.6));
  }
  // Each entry holds the start and end of one line. The first two share the point (14, 18) and
  // make one bent crack, and the last two fall on the arms.
  if (k.has("cracks"))
    for (auto [x0, y0, x1, y1] : std::vector<std::array<int, 4>>{{11, 12, 14, 18}, {14, 18, 12, 22}, {20, 12, 18, 17}, {6, 14, 7, 20}, {25, 15, 24, 21}})
      k.c.line(x0, y0, x1, y1, k.accent);
  if (k.has("core")) k.c.fillCircle(16, 16, 2, k.accent);
  // The strands along the top of the chest are one and two pixels long by turns, which gives a
  // ragged edge.
  if (k.has("moss")) for (int i = 0; i < 6; ++i) k.c.fillRect(9 + i * 2, 11, 2, 1 + i % 2, P("green"));
  if (k.has("crystals")) {
    k.c.fillPolygon({{6, 12}, {7, 5}, {9, 12}}, k.accent);
    k.c.fillPolygon({{23, 12}, {25, 4}, {27, 12}}, k.accent);
  }
}

// The fish faces right. Its fins and tail are painted over the body's rim, and the stripes come
// last so that they run across everything beneath them.
void fish(Ctx& k) {
  k.c.fillEllipse(15, 17, 10, 6, k.body);
  k.c.fillPolygon({{6, 17}, {0, 10}, {1, 24}}, k.accent);
  k.c.fillPolygon({{12, 11}, {17, 5}, {20, 12}}, k.accent);
  k.c.fillPolygon({{12, 22}, {15, 27}, {18, 22}}, k.accent);
  k.eyes(20, 14, 0, 1);
  k.c.line(22, 20, 25, 19, k.dark);
  if (k.has("fangs")) k.c.fillRect(22, 20, 1, 2, P("white"));
  if (k.has("stripes")) for (int i = 0; i < 3; ++i) k.c.fillRect(10 + i * 3, 13, 1, 8, k.dark);
}

void plant(Ctx& k) {
  // A flower is a complete figure of its own and returns before the tree is drawn, so fruit has no
  // effect on it.
  if (k.has("flower")) {
    k.c.fillRect(15, 16, 3, 15, P("green"));
    k.c.fillEllipse(11, 24, 4, 2, P("green"));
    k.c.fillEllipse(21, 21, 4, 2, P("green"));
    for (int i = 0; i < 6; ++i) {
      // Six petals stand 60 degrees apart, 5.5 pixels from (16, 10); the disc drawn afterwards
      // covers their inner edges and carries the face.
      double a = i * M_PI / 3;
      k.c.fillCircle(16 + 5.5 * std::cos(a), 10 + 5.5 * std::sin(a), 3.5, k.accent);
    }
    k.c.fillCircle(16, 10, 4, k.body);
    k.eyes(14, 9, 3, 0);
    if (k.has("fangs")) k.c.fillRect(14, 12, 5, 1, P("white"));
    return;
  }
  // A walking tree or shrub with a face in the trunk.
  k.c.fillRect(12, 14, 9, 15, P("brown"));
  k.c.thickLine(12, 28, 8, 31, 3, P("brown"));
  k.c.thickLine(20, 28, 24, 31, 3, P("brown"));
  k.c.thickLine(12, 17, 5, 12, 2.5, P("brown"));
  k.c.thickLine(20, 17, 27, 12, 2.5, P("brown"));
  // The three leaf discs come after trunk and branches, whose upper ends they hide.
  k.c.fillCircle(16, 8, 8, k.body);
  k.c.fillCircle(8, 11, 5, k.body.shade(0.9));
  k.c.fillCircle(24, 11, 5, k.body.shade(0.9));
  // The fruits alternate in height, at (11, 6), (16, 10) and (21, 6), and must follow the leaves
  // to be seen.
  if (k.has("fruit")) for (int i = 0; i < 3; ++i) k.c.fillCircle(11 + i * 5, 6 + (i % 2) * 4, 1.5, k.accent);
  k.eyes(14, 18, 3, 0);
  k.c.fillRect(15, 22, 3, 1, P("darkbrown"));
}

void eyeball(Ctx& k) {
  if (k.has("wings")) k.wingsBehind(16, 14, P("ink"));
  // The lower ends are 5 pixels apart and the upper ones 3, so the tentacles spread: the first
  // goes from column 12 to 9 and the last from 21 to 24.
  for (int i = 0; i < 4; ++i) k.c.thickLine(12 + i * 3, 20, 9 + i * 5, 30, 2, k.accent);
  k.c.fillCircle(16, 14, 9, k.body);
  // White, iris and pupil are stacked from large to small, set a little right of the ball's
  // middle. As eyes() is not called, the eye colour features do nothing here.
  k.c.fillCircle(17, 14, 4.5, P("white"));
  k.c.fillCircle(18, 14, 2.5, k.accent.shade(0.7));
  k.c.set(18, 14, P("outline"));
  k.c.set(16, 12, P("white"));
}

void livingWall(Ctx& k) {
  Rgba s = k.body;
  k.c.fillRect(1, 6, 30, 25, s);
  for (int row = 0; row < 5; ++row) {
    int y = 6 + row * 5;
    k.c.fillRect(1, y, 30, 1, s.shade(0.6));
    // Joints start at column 9 in even rows and 4 in odd ones, half of the 10-pixel brick length,
    // so they never line up between neighbouring rows.
    for (int x = (row % 2 ? 4 : 9); x < 31; x += 10) k.c.fillRect(x, y, 1, 5, s.shade(0.6));
  }
  // Battlements 4 pixels wide with gaps of 2 stand on the wall's top row.
  for (int x = 1; x < 31; x += 6) k.c.fillRect(x, 2, 4, 4, s);
  k.eyes(12, 15, 6, 1);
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
  // The stalks start at row 11, and the eyes painted afterwards from row 10 cover their upper
  // ends.
  k.c.fillRect(13, 11, 1, 4, P("outline"));
  k.c.fillRect(19, 11, 1, 4, P("outline"));
  k.eyes(12, 10, 6, 1);
}

void bat(Ctx& k) {
  // The two wings mirror each other about column 16, so a point moved in one has to be moved in
  // the other: 2 pairs with 30, 4 with 28. The body then covers the place where they meet.
  k.c.fillPolygon({{16, 14}, {2, 6}, {4, 12}, {1, 18}, {6, 16}, {9, 20}, {13, 18}}, k.accent);
  k.c.fillPolygon({{16, 14}, {30, 6}, {28, 12}, {31, 18}, {26, 16}, {23, 20}, {19, 18}}, k.accent);
  k.c.fillEllipse(16, 17, 4, 6, k.body);
  k.c.fillPolygon({{13, 12}, {13, 7}, {15, 11}}, k.body);
  k.c.fillPolygon({{19, 12}, {19, 7}, {17, 11}}, k.body);
  k.eyes(14, 14, 3, 0);
  k.c.set(15, 19, P("white"));
  k.c.set(17, 19, P("white"));
}

// The table is built once, on the first call. Its keys are the plan names that recipes may use, so
// a new body plan needs an entry here; humanoid has to stay, because paint falls back on it.
const std::map<std::string, std::function<void(Ctx&)>>& plans() {
  static const std::map<std::string, std::function<void(Ctx&)>> p = {
      {"humanoid", humanoid}, {"beast", beast}, {"bird", bird},   {"serpent", serpent}, {"slime", slime},
      {"insect", insect},     {"spider", spider},     {"spirit", spirit}, {"golem", golem}, {"fish", fish},     {"plant", plant},
      {"eye", eyeball},       {"wall", livingWall},   {"crab", crab},   {"bat", bat},
      {"dragon", ReptilePlans::dragon}, {"reptile", ReptilePlans::reptile}, {"frog", ReptilePlans::frog},
      {"turtle", ReptilePlans::turtle}, {"mimic", ThingPlans::mimic},       {"scoops", ThingPlans::scoops},
      {"hare", BeastPlans::hare},       {"squirrel", BeastPlans::squirrel}, {"boar", BeastPlans::boar},
      {"ox", BeastPlans::ox},           {"sheep", BeastPlans::sheep},       {"mole", BeastPlans::mole},
      {"horse", BeastPlans::horse},     {"beetle", CritterPlans::beetle},   {"owl", CritterPlans::owl},
      {"slug", CritterPlans::slug},
  };
  return p;
}

}  // namespace

// Lets a caller detect a misspelt plan, which paint would draw as a humanoid without complaint.
bool CreaturePainter::knownPlan(const std::string& plan) { return plans().count(plan) != 0; }

Canvas CreaturePainter::paint(const CreatureRecipe& recipe, unsigned seed) {
  Canvas c(32, 32);
  // The same recipe and seed give the same picture. The brightness takes the first draw, so
  // another draw put before it would change the shade of existing creatures.
  Rng rng(seed);
  Rgba body = Palette::get(recipe.body), accent = Palette::get(recipe.accent);
  // A slight seeded shift of brightness keeps look-alike kinds apart.
  double v = 0.9 + 0.2 * rng.unit();
  // A draw of 0.5 leaves the colour as it is. The accent is not shifted, while the dark and light
  // shades below derive from the shifted body.
  body = body.shade(v);
  // The values must follow the order of the fields in CreatureCanvas. It holds references, so the
  // plan paints directly into c.
  Ctx k{c, recipe, rng, body, accent, body.shade(0.6), body.shade(1.3), Palette::get("outline")};
  auto it = plans().find(recipe.plan);
  (it == plans().end() ? plans().at("humanoid") : it->second)(k);
  // The edges are shaded before the outline goes on, so that the shading works on the figure
  // itself and not on its dark rim.
  c.shadeEdges(0.78, 1.12);
  c.outline(Palette::get("outline"));
  return c;
}

}  // namespace media
