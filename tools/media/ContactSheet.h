#pragma once
// A review picture of the core sheet: every cell enlarged, on a checkered ground that shows
// transparency, labelled with the sheet index the game uses for it.
#include "Canvas.h"
#include "CoreLayout.h"

namespace media {

class ContactSheet {
 public:
  static Canvas make(const Canvas& core, const CoreLayout& layout, const Canvas& lofont);
};

}  // namespace media
