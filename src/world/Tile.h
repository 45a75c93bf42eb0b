#pragma once
// One tile of the area map and the owner of the tile table "data/tiles" and of the map
// cell: a 32-bit integer per map position holding the explored bit (31), the floor tile
// (24..30), the second upper tile (16..23), the first upper tile (8..15) and the event
// byte (0..7, event code + 1). Tile ids are stored relative to the table's sections, so
// cells are read and written only through this class.
//
// The table is loaded once at start-up (init) and never changes afterwards; tiles are
// shared and every cell names them by id. A damaged table throws kit's byte-array error
// (or TileTableError) and leaves no partial table behind. Reading the table, and
// forgetting it (reset), tells the waves (effects/Waves) where its animated autotiles start.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "kit/ByteArray.h"

namespace kit {
class Sprite;
}

namespace world {

class Area;
class ChunkData;

class TileTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Tile {
public:
    // How a tile is drawn and treated (second byte of a record).
    static constexpr int NORMAL = 0, AUTOTILE = 1, AUTOTILE_OBJECTS = 2, AUTOTILE_ANIM = 3,
                         AUTOTILE_ANIM_OBJECTS = 4, AUTOTILE_AUTO = 5, VERT = 6, HORIZ = 8, SQUARE = 10,
                         HRECT = 14, VRECT = 20, BIG_SQUARE = 26, BIG_AUTO = 35, REPLACE = 47, GLOW = 48;

    int id = 0;
    int layer = 0;  // 0 floor, 1 first upper layer, 2 second upper layer
    bool blocking = false;
    int placement = NORMAL;
    // The overlay linked to this tile by a later REPLACE or GLOW record; null otherwise.
    const Tile* replace = nullptr;

    // The table, index = id, followed by the two torches that init appends.
    static std::vector<std::shared_ptr<Tile>> list;
    static int UPPER_ST, AUTOTILE_ST, AUTOTILE_ANIM_ST, AUTOTILE_UPPER_ST, BRIDGE, TORCH, TORCH_OFF;
    // Packs as "no first upper tile"; not in the table.
    static std::shared_ptr<Tile> empty;

    // Loads the table from the bytes of "data/tiles" (three bytes a record to the end).
    static void init(kit::ByteArray& bytes);
    // Reads one record at the byte array's position (during init).
    static std::shared_ptr<Tile> read(kit::ByteArray& bytes, int id);
    // The tile of an id; tile 0 for an id outside the table (a damaged cell).
    static const Tile& at(int id);
    static bool isAnimated(int placement) { return placement == AUTOTILE_ANIM || placement == AUTOTILE_ANIM_OBJECTS; }

    // ---- Cells ----
    static int unpackLower(int32_t cell);
    // The id in bits 16..23 (second) or 8..15; 0 when the layer is empty.
    static int unpackUpper(int32_t cell, bool second);
    static int unpackEvent(int32_t cell) { return cell & 0xFF; }
    static int32_t packEvent(int32_t cell, int value) {
        return static_cast<int32_t>((static_cast<uint32_t>(cell) & ~0xFFu) | static_cast<uint32_t>(value));
    }
    static int32_t setHidden(int32_t cell, bool hidden) {
        uint32_t c = static_cast<uint32_t>(cell);
        return static_cast<int32_t>(hidden ? c & 0x7FFFFFFFu : c | 0x80000000u);
    }
    static bool isHidden(int32_t cell) { return (static_cast<uint32_t>(cell) & 0x80000000u) == 0; }

    int getLayer() const { return layer; }
    // The id in this tile's layer of the cell.
    int unpack(int32_t cell) const;
    // The cell with this tile in its layer; a floor also hides the cell again.
    int32_t pack(int32_t cell) const;
    bool is(int32_t cell) const { return unpack(cell) == id; }

    // ---- Blocking ----
    static bool isBlockingSimple(int32_t cell);
    // Tiles, bridges and (unless ignoreEvents) events, the area deciding for misc objects.
    static bool isBlocking(int32_t cell, const Area& area, bool ignoreEvents = false);
    static bool isBlockingObject(int32_t cell);

    // ---- Drawing into draw lists (x, y, core-sheet index triples) ----
    using DrawList = std::vector<double>;
    // Everything of one cell of chunk (cx, cy) at (x, y) inside it.
    static void render(int32_t cell, const Area& area, int cx, int cy, int x, int y, ChunkData& data);
    static void renderTile(int id, const Area& area, int cx, int cy, int x, int y, std::vector<DrawList>& lists);
    static void renderEvents(int32_t cell, const Area& area, int cx, int cy, int x, int y,
                             std::vector<DrawList>& lists);
    static void pushData(double x, double y, int index, std::vector<DrawList>& lists);
    static bool neighborSame(const Tile& tile, int32_t cell) { return tile.is(cell); }
    static bool neighborAuto(const Tile&, int32_t cell) { return unpackLower(cell) >= AUTOTILE_ST; }
    // The autotile slot of an autotile id (animated ones span three slots).
    static int autotileSlot(int id);
    // The quarter pieces (top-left, top-right, bottom-left, bottom-right) for the eight
    // neighbour flags: left, up, right, down, up-left, up-right, down-left, down-right.
    struct Neighbours {
        bool left, up, right, down, upLeft, upRight, downLeft, downRight;
    };
    static std::array<int, 4> autotilePieces(const Neighbours& n);

    // Sets every section start back to -1 and empties the table (tests load their own).
    static void reset();
};

} // namespace world
