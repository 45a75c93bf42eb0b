/*
 * Loads the background sheet on first use, cuts it into numbered tiles and draws them by number.
 * The image and its tilesheet are shared by all callers and kept until forget, after which the
 * next request loads them again.
 */
#include "placeholders/PlaceholderBattleBackground.h"

#include "Main.h"
#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"

std::shared_ptr<kit::BitmapData> PlaceholderBattleBackground::background_img;
std::shared_ptr<kit::Tilesheet> PlaceholderBattleBackground::backgrounds;

namespace {

constexpr double CELL_W = 320, CELL_H = 160;
// The glow and flame widths add up to one cell, 303 + 17 = 320, and five flames of 32 fill its
// height of 160.
constexpr double HALF_W = 160, GLOW_W = 303, FLAME_W = 17, FLAME_H = 32;
constexpr int FLAME_FRAMES = 5;

// Whole cells row by row; the last row's last two cells are split into the two flash
// squares, the glow and the column of five torch frames.
void cut(kit::Tilesheet& sheet, int w, int h) {
    // The order of adding fixes the tile numbers. A sheet of 3 by 2 cells gives whole cells 0 to
    // 3, flash squares 4 and 5, the glow 6 and flames 7 to 11.
    for (int r = 0; r + 1 < h; ++r)
        for (int c = 0; c < w; ++c) sheet.addTileRect({CELL_W * c, CELL_H * r, CELL_W, CELL_H});
    if (h < 1) return;
    double y = CELL_H * (h - 1);
    for (int c = 0; c + 2 < w; ++c) sheet.addTileRect({CELL_W * c, y, CELL_W, CELL_H});
    double right = CELL_W * w;
    sheet.addTileRect({right - 2 * CELL_W, y, HALF_W, CELL_H});
    sheet.addTileRect({right - 2 * CELL_W + HALF_W, y, HALF_W, CELL_H});
    sheet.addTileRect({right - CELL_W, y, GLOW_W, CELL_H});
    for (int k = 0; k < FLAME_FRAMES; ++k) sheet.addTileRect({right - FLAME_W, y + FLAME_H * k, FLAME_W, FLAME_H});
}

} // namespace

std::shared_ptr<kit::BitmapData> PlaceholderBattleBackground::getBackgroundImage() {
    if (!backgrounds) {
        background_img = Main::getImage(SHEET);
        // Made even without an image, so drawBackground has a sheet to dereference and the load is
        // not repeated.
        backgrounds = std::make_shared<kit::Tilesheet>(background_img);
        if (background_img)
            cut(*backgrounds, background_img->width() / static_cast<int>(CELL_W),
                background_img->height() / static_cast<int>(CELL_H));
    }
    return background_img;
}

void PlaceholderBattleBackground::drawBackground(kit::Graphics& g, int n, double x, double y) {
    // Called for its effect: it makes sure the tilesheet exists before the next line uses it.
    getBackgroundImage();
    g.drawTiles(*backgrounds, {static_cast<float>(x + 0.5), static_cast<float>(y + 0.5), static_cast<float>(n)});
}

void PlaceholderBattleBackground::forget() {
    backgrounds.reset();
    background_img.reset();
}
