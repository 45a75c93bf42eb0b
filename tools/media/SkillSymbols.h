#pragma once
// Symbols of what skills and spells do: impacts and explosions, jaws, horns and tails, sound,
// weather and magic shapes, moves forward, back and around, and the few creatures a skill
// calls up or turns its foe into.
#include "SymbolPen.h"

namespace media {

class SkillSymbols {
 public:
  static void addTo(SymbolTable& table);
};

}  // namespace media
