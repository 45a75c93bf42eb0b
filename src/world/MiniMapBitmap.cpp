/*
 * Renders part of an area into a pixel buffer and copies it to the bitmap in one go. For each cell
 * in range, the ground colour is settled first, then an event dot may go in its middle, and the
 * party's cross is drawn last so that nothing covers it. Black has a second role between these
 * steps: as a ground colour it suppresses the dot, and as a dot colour it means there is none. The
 * buffer is addressed with the width passed to the drawing helpers, which must be the bitmap's
 * own.
 */
#include "world/MiniMapBitmap.h"

#include <algorithm>

#include "world/Area.h"

namespace world {

namespace {
enum Column { OPEN = 0, MINI_BLOCKED, MINI_WATER, MINI_PATH };
constexpr uint32_t MINI_BLACK = 0x000000;
constexpr int CRYSTAL_TYPE = 10, CAVE_TYPE = 1;
constexpr int MINI_CHUNK_PIXELS = Chunk::SIZE * MiniMapBitmap::CELL;
} // namespace

const std::array<std::array<uint32_t, 4>, 10> MiniMapBitmap::colors{{
    {0x558010, 0x37240E, 0x1D5EA0, 0x735E2D},
    {0x735E2D, 0x37240E, 0x1D5EA0, 0x5D3402},
    {0x7B7C6F, 0x333C31, 0x1D5EA0, 0x735E2D},
    {0xD3BA95, 0x414341, 0x1D5EA0, 0x735E2D},
    {0x558010, 0x37240E, 0x1D5EA0, 0x735E2D},
    {0x558010, 0x37240E, 0x1D5EA0, 0x735E2D},
    {0x735E2D, 0x37240E, 0x1D5EA0, 0x9A9F91},
    {0xBFC5C7, 0x414341, 0x1D5EA0, 0x735E2D},
    {0x7C6041, 0x2D2229, 0xDF2A00, 0x5D3402},
    {0x558010, 0x37240E, 0x1D5EA0, 0x71C2E5},
}};

MiniMapBitmap::MiniMapBitmap(int w, int h)
    : kit::BitmapData(CELL * w, CELL * h, false, 0xFF000000), data(static_cast<size_t>(CELL * w) * CELL * h, 0) {}

// Clips to the buffer, so cells cut by an edge can be passed as they are: x = -1 with rw = 3 fills
// columns 0 and 1.
void MiniMapBitmap::drawRect(uint32_t colour, int x, int y, int rw, int rh, int w, int h) {
    for (int j = std::max(y, 0); j < std::min(y + rh, h); ++j)
        for (int i = std::max(x, 0); i < std::min(x + rw, w); ++i) data[static_cast<size_t>(j) * w + i] = colour;
}

void MiniMapBitmap::drawDot(uint32_t colour, int x, int y, int w, int h) {
    if (x >= 0 && x < w && y >= 0 && y < h) data[static_cast<size_t>(y) * w + x] = colour;
}

// The order of the tests matters: hidden cells come first, so nothing unexplored shows, and a path
// wins over the blocking test below it.
uint32_t MiniMapBitmap::cellColour(const Area& area, int32_t cell, const std::array<uint32_t, 4>& row) const {
    if (Tile::isHidden(cell)) return MINI_BLACK;
    bool upperBlocks = Tile::at(Tile::unpackUpper(cell, true)).blocking || Tile::at(Tile::unpackUpper(cell, false)).blocking;
    const Tile& floor = Tile::at(Tile::unpackLower(cell));
    // A blocking floor hides the path only while the upper tile is numbered below BRIDGE; from
    // BRIDGE on, the path shows over it.
    bool pathBlocked = upperBlocks || (floor.blocking && Tile::unpackUpper(cell, false) < Tile::BRIDGE);
    if (area.isPath(cell) && !pathBlocked) return row[MINI_PATH];
    int transparent = area.transparentTile();
    if (transparent >= 0 && Tile::at(transparent).is(cell)) return MINI_BLACK;
    if (Tile::isBlockingSimple(cell)) return Tile::isAnimated(floor.placement) ? row[MINI_WATER] : row[MINI_BLOCKED];
    return row[OPEN];
}

uint32_t MiniMapBitmap::dotColour(const Area& area, int32_t cell) const {
    // Events are stored one higher than their code, as 0 means no event. The codes lie in
    // ascending ranges, so each test relies on the ones before it having failed.
    int code = Tile::unpackEvent(cell) - 1;
    auto l = area.layout();
    if (code < l.firstItem()) return ENEMY_COL;
    if (code < l.firstSpecial()) return ITEM_COL;
    if (code < l.firstMisc()) {
        int k = code - l.firstSpecial();
        if (k <= EventLayout::DEITY_FOUNTAIN) return FOUNTAIN_COL;
        if (k < EventLayout::CHEST) return MINI_BLACK;  // dry fountains and opened chests have no dot
        return ITEM_COL;
    }
    int m = code - l.firstMisc();
    return m == Area::CHECKPOINT || area.isMiscVisible(m) ? EVENT_COL : MINI_BLACK;
}

void MiniMapBitmap::update(const Area& area, int cx, int cy) {
    int w = width(), h = height();
    int cw = w / CELL, ch = h / CELL;
    // Left edge of the view in area pixels, held inside the area. With w = 60, cx = 100 gives 70
    // and puts the party at column 30; cx = 10 gives 0, and the party moves off centre to column
    // 10.
    int t = std::min(std::max(cx - w / 2, 0), area.getChunkWidth() * MINI_CHUNK_PIXELS - w);
    int v = std::min(std::max(cy - h / 2, 0), area.getChunkHeight() * MINI_CHUNK_PIXELS - h);
    // The colour table has rows 0 to 9, so type 10 borrows row 1; other values outside the table
    // are clamped to its nearest end.
    int type = area.getType() == CRYSTAL_TYPE ? CAVE_TYPE : area.getType();
    const auto& row = colors[std::clamp(type, 0, static_cast<int>(colors.size()) - 1)];
    // One cell more than fits, as the view may begin inside a cell: with t = 10, cell 3 starts at
    // pixel -1 and cell 23 is needed for pixel 59.
    int x1 = std::min(t / CELL + cw + 1, area.getTileWidth()), y1 = std::min(v / CELL + ch + 1, area.getTileHeight());
    for (int y = v / CELL; y < y1; ++y)
        for (int x = t / CELL; x < x1; ++x) {
            int32_t cell = area.getTile(x, y);
            uint32_t colour = cellColour(area, cell, row);
            drawRect(colour, CELL * x - t, CELL * y - v, CELL, CELL, w, h);
            // Skipping black cells keeps events on unexplored ground from showing.
            if (colour == MINI_BLACK || Tile::unpackEvent(cell) == 0) continue;
            uint32_t dot = dotColour(area, cell);
            if (dot != MINI_BLACK) drawDot(dot, CELL * x - t + 1, CELL * y - v + 1, w, h);
        }
    int px = cx - t, py = cy - v;
    drawRect(PLAYER_COL, px - 1, py, 3, 1, w, h);
    if (px >= 0 && px < w) {
        drawDot(PLAYER_COL, px, py - 1, w, h);
        drawDot(PLAYER_COL, px, py + 1, w, h);
    }
    // The bitmap is opaque: setPixels gives every colour its full alpha.
    setPixels(rect(), data);
}

} // namespace world
