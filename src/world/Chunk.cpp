#include "world/Chunk.h"

#include "model/Item.h"
#include "world/Area.h"
#include "world/Tile.h"

namespace world {

namespace {
// Old saves numbered the items' event codes five lower: books, chests and misc objects
// moved up by five when the cell format changed.
constexpr int OLD_EVENT_SHIFT = 5;
constexpr int EVENT_BYTE_LIMIT = 0xFF;
} // namespace

int32_t Chunk::getTile(int x, int y) const { return inside(x, y) ? tiles[x + y * SIZE] : 0; }

void Chunk::setTile(int x, int y, const Tile& tile) {
    if (inside(x, y)) tiles[x + y * SIZE] = tile.pack(0);
}

void Chunk::setTileMask(int x, int y, int32_t value) {
    if (inside(x, y)) tiles[x + y * SIZE] = value;
}

void Chunk::placeTile(int x, int y, const Tile& tile) {
    if (inside(x, y)) tiles[x + y * SIZE] = tile.pack(tiles[x + y * SIZE]);
}

bool Chunk::placeEvent(int x, int y, int code) {
    if (!inside(x, y) || !fitsEventByte(code)) return false;
    int32_t& c = tiles[x + y * SIZE];
    c = Tile::packEvent(c, code + 1);
    return true;
}

void Chunk::write(kit::ByteArray& out) const {
    for (int32_t c : tiles) out.writeInt(c);
}

void Chunk::read(kit::ByteArray& in, const Area& area, int version) {
    bool convert = version < CELL_FORMAT_VERSION;
    for (auto& c : tiles) {
        int32_t v = in.readInt();
        c = convert ? convertTile14(area, v) : v;
    }
}

int32_t Chunk::convertTile14(const Area& area, int32_t cell) {
    int u1 = Tile::unpackUpper(cell, false);
    if (u1 == Tile::AUTOTILE_ST - 1) cell = Tile::list[Tile::BRIDGE]->pack(cell);
    else if (u1 == Tile::BRIDGE) cell = Tile::list[Tile::BRIDGE + 1]->pack(cell);
    int u2 = Tile::unpackUpper(cell, true);
    if (u2 == Tile::BRIDGE + 1) cell = Tile::list[Tile::TORCH]->pack(cell);
    else if (u2 == Tile::BRIDGE + 2) cell = Tile::list[Tile::TORCH_OFF]->pack(cell);
    int e = Tile::unpackEvent(cell);
    int bound = 6 * area.groupCount() + static_cast<int>(Item::list.size()) - OLD_EVENT_SHIFT;
    if (e >= bound) {
        // An old code that no longer fits the byte is dropped rather than spilled into the tiles.
        int moved = e + OLD_EVENT_SHIFT;
        cell = Tile::packEvent(cell, moved <= EVENT_BYTE_LIMIT ? moved : 0);
    }
    return cell;
}

} // namespace world
