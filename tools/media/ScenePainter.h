#pragma once
// Paints backdrops from the one-line recipes of assets/images/scenes.txt: landscapes, halls,
// see-through light layers and foreground overlays, and the title screen.
#include <map>
#include <string>

#include "Canvas.h"

namespace media {

class ScenePainter {
 public:
  using Recipe = std::map<std::string, std::string>;  // "painter" and the key=value pairs
  // Reads the recipes of one sheet ("screens" or "backgrounds"), by index.
  static std::map<int, Recipe> read(const std::string& file, const std::string& sheet);
  static Canvas paint(const Recipe& r, int w, int h, unsigned seed, const Canvas& titleFont);
  // The battle sheet's small pictures.
  static Canvas flash(bool storm);          // 160 x 160
  static Canvas torchGlow();                // 303 x 160
  static Canvas torchFlame(int frame);      // 17 x 32, frame -1 is the unlit torch
};

}  // namespace media
