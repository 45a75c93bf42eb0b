#pragma once
// Symbols of things to eat and use: fruit of several shapes, a pizza, an ointment jar, a carved
// rune stone and a cluster of crystals.
#include "SymbolPen.h"

namespace media {

class ItemSymbols {
 public:
  static void addTo(SymbolTable& table);
};

}  // namespace media
