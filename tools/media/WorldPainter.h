#pragma once
// "data/map.png": the world map, land grown around the points of assets/images/map-points.txt,
// each stretch of land coloured by the terrain of its nearest point, surrounded by sea.
#include <string>

#include "Canvas.h"

namespace media {

class WorldPainter {
 public:
  static constexpr int kWidth = 1100, kHeight = 336;
  static Canvas paint(const std::string& pointsFile);
};

}  // namespace media
