/*
 * Lays a string out as glyph triples (x, y, tile number) in font units and draws them from the
 * shared tilesheet. The constructor picks the font if none is chosen yet, then derives the
 * sprite's scale from FONT_HT. setText and append build the triples, and redraw hands them to the
 * static drawing methods, which also accept glyph lists from elsewhere. containsPoint repeats the
 * layout's arithmetic for hit tests, so the two must change together.
 */
#include "ui/Text.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/SettingsStore.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"
#include "shell/Main.h"

namespace ui {

// The distance from one cell to the next in the current font, which can be less than the tile's
// height (see loadTilesheet).
int Text::FONT_HT = 10;
int Text::FONT_LO = 10;
int Text::FONT_HI = 10;
std::shared_ptr<kit::Tilesheet> Text::lotilesheet;
std::shared_ptr<kit::Tilesheet> Text::hitilesheet;
std::shared_ptr<kit::Tilesheet> Text::tilesheet;

Text::Text(uint32_t color, int size, int width, int alignTo, const std::string* text) {
    _setColor(*this, color);
    // Must come before FONT_HT is read, since loading a font sets it.
    initTilesheet();
    double s = static_cast<double>(size) / FONT_HT;
    scaleX = scaleY = s;
    // Turns the width into font units: with FONT_HT 10, size 20 and width 60 give a scale of 2 and
    // w = 30.
    w = static_cast<int>(width / s);
    align = alignTo;
    if (text) setText(*text);
}

Text::Text(uint32_t color, int size, int width, int alignTo, const std::string& text)
    : Text(color, size, width, alignTo, &text) {}

void Text::setText(const std::string& text, bool onTop) {
    len = static_cast<int>(text.size());
    int x0 = 0;
    // Two characters in w = 30 start at (30 - 20) >> 1 = 5. A text wider than w starts at a
    // negative x and spills over both sides.
    if (align == 1)
        x0 = (w - FONT_HT * len) >> 1;
    else if (align != 0)
        x0 = w - FONT_HT * len;
    data.clear();
    hasData = true;
    for (int i = 0; i < len; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // Blanks get no triple, but i still counts their cell, so the next glyph lands in its
        // place.
        if (c > 32) data.insert(data.end(), {x0 + i * FONT_HT + 0.5, 0.5, static_cast<double>(c - 33)});
    }
    redraw(onTop);
}

int Text::charAt(int index) const {
    size_t at = static_cast<size_t>(index) * 3 + 2;
    if (index < 0 || at >= data.size()) return 33;
    return static_cast<int>(std::floor(data[at])) + 33;
}

void Text::append(const std::string& text) {
    // Tests the flag and not data.empty(): a text of blanks alone has no triples but does take up
    // cells.
    if (!hasData) {
        setText(text);
        return;
    }
    for (size_t k = 0; k < text.size(); ++k) {
        auto c = static_cast<unsigned char>(text[k]);
        double x = (len + static_cast<int>(k)) * FONT_HT;
        if (c > 32) data.insert(data.end(), {x + 0.5, 0.5, static_cast<double>(c - 33)});
    }
    len += static_cast<int>(text.size());
    redraw(false);
}

void Text::appendChar(int code) { append(std::string(1, static_cast<char>(code))); }

void Text::addChild(const std::shared_ptr<kit::DisplayObject>& child) {
    // Cancels the text's own scale: in a text scaled by 2, a child is scaled by 0.5.
    double inv = 1 / scaleX;
    child->scaleX *= inv;
    child->scaleY *= inv;
    kit::Sprite::addChild(child);
}

void Text::redraw(bool onTop) {
    if (onTop)
        drawOnTop(graphics(), data);
    else
        draw(graphics(), data);
}

void Text::_setColor(kit::DisplayObject& object, uint32_t color) {
    kit::ColorTransform ct;
    ct.redMultiplier = ((color >> 16) & 0xFF) / 255.0;
    ct.greenMultiplier = ((color >> 8) & 0xFF) / 255.0;
    ct.blueMultiplier = (color & 0xFF) / 255.0;
    object.colorTransform = ct;
}

bool Text::chooseHighRes(const kit::SettingsStore* settings, int stageWidth) {
    // A stored value decides alone: 1 picks the high resolution, any other number the low.
    if (settings && settings->has("font_res")) return settings->get("font_res").toNumber() == 1;
    return stageWidth >= 640;
}

void Text::initTilesheet() {
    if (tilesheet) return;
    // Without a stage this counts as wide enough for the high resolution.
    int stageWidth = 640;
    if (Main::instance && Main::instance->stage()) stageWidth = Main::instance->stage()->stageWidth();
    if (chooseHighRes(Main::settings.get(), stageWidth))
        setHiResFont();
    else
        setLoResFont();
}

void Text::resetFont() {
    // Both cached sheets stay, so choosing again need not reload a font.
    tilesheet.reset();
    initTilesheet();
}

void Text::forgetFonts() {
    tilesheet.reset();
    lotilesheet.reset();
    hitilesheet.reset();
    FONT_HT = FONT_LO = FONT_HI = 10;
}

void Text::setLoResFont() {
    if (lotilesheet) {
        tilesheet = lotilesheet;
        // The cell size must change along with the sheet, or glyphs would be spaced for the other
        // font.
        FONT_HT = FONT_LO;
        return;
    }
    loadTilesheet(Main::getImage(LO_FONT));
    lotilesheet = tilesheet;
    FONT_LO = FONT_HT;
}

void Text::setHiResFont() {
    if (hitilesheet) {
        tilesheet = hitilesheet;
        FONT_HT = FONT_HI;
        return;
    }
    loadTilesheet(Main::getImage(HI_FONT));
    hitilesheet = tilesheet;
    FONT_HI = FONT_HT;
}

// The first test keeps two null pointers from counting as a match.
bool Text::isHighRes() { return tilesheet && tilesheet == hitilesheet; }

void Text::loadTilesheet(const std::shared_ptr<kit::BitmapData>& bitmap) {
    // A missing font leaves an empty sheet: texts keep their layout and draw nothing.
    int h = bitmap ? bitmap->height() : 10;
    if (h <= 0) h = 10;
    FONT_HT = h;
    tilesheet = std::make_shared<kit::Tilesheet>(bitmap ? bitmap : std::make_shared<kit::BitmapData>(1, 1));
    // Tiles are squares as high as the bitmap: 1600 by 20 pixels give 80 tiles, and FONT_HT then
    // becomes 16.
    int n = bitmap ? bitmap->width() / h : 0;
    for (int i = 0; i < n; ++i) tilesheet->addTileRect(kit::Rectangle{double(i * h), 0, double(h), double(h)});
    // The tiles keep their full size, so neighbouring ones overlap by 4 pixels.
    if (FONT_HT != 10) FONT_HT -= 4;
}

void Text::drawOnTopSize(kit::Graphics& g, const std::vector<double>& glyphs, int size) {
    if (size == FONT_HT) {
        drawOnTop(g, glyphs);
        return;
    }
    std::vector<double> scaled;
    // Rounds up, so an incomplete last triple is kept and filled with zeros below.
    size_t n = (glyphs.size() + 2) / 3;
    scaled.reserve(n * 4);
    double s = static_cast<double>(size) / FONT_HT;
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < 3; ++k) scaled.push_back(i * 3 + k < glyphs.size() ? glyphs[i * 3 + k] : 0);
        // The scale is a fourth value for each glyph, which flag 1 announces to drawTiles.
        // Positions are copied unscaled, so they must already suit the size.
        scaled.push_back(s);
    }
    drawOnTop(g, scaled, 1);
}

void Text::drawSize(kit::Graphics& g, const std::vector<double>& glyphs, int size) {
    g.clear();
    drawOnTopSize(g, glyphs, size);
}

void Text::draw(kit::Graphics& g, const std::vector<double>& glyphs, int flags, bool smooth) {
    g.clear();
    drawOnTop(g, glyphs, flags, smooth);
}

void Text::drawOnTop(kit::Graphics& g, const std::vector<double>& glyphs, int flags, bool smooth) {
    initTilesheet();
    if (glyphs.empty()) return;
    std::vector<float> tiles(glyphs.begin(), glyphs.end());
    g.drawTiles(*tilesheet, tiles, smooth || smoothing(), flags);
}

bool Text::containsPoint(const Text& text, double x, double y, int height, int minLength, int shift) {
    kit::Point p = text.globalToLocal(kit::Point{x, y});
    // A text shorter than minLength is tested as if it had that many cells, aligned accordingly.
    int n = std::max(text.len, minLength);
    double px = p.x - FONT_HT * shift;
    if (text.align != 0) px -= (text.w - FONT_HT * n) * (text.align == 1 ? 0.5 : 1.0);
    // Spreads the height evenly about the line: 20 at scale 1 with FONT_HT 10 gives m = 5, so y
    // from -5 to 15 counts. A height smaller than the line makes m negative and narrows the band.
    double m = (height / text.scaleY - FONT_HT) * 0.5;
    return px >= 0 && px <= FONT_HT * n && p.y >= -m && p.y <= FONT_HT + m;
}

} // namespace ui
