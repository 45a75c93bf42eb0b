#pragma once
// Body plans of things come alive: a treasure chest with teeth, a keeper built of scoops of
// frozen cream.
#include "CreatureCanvas.h"

namespace media {

class ThingPlans {
 public:
  static void mimic(CreatureCanvas& k);
  static void scoops(CreatureCanvas& k);
};

}  // namespace media
