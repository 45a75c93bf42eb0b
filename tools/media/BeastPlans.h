#pragma once
// Body plans of four-legged beasts whose shape says what they are, where the general beast
// (a horse-like body on tall legs) would pass for another animal: a crouching hare, a
// squirrel sitting up under its tail, a stocky boar, a heavy ox, a woolly sheep, a mole at
// its mound and a horse with a flowing mane. All face right, like every creature.
#include "CreatureCanvas.h"

namespace media {

class BeastPlans {
 public:
  static void hare(CreatureCanvas& k);
  static void squirrel(CreatureCanvas& k);
  static void boar(CreatureCanvas& k);
  static void ox(CreatureCanvas& k);
  static void sheep(CreatureCanvas& k);
  static void mole(CreatureCanvas& k);
  static void horse(CreatureCanvas& k);
};

}  // namespace media
