#pragma once
// The fixed pictures of the core sheet: the 32 small status, hit, type and notice icons,
// the 12 menu and button pictures, and the 17 pictures of area events.
#include <vector>

#include "Canvas.h"
#include "KindRecipes.h"

namespace media {

class IconPainter {
 public:
  // Icon i (0 to 31) of the quartered cells, 16 x 16.
  static Canvas smallIcon(int i, const std::vector<TypeInfo>& types);
  // Menu picture i (0 to 11), 32 x 32.
  static Canvas menuPicture(int i);
  // Event picture i (0 to 16), 32 x 32.
  static Canvas eventPicture(int i);
};

}  // namespace media
