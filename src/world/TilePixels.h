#pragma once
// Where an area's pictures land on the screen: the size of a tile in pixels, the offset
// that puts a picture's corner on a pixel's centre, and how far a standing figure or
// picture is drawn above its own cell. Shared by everything in world/ that draws on tiles.
#include "shell/Main.h"

namespace world {

inline constexpr int CELL = Main::TILE_SIZE;  // pixels per tile
inline constexpr int HALF_CELL = CELL / 2;
inline constexpr double PIXEL_CENTRE = 0.5;   // from a pixel's corner to its centre
inline constexpr double RAISE = 0.25;         // in cells: a standing figure is drawn this far up

} // namespace world
