#pragma once
// The canvas a follower kind is painted on, with its recipe's colours and the small parts every
// body plan shares: eyes, horns, wings behind the body, a weapon in hand.
#include "Canvas.h"
#include "CreaturePainter.h"
#include "Rng.h"

namespace media {

struct CreatureCanvas {
  Canvas& c;
  const CreatureRecipe& r;
  Rng& rng;
  Rgba body, accent, dark, light, eye;

  bool has(const char* feature) const { return r.features.count(feature) != 0; }
  // Two eyes `gap` apart from (x, y); glowing, red or white as the features say.
  void eyes(double x, double y, double gap, int size = 1);
  void horns(double x, double y);
  void wingsBehind(double cx, double cy, Rgba col);
  // The first weapon the features name, 16 pixels big, at (x, y).
  void weapon(int x, int y);
};

}  // namespace media
