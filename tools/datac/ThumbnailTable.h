#pragma once
// The location pictures, thumbnails.txt into "data/thumbnails": for each of the eleven
// terrain kinds, the tiles its small picture is made of, in drawing order, each placed
// relative to the picture's corner. Tiles are named as tiles.txt names them and written
// as tile ids, so the pictures follow the tile table when rows are added to it.
#include "Diagnostics.h"
#include "TextTable.h"
#include "TileTable.h"
#include "kit/ByteArray.h"

#include <array>
#include <string>
#include <vector>

namespace datac {

class ThumbnailTable {
public:
    static constexpr int TERRAINS = 11, SKY = 9;
    // The part of the scene a picture shows: x from 0 to WIDTH, y from TOP down by the
    // picture's height (the sky's is taller: its island floats).
    static constexpr int WIDTH = 70, HEIGHT = 100, SKY_HEIGHT = 136, TOP = -30;
    static constexpr int CELL = 32, PATH_ROWS = 3, MAX_FLOOR = 3, QUARTER_PIECES = 24;
    static constexpr int MIN_PLACE = -128, MAX_PLACE = 255;
    static constexpr size_t MAX_PIECES = 255;  // counted in a byte

    // What one row draws: one tile; a floor of one tile repeated; an object of several
    // cells from its first tile on; a road strip three tiles high of an autotile; or four
    // chosen quarters of an autotile, two by two.
    enum Kind { TILE, FLOOR, OBJECT, PATH, QUARTERS };
    struct Piece {
        int line = 0;
        int kind = TILE;
        int tile = 0;
        int x = 0, y = 0;
        int w = 1, h = 1;  // in cells, for floors and objects
        std::array<int, 4> quarters{};
    };

    static const char* fileName() { return "thumbnails.txt"; }
    static const std::vector<std::string>& columns();

    void read(const TextTable& table, const TileTable& tiles, Diagnostics& diagnostics);
    // The terrain count, then for each terrain its piece count and pieces: kind (byte),
    // tile id, x, y (shorts) and four bytes: w, h for floors and objects, the quarters
    // for quarters, zeros otherwise.
    kit::ByteArray write() const;
    const std::array<std::vector<Piece>, TERRAINS>& pictures() const { return pictures_; }

private:
    std::array<std::vector<Piece>, TERRAINS> pictures_;
};

} // namespace datac
