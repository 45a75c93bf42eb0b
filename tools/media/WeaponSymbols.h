#pragma once
// Symbols of arms beyond the basic sword, axe and bow: the great and curved blades, pole arms,
// maces, throwing knives, harpoons and darts, and the crossed swords and arrow volleys of skills.
#include "SymbolPen.h"

namespace media {

class WeaponSymbols {
 public:
  static void addTo(SymbolTable& table);
};

}  // namespace media
