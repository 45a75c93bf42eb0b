// Where the party is in the world, as the rest of the game reads it: the location it is in
// (or on the map), and where the world map was scrolled to. Saves, battles and areas read
// these without the map's screen.
#include "map/MapLocation.h"
#include "map/MapRenderer.h"

namespace map {

int MapLocation::cur_location = ON_MAP;
double MapRenderer::mapX = NO_POSITION;
double MapRenderer::mapY = NO_POSITION;

} // namespace map
