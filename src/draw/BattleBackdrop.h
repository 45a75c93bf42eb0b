#pragma once
// The battle background sheet "data/backgrounds.png", cut into its numbered pictures on first
// use (location backgrounds, light overlays, flashes, torch pieces), and the one way they are
// drawn. The battle screen is drawn from it (BattleRenderer derives from it), and so are the
// effects and the scenes' backdrops. The class owns the sheet, kept until FreshRun forgets it;
// a sheet the game cannot read is empty, and its pictures draw nothing.
#include <memory>

namespace kit {
class BitmapData;
class Graphics;
class Tilesheet;
}

class BattleBackdrop {
public:
    static constexpr const char* BACKGROUND_IMAGE = "data/backgrounds.png";
    // A location background's cell; the last row also holds the half cells, the glow and the flames.
    static constexpr int CELL_W = 320, CELL_H = 160;
    static std::shared_ptr<kit::Tilesheet> backgrounds;
    static std::shared_ptr<kit::BitmapData> background_img;

    // Loads and cuts the sheet on first use.
    static std::shared_ptr<kit::BitmapData> getBackgroundImage();
    // Draws picture n with its top-left corner at (x, y).
    static void drawBackground(kit::Graphics& g, int n, double x = 0, double y = 0);
};
