// The pieces of the location pictures, read from the picture table, every tile checked
// against the tile table loaded before: plain tiles for tiles, floors and objects,
// autotiles for paths and quarters.
#include <stdexcept>
#include <string>

#include "kit/ByteArray.h"
#include "map/MapLocation.h"
#include "world/Tile.h"

namespace map {

std::array<std::vector<ThumbPiece>, MapLocation::TERRAIN_COUNT> MapLocation::thumb_pieces;

namespace {

constexpr int QUARTER_PIECES = 24;

// Start-up names the file (Main::loadCatalogue).
[[noreturn]] void fail(const std::string& reason) { throw std::runtime_error(reason); }

void checkTile(const ThumbPiece& p) {
    using Kind = ThumbPiece::Kind;
    int tiles = static_cast<int>(world::Tile::list.size());
    bool cut = p.kind == Kind::Path || p.kind == Kind::Quarters;
    int last = p.tile + (p.kind == Kind::Object ? p.w * p.h - 1 : 0);
    if (p.tile < 0 || last >= tiles) fail("tile " + std::to_string(p.tile) + " is outside the tile table");
    if (cut && p.tile < world::Tile::AUTOTILE_ST) fail("tile " + std::to_string(p.tile) + " is no autotile");
    if (!cut && last >= world::Tile::AUTOTILE_ST) fail("tile " + std::to_string(p.tile) + " is no plain tile");
}

ThumbPiece readPiece(kit::ByteArray& in) {
    ThumbPiece p;
    int kind = in.readUnsignedByte();
    if (kind > static_cast<int>(ThumbPiece::Kind::Quarters)) fail("unknown piece " + std::to_string(kind));
    p.kind = static_cast<ThumbPiece::Kind>(kind);
    p.tile = in.readShort();
    p.x = in.readShort();
    p.y = in.readShort();
    std::array<int, 4> extra{};
    for (int& v : extra) v = in.readUnsignedByte();
    if (p.kind == ThumbPiece::Kind::Floor || p.kind == ThumbPiece::Kind::Object) {
        p.w = extra[0];
        p.h = extra[1];
    }
    if (p.kind == ThumbPiece::Kind::Quarters) p.quarters = extra;
    for (int q : p.quarters)
        if (q >= QUARTER_PIECES) fail("an autotile has no quarter " + std::to_string(q));
    checkTile(p);
    return p;
}

} // namespace

void MapLocation::initThumbs(kit::ByteArray& table) {
    if (table.bytesAvailable() == 0) {  // no file: no pieces, as with every catalogue
        thumb_pieces = {};
        return;
    }
    int terrains = table.readUnsignedByte();
    if (terrains != TERRAIN_COUNT) fail("it holds pictures of " + std::to_string(terrains) + " terrains");
    std::array<std::vector<ThumbPiece>, TERRAIN_COUNT> read;
    for (auto& picture : read)
        for (int n = table.readUnsignedByte(); n > 0; --n) picture.push_back(readPiece(table));
    thumb_pieces = std::move(read);
}

} // namespace map
