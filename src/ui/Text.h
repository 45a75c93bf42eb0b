#pragma once
// One line of text in the game's fixed-width bitmap font. Every byte is one cell;
// bytes above 32 are glyphs (cell = byte - 33), the rest blanks. The colour is the
// sprite's colour transform and the size its scale; the font (low or high resolution)
// is one choice shared by every text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/Sprite.h"

namespace kit {
class BitmapData;
class Graphics;
class SettingsStore;
class Tilesheet;
} // namespace kit

namespace ui {

class Text : public kit::Sprite {
public:
    static constexpr int FONT_SZ = 10;
    static constexpr const char* LO_FONT = "data/lofont.png";
    static constexpr const char* HI_FONT = "data/hifont.png";
    static int FONT_HT;
    static int FONT_LO;
    static int FONT_HI;
    static std::shared_ptr<kit::Tilesheet> lotilesheet;
    static std::shared_ptr<kit::Tilesheet> hitilesheet;
    static std::shared_ptr<kit::Tilesheet> tilesheet;

    // align: 0 left, 1 centred, anything else right.
    Text(uint32_t color, int size, int width, int align = 1, const std::string* text = nullptr);
    Text(uint32_t color, int size, int width, int align, const std::string& text);

    virtual void setText(const std::string& text, bool onTop = false);
    virtual int length() const { return len; }
    // Code of the index-th glyph (blanks not counted); 33 past the last.
    virtual int charAt(int index) const;
    virtual void append(const std::string& text);
    virtual void appendChar(int code);
    virtual void setColor(uint32_t color) { _setColor(*this, color); }
    // Children keep their size in the text's parent.
    void addChild(const std::shared_ptr<kit::DisplayObject>& child);

    int width() const { return w; }
    int alignment() const { return align; }
    const std::vector<double>& glyphs() const { return data; }
    bool laidOut() const { return hasData; }

    static void _setColor(kit::DisplayObject& object, uint32_t color);
    static void initTilesheet();
    static void resetFont();
    static void setLoResFont();
    static void setHiResFont();
    static bool isHighRes();
    static void loadTilesheet(const std::shared_ptr<kit::BitmapData>& bitmap);
    // Which font a fresh start picks: "font_res" when stored, else the stage width.
    static bool chooseHighRes(const kit::SettingsStore* settings, int stageWidth);
    // Forgets both fonts (tests, and a change of asset folder).
    static void forgetFonts();

    static void drawOnTopSize(kit::Graphics& g, const std::vector<double>& glyphs, int size);
    static void drawSize(kit::Graphics& g, const std::vector<double>& glyphs, int size);
    static void draw(kit::Graphics& g, const std::vector<double>& glyphs, int flags = 0, bool smooth = false);
    static void drawOnTop(kit::Graphics& g, const std::vector<double>& glyphs, int flags = 0, bool smooth = false);
    static bool containsPoint(const Text& text, double x, double y, int height = 10, int minLength = 0,
                              int shift = 0);

private:
    void redraw(bool onTop);
    static bool smoothing() { return FONT_HT != 10; }

    int w = 0;
    int align = 1;
    int len = 0;
    std::vector<double> data;
    bool hasData = false;
};

} // namespace ui
