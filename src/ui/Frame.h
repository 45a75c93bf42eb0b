#pragma once
// Painters of the game's window decoration: the gilded border cut from the core sheet,
// the textured or flat window background, the bevelled top and bottom bars and the
// dividers. They draw into a graphics surface without clearing it.
#include <cstdint>
#include <memory>

namespace kit {
class BitmapData;
class Graphics;
} // namespace kit

namespace ui {

class Frame {
public:
    static constexpr uint32_t DIALOG_BG = 0x000000;
    static constexpr double DIALOG_ALPHA = 0.5;
    static constexpr uint32_t LIGHT = 0xF8E060;
    static constexpr uint32_t DARK = 0xC0A040;
    // The gilded border's width, inside the bounds a frame is drawn with.
    static constexpr int BORDER = 3;
    static constexpr const char* BG_IMAGE = "data/ui-bg.png";
    static std::shared_ptr<kit::BitmapData> bg;

    static void drawFrame(kit::Graphics& g, double x, double y, int w, int h, bool flat = false,
                          uint32_t color = DIALOG_BG, double alpha = DIALOG_ALPHA);
    static void drawBG(kit::Graphics& g, int x, int y, int w, int h);
    static void drawGilded(kit::Graphics& g, double x, double y, int w, int h);
    static void drawGildedDivider(kit::Graphics& g, int x, int y);
    static std::shared_ptr<kit::BitmapData> getBG();
    static void drawTopFrame(kit::Graphics& g, int x, int y, int w, int h);
    static void drawBottomFrame(kit::Graphics& g, int x, int y, int w, int h);
    static void draw(kit::Graphics& g, double sx, double sy, double dx, double dy, int w, int h,
                     const std::shared_ptr<kit::BitmapData>& bitmap, bool repeat = false);
    static void drawWhiteDivider(kit::Graphics& g, int x, int y, int w);

private:
    static void rect(kit::Graphics& g, uint32_t color, double x, double y, double w, double h);
    static void texture(kit::Graphics& g, double x, double y, double w, double h);
};

} // namespace ui
