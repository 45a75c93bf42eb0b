#pragma once
// The game's vocabulary of small pictures (flame, sword, potion, skull ...), drawn from unit
// geometry so the same symbol serves 16-pixel icons, 32-pixel cells and bigger scenes.
#include <string>
#include <vector>

#include "Canvas.h"

namespace media {

class Symbols {
 public:
  // Draws symbol `name` into the square (x, y, size, size); `tint` recolours symbols that
  // have no colour of their own (a blade, a book cover). Returns false for an unknown name.
  static bool draw(Canvas& c, const std::string& name, int x, int y, int size, Rgba tint);
  static bool known(const std::string& name);
  // Whether the tint changes the symbol at all (a table may tint only those).
  static bool takesTint(const std::string& name);
  static const std::vector<std::string>& names();
};

}  // namespace media
