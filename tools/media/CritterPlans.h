#pragma once
// Body plans of small creatures whose shape says what they are, where the general insect,
// bird or slime would pass for another: a beetle under its domed wing cases, an owl
// standing upright behind its round face, and a slug stretched out with its eye stalks up.
// All face right, like every creature.
#include "CreatureCanvas.h"

namespace media {

class CritterPlans {
 public:
  static void beetle(CreatureCanvas& k);
  static void owl(CreatureCanvas& k);
  static void slug(CreatureCanvas& k);
};

}  // namespace media
