#pragma once
// Paints one icon cell of the core sheet from its table choice: the symbol filling the cell
// but for a margin, shaded and outlined, and its badge, if any, small in the lower right
// corner, outlined on its own so it stands clear of the symbol behind it.
#include "Canvas.h"
#include "IconTable.h"

namespace media {

class IconPicture {
 public:
  // `tint` recolours the symbol (the badge keeps its own colours); `margin` is the empty
  // border around the symbol.
  static Canvas paint(const IconChoice& choice, Rgba tint, int margin);
  // What a cell shows when the catalogue that names it is missing from the build.
  static Canvas unnamed(int margin);
};

}  // namespace media
