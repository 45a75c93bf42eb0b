/*
 * Paints window frames, bars and dividers from two images, the tiled background and the core
 * sheet. A frame is filled first, by texture or by a flat colour, and drawGilded then lays the
 * border over the fill's edges. The border combines whole tiles, sent in batches through
 * Main::drawCore, with strips cut by draw where a tile would not fit. Without its image a painter
 * skips the parts that need it.
 */
#include "ui/Frame.h"

#include <cmath>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "shell/Main.h"

namespace ui {

std::shared_ptr<kit::BitmapData> Frame::bg;

// Loads the image at first use and shares it afterwards; while the result is null, the next call
// tries again.
std::shared_ptr<kit::BitmapData> Frame::getBG() {
    if (!bg) bg = Main::getImage(BG_IMAGE);
    return bg;
}

// The matrix moves the pattern's origin to the rectangle's corner, so the texture starts there and
// not at the surface's origin.
void Frame::texture(kit::Graphics& g, double x, double y, double w, double h) {
    auto image = getBG();
    if (!image) return;
    g.beginBitmapFill(image, kit::Matrix{1, 0, 0, 1, x, y}, true);
    g.drawRect(x, y, w, h);
    g.endFill();
}

void Frame::rect(kit::Graphics& g, uint32_t color, double x, double y, double w, double h) {
    g.beginFill(color, 1);
    g.drawRect(x, y, w, h);
    g.endFill();
}

void Frame::drawFrame(kit::Graphics& g, double x, double y, int w, int h, bool flat, uint32_t color, double alpha) {
    if (!flat) {
        if (w - 5 >= 1 && h - 5 >= 1) texture(g, x + 3.5, y + 3.5, w - 5, h - 5);
    } else {
        g.beginFill(color, alpha);
        g.drawRect(x + 3, y + 3, w - 5, h - 5);
        g.endFill();
    }
    drawGilded(g, x, y, w, h);
}

void Frame::drawBG(kit::Graphics& g, int x, int y, int w, int h) {
    if (w > 0 && h > 0) texture(g, x + 0.5, y + 0.5, w, h);
}

void Frame::drawGilded(kit::Graphics& g, double x, double y, int w, int h) {
    const double FX = Main::FRAME_X, FY = Main::FRAME_Y;
    auto core = Main::getCore();
    if (!core) return;
    // Each tile takes three numbers: x, y and tile index. Indices 0 to 3 are the corners, 4 and 5
    // the top and bottom edges, 6 and 7 the left and right edges.
    std::vector<double> tiles = {x + 0.5, y + 0.5, 0, x + w - 2.5, y + 0.5, 1,
                                 x + 0.5, y + h - 2.5, 2, x + w - 2.5, y + h - 2.5, 3};
    int n = static_cast<int>(std::floor((w - 6) / 26.0));
    for (int i = 0; i < n; ++i) {
        double px = x + 3 + 26 * i + 0.5;
        tiles.insert(tiles.end(), {px, y + 0.5, 4, px, y + h - 2.5, 5});
    }
    // The strip covers what whole tiles leave before the right corner. With w = 130, n is 4, c is
    // 107 and r is 20; the source starts at FX + 9 and ends at FX + 29, so the pattern meets the
    // corner as it does in the 32-pixel original.
    int c = 26 * n + 3, r = (w - 3) - c;
    if (r > 0) {
        draw(g, FX + 32 - (w - c), FY, x + c, y, r, 3, core);
        draw(g, FX + 32 - (w - c), FY + 29, x + c, y + h - 3, r, 3, core);
    }
    int m = static_cast<int>(std::floor((h - 6) / 26.0));
    for (int j = 0; j < m; ++j) {
        double py = y + 3 + 26 * j + 0.5;
        tiles.insert(tiles.end(), {x + 0.5, py, 6, x + w - 2.5, py, 7});
        // Sends long lists in parts. With w = 130 the corners and horizontal edges take 36
        // numbers, so the third pair of side tiles makes 54 and triggers a draw; the call after
        // the loop sends the rest.
        if (tiles.size() > 50) {
            Main::drawCore(g, tiles);
            tiles.clear();
        }
    }
    c = 26 * m + 3;
    r = (h - 3) - c;
    if (r > 0) {
        draw(g, FX, FY + 32 - (h - c), x, y + c, 3, r, core);
        draw(g, FX + 29, FY + 32 - (h - c), x + w - 3, y + c, 3, r, core);
    }
    Main::drawCore(g, tiles);
}

void Frame::draw(kit::Graphics& g, double sx, double sy, double dx, double dy, int w, int h,
                 const std::shared_ptr<kit::BitmapData>& bitmap, bool repeat) {
    if (w <= 0 || h <= 0) return;
    // Shifting by destination minus source puts the sheet's pixel (sx, sy) at the rectangle's
    // corner, so the rectangle cuts out just the wanted piece.
    g.beginBitmapFill(bitmap, kit::Matrix{1, 0, 0, 1, dx + 0.5 - sx, dy + 0.5 - sy}, repeat);
    g.drawRect(dx + 0.5, dy + 0.5, w, h);
    g.endFill();
}

// Joins the two outermost columns on each side of the frame picture into a bar 4 wide and 32 high.
void Frame::drawGildedDivider(kit::Graphics& g, int x, int y) {
    auto core = Main::getCore();
    if (!core) return;
    draw(g, Main::FRAME_X, Main::FRAME_Y, x, y, 2, 32, core);
    draw(g, Main::FRAME_X + 30, Main::FRAME_Y, x + 2, y, 2, 32, core);
}

void Frame::drawBottomFrame(kit::Graphics& g, int x, int y, int w, int h) {
    if (w - 4 > 0 && h - 3 > 0) texture(g, x + 2.5, y + 3.5, w - 4, h - 3);
    rect(g, 0x000000, x + 0.5, y + 0.5, w, 1);
    rect(g, DARK, x + 0.5, y + 2.5, 1, h - 2);
    rect(g, DARK, x + 1.5, y + 3.5, 1, h - 3);
    rect(g, DARK, x + w - 0.5, y + 2.5, 1, h - 2);
    rect(g, DARK, x + w - 1.5, y + 3.5, 1, h - 3);
    rect(g, LIGHT, x + 0.5, y + 1.5, w, 1);
    rect(g, LIGHT, x + 1.5, y + 2.5, w - 2, 1);
}

// Mirrors drawBottomFrame: the black and light lines lie along the lower edge, and the sides stop
// short of them.
void Frame::drawTopFrame(kit::Graphics& g, int x, int y, int w, int h) {
    if (w - 4 > 0 && h - 3 > 0) texture(g, x + 2.5, y + 0.5, w - 4, h - 3);
    rect(g, 0x000000, x + 0.5, y + h - 0.5, w, 1);
    rect(g, DARK, x + 0.5, y + 0.5, 1, h - 2);
    rect(g, DARK, x + 1.5, y + 0.5, 1, h - 3);
    rect(g, DARK, x + w - 0.5, y + 0.5, 1, h - 2);
    rect(g, DARK, x + w - 1.5, y + 0.5, 1, h - 3);
    rect(g, LIGHT, x + 0.5, y + h - 1.5, w, 1);
    rect(g, LIGHT, x + 1.5, y + h - 2.5, w - 2, 1);
}

void Frame::drawWhiteDivider(kit::Graphics& g, int x, int y, int w) {
    rect(g, 0x000000, x + 1, y - 1, w - 2, 1);
    rect(g, 0x000000, x + 1, y + 1, w - 2, 1);
    rect(g, 0x000000, x, y, 1, 1);
    rect(g, 0x000000, x + w - 1, y, 1, 1);
    rect(g, 0xFFFFFF, x + 1, y, w - 2, 1);
}

} // namespace ui
