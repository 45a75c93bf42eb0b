#pragma once
// A bitmap of 3 x 3 pixels a map cell that renders a rectangle of the area around a
// centre: explored cells in the colours of the area's type, dots for enemies, items,
// fountains and events, and a black cross for the party. Unexplored cells are black.
#include <array>
#include <cstdint>
#include <vector>

#include "kit/BitmapData.h"

namespace world {

class Area;

class MiniMapBitmap : public kit::BitmapData {
public:
    static constexpr int CELL = 3;
    // Per area type: open ground, blocked, water, path.
    static const std::array<std::array<uint32_t, 4>, 10> colors;
    static constexpr uint32_t ENEMY_COL = 0xFF0000, ITEM_COL = 0xFFFF00, EVENT_COL = 0xFF00FF,
                              FOUNTAIN_COL = 0x00FFFF, PLAYER_COL = 0x000000;

    // A black bitmap for w x h cells.
    MiniMapBitmap(int w, int h);

    std::vector<uint32_t> data;  // 0xRRGGBB, row by row

    // Renders the area around mini-map pixel (cx, cy) and copies it into the bitmap.
    virtual void update(const Area& area, int cx, int cy);
    void drawRect(uint32_t colour, int x, int y, int rw, int rh, int w, int h);
    void drawDot(uint32_t colour, int x, int y, int w, int h);

private:
    uint32_t cellColour(const Area& area, int32_t cell, const std::array<uint32_t, 4>& row) const;
    uint32_t dotColour(const Area& area, int32_t cell) const;
};

} // namespace world
