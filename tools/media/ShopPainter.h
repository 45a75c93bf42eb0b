#pragma once
// "data/shops.png": 64 x 96 pictures of the food stand, general shop, blacksmith, archives
// and the follower lab, five in a row.
#include "Canvas.h"

namespace media {

class ShopPainter {
 public:
  static constexpr int kCount = 5;
  static Canvas sheet();
  static Canvas shop(int i);
};

}  // namespace media
