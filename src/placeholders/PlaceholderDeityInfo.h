#pragma once
// Stand-in for the deity portrait painters of the deity information window
// (ui::DeityInfo) until the follower and deity menus are built: the portrait sheet
// "data/deities.png" cut into 100 x 100 cells, row by row, and three ways to paint a
// cell. A cell outside the sheet (or a missing sheet) paints nothing.
#include <memory>
#include <vector>

namespace kit {
class BitmapData;
class Graphics;
}

class PlaceholderDeityInfo {
public:
    static constexpr int CELL = 100;
    // The part of a cell the cropped painter shows, and how far the head rises above its anchor.
    static constexpr int CROP_LEFT = 5, CROP_WIDTH = 70, CROP_RISE = 30;

    // Loads the sheet once.
    static std::shared_ptr<kit::BitmapData> getDeityImage();
    // (x, y, cell) triples, each cell with its top-left corner at (x, y).
    static void drawDeity(kit::Graphics& g, const std::vector<double>& data);
    // The cell mirrored left to right into (x, y, 100, 100).
    static void drawDeityRev(kit::Graphics& g, double x, double y, int cell);
    // Columns 5 to 74 of the cell, row 30 at y: the head rises 30 pixels above y.
    static void drawDeityCropped(kit::Graphics& g, double x, double y, int cell);
    // The whole cell scaled into (x, y, 100 * scale, 100 * scale), mirrored when asked.
    static void drawDeityScaled(kit::Graphics& g, double x, double y, int cell, double scale, bool mirrored = false);

private:
    // The cell's top-left corner in the sheet, or false when the sheet has no such cell.
    static bool cellOrigin(int cell, double& sx, double& sy);
};
