#pragma once
// The tile catalogue, "data/tiles": plain floors, plain upper tiles, floor autotiles,
// animated floor autotiles and upper autotiles, in that order, three bytes a tile.
// The order fixes the section starts the map cells are packed against, and the
// area generators, quests and items name many tiles relative to those starts.
#include "Diagnostics.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class TileTable {
public:
    struct Tile {
        int line = 0;
        std::string name;
        int layer = 0;
        bool blocking = false;
        int placement = 0;
        int link = 0;  // offset to the linked earlier tile, for placements 47 and 48
    };
    // The section starts, as the game's reader derives them.
    struct Sections {
        int upper = -1, autotile = -1, animated = -1, upperAutotile = -1, count = 0;
    };

    static const char* fileName() { return "tiles.txt"; }
    static const std::vector<std::string>& columns();
    // How many cells an object whose first tile has this placement covers.
    static int footprint(int placement);
    // Its width and height in cells (1 x 1 for a tile that starts no object).
    struct Shape {
        int w = 1, h = 1;
    };
    static Shape shape(int placement);

    void read(const TextTable& table, Diagnostics& diagnostics);
    kit::ByteArray write() const;
    const std::vector<Tile>& tiles() const { return tiles_; }
    const Sections& sections() const { return sections_; }

private:
    void findSections();
    bool checkSections(const TextTable& table, Diagnostics& diagnostics) const;
    void checkNamedTiles(const TextTable& table, Diagnostics& diagnostics) const;
    void checkScatterTables(const TextTable& table, Diagnostics& diagnostics) const;
    std::vector<Tile> tiles_;
    Sections sections_;
};

} // namespace datac
