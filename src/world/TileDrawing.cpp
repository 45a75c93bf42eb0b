// The drawing side of world::Tile: which draw list each layer of a cell goes to, how a
// tile id becomes a core-sheet index and how autotiles pick their quarter pieces.
#include "effects/Torch.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/ChunkData.h"
#include "world/Tile.h"
#include "world/TilePixels.h"

namespace world {

namespace {
constexpr int PIECES_PER_SLOT = 24;
constexpr double TORCH_DX = 7.5, TORCH_DY = -5;

// Piece numbers of one quarter, by how its neighbours join (see autotilePieces).
struct QuarterPieces {
    // The fields go by which of the quarter's two sides join: both with or without the diagonal,
    // one alone, or neither while another side of the tile does or does not join.
    int both, corner, horizontal, vertical, others, alone;
};
constexpr QuarterPieces QUARTERS_TOP_LEFT{20, 4, 12, 16, 8, 0}, QUARTERS_TOP_RIGHT{17, 5, 9, 21, 13, 1},
    QUARTERS_BOTTOM_LEFT{14, 6, 22, 10, 18, 2}, QUARTERS_BOTTOM_RIGHT{11, 7, 19, 15, 23, 3};

// For the top-left quarter, left and up joining without the diagonal give piece 4, and left alone
// gives 12. If only down joins, it gets 8, because the tile is not isolated; with no side joining
// it gets 0.
int quarterPiece(const QuarterPieces& p, bool horizontal, bool vertical, bool diagonal, bool anySide) {
    if (horizontal && vertical) return diagonal ? p.both : p.corner;
    if (horizontal) return p.horizontal;
    if (vertical) return p.vertical;
    return anySide ? p.others : p.alone;
}

// The cell at area position (X, Y), read from whichever chunk holds it.
int32_t neighbourTile(const Area& area, int X, int Y) { return area.getTile(X, Y); }

} // namespace

std::array<int, 4> Tile::autotilePieces(const Neighbours& n) {
    bool any = n.left || n.up || n.right || n.down;
    return {quarterPiece(QUARTERS_TOP_LEFT, n.left, n.up, n.upLeft, any),
            quarterPiece(QUARTERS_TOP_RIGHT, n.right, n.up, n.upRight, any),
            quarterPiece(QUARTERS_BOTTOM_LEFT, n.left, n.down, n.downLeft, any),
            quarterPiece(QUARTERS_BOTTOM_RIGHT, n.right, n.down, n.downRight, any)};
}

// Animated autotiles take three slots each, so later ids move up by two for every animated one
// before them. With starts 100, 110 and 130, id 109 is slot 9, id 110 is 10, id 111 is 13, and id
// 130 is 70, just after the last animated tile's 67 to 69.
int Tile::autotileSlot(int id) {
    if (id < AUTOTILE_ANIM_ST) return id - AUTOTILE_ST;
    if (id < AUTOTILE_UPPER_ST) return 3 * id - 2 * AUTOTILE_ANIM_ST - AUTOTILE_ST;
    return id + 2 * (AUTOTILE_UPPER_ST - AUTOTILE_ANIM_ST) - AUTOTILE_ST;
}

void Tile::pushData(double x, double y, int index, std::vector<DrawList>& lists) {
    for (size_t i = 0; i < lists.size(); ++i) {
        auto& l = lists[i];
        l.push_back(x);
        l.push_back(y);
        // Each further list gets the same place one slot on, which is the next animation frame for
        // an animated autotile: index 100 becomes 100, 124 and 148 over three lists. A single list
        // gets the index unchanged.
        l.push_back(index + PIECES_PER_SLOT * static_cast<int>(i));
    }
}

void Tile::renderTile(int id, const Area& area, int cx, int cy, int x, int y, std::vector<DrawList>& lists) {
    double px = CELL * x + PIXEL_CENTRE, py = CELL * y + PIXEL_CENTRE;
    if (id < AUTOTILE_ST) {
        pushData(px, py, Main::getTile(id), lists);
        return;
    }
    int base = Main::getAutoTile(autotileSlot(id), 0);
    const Tile& tile = at(id);
    // AUTOTILE_AUTO tiles join any autotile floor; the others join only cells holding the same id
    // in their own layer.
    bool (*alike)(const Tile&, int32_t) = tile.placement == AUTOTILE_AUTO ? &neighborAuto : &neighborSame;
    // Neighbours are looked up in area coordinates, so tiles also join across chunk borders.
    int X = Chunk::SIZE * cx + x, Y = Chunk::SIZE * cy + y;
    int lastX = area.getTileWidth() - 1, lastY = area.getTileHeight() - 1;
    // Positions beyond the map count as joined, so no border is drawn along its edge. The edge
    // test comes first and keeps getTile from being asked for a cell outside the map.
    auto test = [&](bool edge, int dx, int dy) { return edge || alike(tile, neighbourTile(area, X + dx, Y + dy)); };
    Neighbours n{test(X == 0, -1, 0),
                 test(Y == 0, 0, -1),
                 test(X == lastX, 1, 0),
                 test(Y == lastY, 0, 1),
                 test(X == 0 || Y == 0, -1, -1),
                 test(X == lastX || Y == 0, 1, -1),
                 test(X == 0 || Y == lastY, -1, 1),
                 test(X == lastX || Y == lastY, 1, 1)};
    // The four pieces are drawn half a cell apart and together cover one cell.
    auto q = autotilePieces(n);
    pushData(px, py, base + q[0], lists);
    pushData(px + HALF_CELL, py, base + q[1], lists);
    pushData(px, py + HALF_CELL, base + q[2], lists);
    pushData(px + HALF_CELL, py + HALF_CELL, base + q[3], lists);
}

void Tile::render(int32_t cell, const Area& area, int cx, int cy, int x, int y, ChunkData& data) {
    int F = unpackLower(cell);
    const Tile& T = at(F);
    // The area's transparent floor is left out, glow included, so that the background shows
    // through.
    if (F != area.transparentTile()) {
        renderTile(F, area, cx, cy, x, y, isAnimated(T.placement) ? data.anim : data.lower);
        // Only a GLOW overlay is drawn here, on top of the normal floor and into its own lists; a
        // REPLACE link is ignored.
        if (T.replace && T.replace->placement == GLOW) renderTile(T.replace->id, area, cx, cy, x, y, data.glow);
    }
    int e = unpackEvent(cell);
    // The stored byte is the event code + 1, hence the e - 1. The event goes in before the first
    // upper tile, so that tile's entries follow any the event adds to the same lists.
    if (e != 0) area.renderEvent(e - 1, x, y, &data, nullptr);
    int L1 = unpackUpper(cell, false);
    if (L1 != 0) renderTile(L1, area, cx, cy, x, y, data.lower);
    int L2 = unpackUpper(cell, true);
    if (L2 == TORCH || L2 == TORCH_OFF) {
        auto torch = std::make_shared<Torch>(CELL * x + TORCH_DX, CELL * y + TORCH_DY, L2 == TORCH);
        // Torches are display objects rather than list entries; without a layer above to hold it,
        // the torch is dropped again.
        if (data.above) data.above->addChild(torch);
    } else if (L2 != 0) {
        renderTile(L2, area, cx, cy, x, y, data.upper);
    }
}

// Draws the event alone into the caller's lists, passing no chunk data, where render passes the
// data and no lists.
void Tile::renderEvents(int32_t cell, const Area& area, int, int, int x, int y, std::vector<DrawList>& lists) {
    int e = unpackEvent(cell);
    if (e != 0) area.renderEvent(e - 1, x, y, nullptr, &lists);
}

} // namespace world
