#pragma once
// Body plans of scaled and slimy kinds: dragons, long low reptiles (newts, lizards,
// crocodiles), squat frogs and toads, and shelled turtles.
#include "CreatureCanvas.h"

namespace media {

class ReptilePlans {
 public:
  static void dragon(CreatureCanvas& k);
  static void reptile(CreatureCanvas& k);
  static void frog(CreatureCanvas& k);
  static void turtle(CreatureCanvas& k);
};

}  // namespace media
