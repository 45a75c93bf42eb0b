#pragma once
// The cliff pieces of the map: a cliff cell blocks the party, so it is painted as a ridge of
// rock that fills the cell and joins its neighbours along the cliff's outline; where a road
// crosses a cliff, steps cut through the ridge and stand out from it as the way across.
#include <string>

#include "Canvas.h"

namespace media {

class CliffPainter {
 public:
  // piece: the parenthesised part of the tile's name, which says where the ridge runs: a
  // side ("top", "left": the ridge runs along it, across the cell), an outer corner ("top
  // left": the ridge turns there, joining the two other sides) or an inner corner ("left to
  // top": the ridge joins the two sides named).
  static Canvas ridge(const std::string& piece, Rgba rock);
  // Steps through the ridge of the straight piece named by piece.
  static Canvas steps(const std::string& piece, Rgba rock);

 private:
  enum Side { NORTH = 1, EAST = 2, SOUTH = 4, WEST = 8 };
  static int sidesOf(const std::string& piece);
  // Distance from (x, y) to the ridge's middle line, which runs from the cell's centre to
  // the middle of each of its sides.
  static double toMiddle(int sides, double x, double y);
};

}  // namespace media
