#pragma once
// Paints a 32 x 32 creature from a recipe: a body plan (humanoid, beast, bird, serpent, slime,
// insect, spirit, golem ...), body and accent colours and a set of features (horns, wings,
// weapons, hats ...). Small seeded variations keep kinds with the same recipe apart.
#include <set>
#include <string>

#include "Canvas.h"

namespace media {

struct CreatureRecipe {
  std::string plan = "humanoid";
  std::string body = "grey", accent = "white";
  std::set<std::string> features;
  std::string source;  // the table entry it came from ("word zombie", "type 3", "id 128")
};

class CreaturePainter {
 public:
  static Canvas paint(const CreatureRecipe& recipe, unsigned seed);
  static bool knownPlan(const std::string& plan);
};

}  // namespace media
