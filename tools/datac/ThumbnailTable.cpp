/*
 * Reads rows that each place one piece of a terrain's picture, checks them against the tile table
 * and packs the pictures into bytes. For each row, read settles the kind first, then the tile,
 * whose rules depend on the kind, then the place, and last whether the piece shows, which needs
 * the size set before. The tile table has to be read earlier, since names, object shapes and the
 * start of the autotiles come from it. Faulty rows are reported yet still kept as pieces.
 */
#include "ThumbnailTable.h"

#include "EventFields.h"
#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <algorithm>
#include <sstream>

namespace datac {
namespace {

// Same order as enum Kind, because readKind stores the position found here as the kind.
const std::vector<std::string> kKinds = {"tile", "floor", "object", "path", "quarters"};
constexpr int QUARTER_COUNT = 4;

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The piece column: "tile", "floor WxH", "object", "path" or "quarters a b c d".
void readKind(RowReader& row, ThumbnailTable::Piece& p) {
    using T = ThumbnailTable;
    const std::string column = "piece";
    std::vector<std::string> w = words(row.raw(column));
    p.kind = rules::find(kKinds, w.empty() ? "" : w[0]);
    if (p.kind < 0) {
        row.fail(column, "'" + row.raw(column) + "' is not one of: tile, floor WxH, object, path, quarters a b c d");
        // The row is read on after this, and readTile uses the kind as an index into kKinds, so it
        // must not stay at -1.
        p.kind = T::TILE;
        return;
    }
    // Counts the kind word itself: "floor 3x2" is two words, "quarters 0 1 2 3" five.
    size_t wanted = p.kind == T::FLOOR ? 2 : p.kind == T::QUARTERS ? 1 + QUARTER_COUNT : 1;
    if (w.size() != wanted) {
        row.fail(column, "a " + w[0] + " is written '" +
                             (p.kind == T::FLOOR      ? std::string("floor WxH' (in tiles, e.g. floor 3x2)")
                              : p.kind == T::QUARTERS ? std::string("quarters a b c d' (four quarter pieces 0 to 23)")
                                                      : w[0] + "' alone"));
        return;
    }
    if (p.kind == T::FLOOR) {
        // Without an 'x' the whole word is tried as the width and the height becomes 1, so the
        // piece keeps a usable size after the error.
        size_t x = w[1].find('x');
        auto width = fields::number(row, column, w[1].substr(0, x), 1, T::MAX_FLOOR);
        auto height = x == std::string::npos ? std::nullopt
                                             : fields::number(row, column, w[1].substr(x + 1), 1, T::MAX_FLOOR);
        p.w = width.value_or(1);
        p.h = height.value_or(1);
        if (x == std::string::npos) row.fail(column, "a floor's size is written WxH, e.g. 3x2");
    }
    if (p.kind == T::QUARTERS)
        for (int i = 0; i < QUARTER_COUNT; ++i)
            p.quarters[i] = fields::number(row, column, w[1 + i], 0, T::QUARTER_PIECES - 1).value_or(0);
}

// Finds the tile by name and checks that it suits the piece.
// `names` are the tiles' names in order, gathered once for the whole table.
void readTile(RowReader& row, const TileTable& tiles, const std::vector<std::string>& names, ThumbnailTable::Piece& p) {
    using T = ThumbnailTable;
    p.tile = rules::find(names, row.raw("tile"));
    if (p.tile < 0) {
        row.fail("tile", "no tile of tiles.txt is named '" + row.raw("tile") + "'");
        p.tile = 0;
        return;
    }
    const int firstAutotile = tiles.sections().autotile;
    bool autotile = p.tile >= firstAutotile;
    if ((p.kind == T::PATH || p.kind == T::QUARTERS) && !autotile)
        row.fail("tile", "a " + kKinds[p.kind] + " is cut from an autotile; '" + row.raw("tile") + "' is a plain tile");
    if (p.kind == T::PATH || p.kind == T::QUARTERS) return;
    if (autotile) {
        row.fail("tile", "'" + row.raw("tile") + "' is an autotile; draw its quarters");
        return;
    }
    if (p.kind != T::OBJECT) return;
    TileTable::Shape shape = TileTable::shape(tiles.tiles()[p.tile].placement);
    // An object's cells are consecutive tile ids. A 2 by 3 object takes six, so with autotiles
    // from 227 it may start at 221 but not at 222.
    if (shape.w * shape.h == 1) row.fail("tile", "'" + row.raw("tile") + "' starts no object of several cells; draw it as a tile");
    else if (p.tile + shape.w * shape.h > firstAutotile) row.fail("tile", "the object's cells run into the autotiles");
    p.w = shape.w;
    p.h = shape.h;
}

// A piece that lies wholly outside its picture would never show: a slip of the pen.
void checkShows(RowReader& row, const ThumbnailTable::Piece& p, int terrain) {
    using T = ThumbnailTable;
    int w = p.kind == T::FLOOR || p.kind == T::OBJECT ? p.w * T::CELL : T::CELL;
    int h = p.kind == T::PATH ? T::PATH_ROWS * T::CELL : p.kind == T::FLOOR || p.kind == T::OBJECT ? p.h * T::CELL : T::CELL;
    int bottom = T::TOP + (terrain == T::SKY ? T::SKY_HEIGHT : T::HEIGHT);
    // Merely touching an edge counts as outside: a tile at x -32 ends at 0 and is refused, while
    // one at -31 shows a single column. The bottom edge is -30 + 100 = 70, or 106 for the sky.
    if (p.x + w <= 0 || p.x >= T::WIDTH || p.y + h <= T::TOP || p.y >= bottom)
        row.failRow("the piece lies wholly outside the picture (x 0 to " + std::to_string(T::WIDTH) + ", y " +
                    std::to_string(T::TOP) + " to " + std::to_string(bottom) + ")");
}

} // namespace

const std::vector<std::string>& ThumbnailTable::columns() {
    static const std::vector<std::string> c = {"terrain", "piece", "tile", "x", "y"};
    return c;
}

void ThumbnailTable::read(const TextTable& table, const TileTable& tiles, Diagnostics& diagnostics) {
    pictures_ = {};
    std::vector<std::string> tileNames;
    for (const auto& t : tiles.tiles()) tileNames.push_back(t.name);
    for (const auto& r : table.rows()) {
        RowReader row(table, r, diagnostics);
        Piece p;
        p.line = row.line();
        int terrain = row.choice("terrain", names::terrains);
        readKind(row, p);
        // Without any tiles, every row would be reported for an unknown name, and there would be
        // no tile 0 to fall back on.
        if (!tiles.tiles().empty()) readTile(row, tiles, tileNames, p);
        p.x = row.integer("x", MIN_PLACE, MAX_PLACE);
        p.y = row.integer("y", MIN_PLACE, MAX_PLACE);
        checkShows(row, p, terrain);
        // Rows of different terrains may be mixed in the file; only the order within one terrain
        // decides what is drawn over what.
        pictures_[terrain].push_back(p);
    }
    for (int t = 0; t < TERRAINS; ++t) {
        if (pictures_[t].empty()) diagnostics.error(table.fileName(), "draws nothing for the terrain " + names::terrains[t]);
        if (pictures_[t].size() > MAX_PIECES)
            diagnostics.error(table.fileName(), "the picture of " + names::terrains[t] + " has more than " +
                                                    std::to_string(MAX_PIECES) + " pieces");
    }
}

kit::ByteArray ThumbnailTable::write() const {
    kit::ByteArray out;
    out.writeByte(TERRAINS);
    for (const auto& picture : pictures_) {
        out.writeByte(static_cast<int>(picture.size()));
        // A piece takes 11 bytes whatever its kind: 1 for the kind, 3 shorts and 4 more bytes. A
        // floor of 3 by 2 ends in 3, 2, 0, 0.
        for (const Piece& p : picture) {
            out.writeByte(p.kind);
            out.writeShort(p.tile);
            out.writeShort(p.x);
            out.writeShort(p.y);
            bool sized = p.kind == FLOOR || p.kind == OBJECT;
            std::array<int, 4> extra = sized ? std::array<int, 4>{p.w, p.h, 0, 0}
                                             : p.kind == QUARTERS ? p.quarters : std::array<int, 4>{};
            for (int v : extra) out.writeByte(v);
        }
    }
    return out;
}

} // namespace datac
