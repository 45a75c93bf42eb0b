#pragma once
// The tile table the benchmarks generate maps with, read once from the run folder's
// "data/tiles" (the benchmarks run from the Release tree's folder).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "kit/ByteArray.h"
#include "world/Tile.h"

namespace bench {

// Whether the table is loaded (false when the data file is missing).
inline bool loadTiles() {
    if (world::Tile::list.size() > 200) return true;
    std::ifstream in("data/tiles", std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    kit::ByteArray b(std::move(bytes));
    world::Tile::init(b);
    return true;
}

} // namespace bench
