/*
 * Paints cells of one shared portrait sheet. Each painter first asks cellOrigin, which loads the
 * sheet if needed and checks the cell, then fills a rectangle with the sheet shifted so that the
 * wanted cell lies under it.
 */
#include "PlaceholderDeityInfo.h"

#include "Main.h"
#include "kit/BitmapData.h"
#include "kit/Graphics.h"

namespace {
std::shared_ptr<kit::BitmapData> sheet;
}

std::shared_ptr<kit::BitmapData> PlaceholderDeityInfo::getDeityImage() {
    // Only a loaded sheet is kept; after a failed load the next call tries again.
    if (!sheet) sheet = Main::getImage("data/deities.png");
    return sheet;
}

bool PlaceholderDeityInfo::cellOrigin(int cell, double& sx, double& sy) {
    auto img = getDeityImage();
    if (!img || cell < 0) return false;
    // Whole-number division leaves out partial cells at the edges. In a 400 x 300 sheet, cell 6
    // starts at (200, 100) and cell 12 is refused.
    int columns = img->width() / CELL, rows = img->height() / CELL;
    if (columns < 1 || cell >= columns * rows) return false;
    sx = CELL * (cell % columns);
    sy = CELL * (cell / columns);
    return true;
}

void PlaceholderDeityInfo::drawDeity(kit::Graphics& g, const std::vector<double>& data) {
    // An incomplete triple at the end is ignored.
    for (size_t i = 0; i + 2 < data.size(); i += 3) {
        double sx, sy, x = data[i], y = data[i + 1];
        // A true result also means that sheet is loaded, which the fill below relies on. On false,
        // sx and sy are left unset.
        if (!cellOrigin(static_cast<int>(data[i + 2]), sx, sy)) continue;
        g.beginBitmapFill(sheet, kit::Matrix::translation(x - sx, y - sy), false);
        g.drawRect(x, y, CELL, CELL);
        g.endFill();
    }
}

void PlaceholderDeityInfo::drawDeityRev(kit::Graphics& g, double x, double y, int cell) {
    double sx, sy;
    if (!cellOrigin(cell, sx, sy)) return;
    // The negative x scale flips the sheet, so the shift adds sx: the cell's left edge lands at x
    // + 100 and its right edge at x.
    g.beginBitmapFill(sheet, kit::Matrix{-1, 0, 0, 1, x + CELL + sx, y - sy}, false);
    g.drawRect(x, y, CELL, CELL);
    g.endFill();
}

void PlaceholderDeityInfo::drawDeityCropped(kit::Graphics& g, double x, double y, int cell) {
    double sx, sy;
    if (!cellOrigin(cell, sx, sy)) return;
    double top = y - CROP_RISE;
    g.beginBitmapFill(sheet, kit::Matrix::translation(x - CROP_LEFT - sx, top - sy), false);
    g.drawRect(x, top, CROP_WIDTH, CELL);
    g.endFill();
}

void PlaceholderDeityInfo::drawDeityScaled(kit::Graphics& g, double x, double y, int cell, double scale, bool mirrored) {
    double sx, sy;
    if (!cellOrigin(cell, sx, sy)) return;
    double size = CELL * scale;
    // The sheet offsets are scaled too, since the matrix scales before it shifts. At scale 0.5 the
    // cell fills 50 x 50 pixels.
    kit::Matrix m = mirrored ? kit::Matrix{-scale, 0, 0, scale, x + size + sx * scale, y - sy * scale}
                             : kit::Matrix{scale, 0, 0, scale, x - sx * scale, y - sy * scale};
    g.beginBitmapFill(sheet, m, false);
    g.drawRect(x, y, size, size);
    g.endFill();
}
