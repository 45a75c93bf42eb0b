// The portrait painters of ui::DeityInfo.
#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "shell/Main.h"
#include "ui/spells/DeityInfo.h"

namespace ui {

namespace {
std::shared_ptr<kit::BitmapData> portraitSheet;  // loaded on first use, kept until forgotten
}

void DeityInfo::forgetDeityImage() { portraitSheet.reset(); }

// Each painter reaches this through cellOrigin, so the first drawing loads the sheet; a failed
// load leaves the pointer empty and is tried again on the next call.
std::shared_ptr<kit::BitmapData> DeityInfo::getDeityImage() {
    if (!portraitSheet) portraitSheet = Main::getImage("data/deities.png");
    return portraitSheet;
}

// Whole-number division counts only complete cells. In a sheet 500 wide and 300 high, cell 7 lies
// in column 2 of row 1, giving (200, 100), and cell 15 is refused.
bool DeityInfo::cellOrigin(int cell, double& sx, double& sy) {
    auto img = getDeityImage();
    if (!img || cell < 0) return false;
    int columns = img->width() / CELL, rows = img->height() / CELL;
    if (columns < 1 || cell >= columns * rows) return false;
    sx = CELL * (cell % columns);
    sy = CELL * (cell / columns);
    return true;
}

void DeityInfo::drawDeity(kit::Graphics& g, const std::vector<double>& data) {
    // An incomplete triple at the end of the list is left out.
    for (size_t i = 0; i + 2 < data.size(); i += 3) drawDeityScaled(g, data[i], data[i + 1], static_cast<int>(data[i + 2]), 1);
}

void DeityInfo::drawDeityRev(kit::Graphics& g, double x, double y, int cell) { drawDeityScaled(g, x, y, cell, 1, true); }

void DeityInfo::drawDeityScaled(kit::Graphics& g, double x, double y, int cell, double scale, bool flip) {
    double sx = 0, sy = 0;
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!cellOrigin(cell, sx, sy) || !(scale > 0)) return;
    double side = CELL * scale;
    // The fill covers the whole sheet, so the matrix shifts it until the wanted cell lies under
    // the rectangle. When flipped, the cell's left edge lands on x + side and its right edge on x.
    kit::Matrix m = flip ? kit::Matrix{-scale, 0, 0, scale, x + side + sx * scale, y - sy * scale}
                         : kit::Matrix{scale, 0, 0, scale, x - sx * scale, y - sy * scale};
    g.beginBitmapFill(portraitSheet, m, false);
    g.drawRect(x, y, side, side);
    g.endFill();
}

void DeityInfo::drawDeityCropped(kit::Graphics& g, double x, double y, int cell) {
    double sx = 0, sy = 0;
    if (!cellOrigin(cell, sx, sy)) return;
    double top = y - CROP_RISE;
    // Column CROP_LEFT of the cell lands on x, where the rectangle starts.
    g.beginBitmapFill(portraitSheet, kit::Matrix::translation(x - CROP_LEFT - sx, top - sy), false);
    g.drawRect(x, top, CROP_WIDTH, CELL);
    g.endFill();
}

}  // namespace ui
