#pragma once
// A block of 16 x 16 map cells, the unit that the area record stores and one chunk
// renderer draws. Cell (x, y) of the chunk is tiles[x + 16 y]. The chunk knows nothing
// of its place in the area. Positions outside 0..15 read as 0 and are never written.
#include <array>
#include <cstdint>

#include "kit/ByteArray.h"

namespace world {

class Area;
class Tile;

class Chunk {
public:
    static constexpr int SIZE = 16;
    static constexpr int CELLS = SIZE * SIZE;
    // The event codes a cell can hold: -1 (none) to 254, so that code + 1 fits the byte.
    static constexpr int NO_EVENT = -1, LAST_EVENT_CODE = 254;
    // The first version whose cells are stored as they are read.
    static constexpr int CELL_FORMAT_VERSION = 15;

    explicit Chunk(int32_t cell = 0) { clear(cell); }

    std::array<int32_t, CELLS> tiles{};

    void clear(int32_t cell) { tiles.fill(cell); }
    int32_t getTile(int x, int y) const;
    void setTile(int x, int y, const Tile& tile);
    void setTileMask(int x, int y, int32_t value);
    void placeTile(int x, int y, const Tile& tile);
    // Puts event code + 1 into the cell's low byte; -1 removes the event. A code that
    // does not fit the byte is refused (the cell is left as it was): it would spill into
    // the upper tile layer. Answers whether the code was stored.
    bool placeEvent(int x, int y, int code);
    static bool fitsEventByte(int code) { return code >= NO_EVENT && code <= LAST_EVENT_CODE; }
    void write(kit::ByteArray& out) const;
    // 256 cells; cells of saves before the current cell format are converted.
    void read(kit::ByteArray& in, const Area& area, int version);
    // One cell of a save before version 15 in today's tile and event numbering.
    static int32_t convertTile14(const Area& area, int32_t cell);

private:
    static bool inside(int x, int y) { return x >= 0 && x < SIZE && y >= 0 && y < SIZE; }
};

} // namespace world
