#pragma once
// "data/deities.png": 100 x 100 deity portraits, ten a row, built from the lab's layer
// pictures or the creature painter as assets/images/deities.txt describes each one.
#include <string>

#include "Canvas.h"
#include "LayerPainter.h"

namespace media {

class PortraitPainter {
 public:
  static Canvas sheet(const std::string& file, const LayerPainter& layers);
};

}  // namespace media
