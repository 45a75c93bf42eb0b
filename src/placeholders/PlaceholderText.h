#pragma once
// Stand-in for the bitmap-font text line (ui::Text, white, size 10, low-resolution
// font) until the window kit is built: labels are not drawn yet.
namespace kit { class BitmapData; }

class PlaceholderText {
public:
    static void drawLabel(kit::BitmapData& target, const char* text, double x, double y) {
        (void)target, (void)text, (void)x, (void)y;
    }
};
