#pragma once
// One piece of a location picture as "data/thumbnails" holds it, placed relative to the
// picture's corner: a tile; a floor of one tile repeated; an object of consecutive
// tiles; a road strip three tiles high of an autotile; or four chosen quarters of an
// autotile, two by two. Tiles are tile-table ids; a piece becomes core-sheet cells only
// when its picture is drawn.
#include <array>

namespace map {

struct ThumbPiece {
    enum class Kind { Tile = 0, Floor, Object, Path, Quarters };

    Kind kind = Kind::Tile;
    int tile = 0;
    int x = 0, y = 0;
    int w = 1, h = 1;  // in tiles, for floors and objects
    std::array<int, 4> quarters{};
};

} // namespace map
