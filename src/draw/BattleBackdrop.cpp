/*
 * Loads the background sheet on demand, cuts it into numbered tiles and draws one by number.
 */
#include "draw/BattleBackdrop.h"

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "shell/Main.h"

std::shared_ptr<kit::Tilesheet> BattleBackdrop::backgrounds;
std::shared_ptr<kit::BitmapData> BattleBackdrop::background_img;

namespace {

constexpr int HALF_W = 160;
constexpr int GLOW_W = 303;
constexpr int FLAME_W = 17, FLAME_H = 32, FLAMES = 5;

std::shared_ptr<kit::Tilesheet> cutBackground(const std::shared_ptr<kit::BitmapData>& image) {
    auto sheet = std::make_shared<kit::Tilesheet>(image);
    if (!image) return sheet;
    const int CW = BattleBackdrop::CELL_W, CH = BattleBackdrop::CELL_H;
    const int w = image->width() / CW, h = image->height() / CH;
    // The order of the addTileRect calls fixes the picture numbers, counted from 0, so new tiles
    // belong at the end. With 4 columns and 3 rows, full cells are 0 to 9, half cells 10 and 11,
    // the glow 12 and the flames 13 to 17.
    for (int r = 0; r <= h - 2; ++r)
        for (int c = 0; c < w; ++c) sheet->addTileRect({double(CW * c), double(CH * r), double(CW), double(CH)});
    const double y = CH * (h - 1);
    for (int c = 0; c <= w - 3; ++c) sheet->addTileRect({double(CW * c), y, double(CW), double(CH)});
    sheet->addTileRect({CW * w - 2.0 * CW, y, double(HALF_W), double(CH)});
    sheet->addTileRect({CW * w - 1.5 * CW, y, double(HALF_W), double(CH)});
    // The glow and the flame strip share the last cell: 303 + 17 = 320 wide, and five flames of 32
    // fill its height of 160.
    sheet->addTileRect({double(CW * w - CW), y, double(GLOW_W), double(CH)});
    for (int k = 0; k < FLAMES; ++k)
        sheet->addTileRect({double(CW * w - FLAME_W), y + FLAME_H * k, double(FLAME_W), double(FLAME_H)});
    return sheet;
}

} // namespace

std::shared_ptr<kit::BitmapData> BattleBackdrop::getBackgroundImage() {
    // The test is on the sheet, which exists even when the image is null, so a failed load is not
    // retried on every draw.
    if (!backgrounds) {
        background_img = Main::getImage(BACKGROUND_IMAGE);
        backgrounds = cutBackground(background_img);
    }
    return background_img;
}

void BattleBackdrop::drawBackground(kit::Graphics& g, int n, double x, double y) {
    // Must come first, as it guarantees that backgrounds is set before it is dereferenced.
    getBackgroundImage();
    g.drawTiles(*backgrounds, {static_cast<float>(x + 0.5), static_cast<float>(y + 0.5), static_cast<float>(n)});
}
