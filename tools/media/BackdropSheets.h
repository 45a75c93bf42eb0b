#pragma once
// Assembles "data/screens.png" (320 x 224 screens, four a row) and "data/backgrounds.png"
// (exactly 4 x 4 cells of 320 x 160; the last row holds two backgrounds, the two 160 x 160
// flashes, the torch glow and the column of torch frames).
#include <string>

#include "Canvas.h"

namespace media {

class BackdropSheets {
 public:
  static constexpr int kScreens = 20;
  static Canvas screens(const std::string& scenesFile, const Canvas& hifont);
  static Canvas backgrounds(const std::string& scenesFile, const Canvas& hifont);
};

}  // namespace media
