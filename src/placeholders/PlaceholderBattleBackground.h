#pragma once
// Stand-in for the battle view's picture sheet (BattleRenderer::getBackgroundImage and
// BattleRenderer::drawBackground) until the battle screen is built: "data/backgrounds.png"
// cut once into the location backgrounds, the light overlays, the two flash squares,
// the torch glow and the torch frames, by the numbers the effects draw.
#include <memory>

namespace kit {
class BitmapData;
class Graphics;
class Tilesheet;
} // namespace kit

class PlaceholderBattleBackground {
public:
    static constexpr const char* SHEET = "data/backgrounds.png";
    // Loads and cuts the sheet on first use; null when the image is missing.
    static std::shared_ptr<kit::BitmapData> getBackgroundImage();
    // Picture n with its top-left corner at (x + 0.5, y + 0.5); a number the sheet does
    // not hold draws nothing.
    static void drawBackground(kit::Graphics& g, int n, double x = 0, double y = 0);
    // Forgets the cut sheet (tests that change the asset folder).
    static void forget();

private:
    static std::shared_ptr<kit::BitmapData> background_img;
    static std::shared_ptr<kit::Tilesheet> backgrounds;
};
