#pragma once
// A small rich-text block: a subset of HTML (<b>, <font color='#RRGGBB'>, <br>
// and the common entities) laid out in a fixed-width bitmap font at one size,
// wrapped to a width, and painted as glyph cells. A display object shows it by
// holding one and drawing it as a Drawable.
//
// The font is a strip of square cells, cell i holding character `first` + i;
// every character advances by the same amount. Glyphs are white and take the
// colour of their run as a multiplier.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Drawable.h"
#include "kit/Geometry.h"

namespace kit {

class RichText : public Drawable {
public:
    struct Font {
        std::shared_ptr<BitmapData> strip;
        int cell = 10;       // the side of a cell in font pixels
        double advance = 10; // the distance from one character to the next, in font pixels
        int first = 33;      // the character in cell 0
        // How wide a character is drawn and advances, as a share of its height: below 1
        // a square font is drawn narrower, so more characters fit a line.
        double aspect = 1;
    };
    // One laid-out character, in the text's coordinates.
    struct Glyph {
        double x, y;
        int cell;
        uint32_t rgb;
        bool bold;
    };
    // Space between the box and the text on every side, and added between lines.
    static constexpr double kGutter = 2, kLeading = 2;

    explicit RichText(Font font);

    // The height of a character in pixels (the font is scaled to it).
    void setSize(double pixels);
    void setWidth(double w);
    void setHeight(double h);
    void setWordWrap(bool on);
    // The colour of text outside any <font> tag.
    void setColor(uint32_t rgb);
    void setHtmlText(const std::string& html);

    double size() const { return size_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // The text without its tags.
    const std::string& text() const { return plain_; }
    int numLines() const { return lines_; }
    // The height taken by the laid-out lines, gutters included.
    double textHeight() const;
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    // The distance from one character to the next, in pixels.
    double charAdvance() const { return size_ * font_.aspect; }
    // How many characters a wrapped line holds.
    int charsPerLine() const;
    // The box (0, 0, width, height); glyphs that do not lie wholly inside it are not painted.
    Rectangle bounds() const { return {0, 0, width_, height_}; }
    // Where painting may reach: the box, and one font pixel past its right edge, where
    // the second stroke of a bold glyph may fall.
    Rectangle paintedBounds() const { return {0, 0, width_ + scale() * font_.aspect, height_}; }
    // A value that changes whenever what is painted may change: the text, its layout or
    // the font's pixels.
    uint64_t signature() const;

    void drawInto(RenderTarget& target, const Matrix& world, const ColorTransform& ct, bool smoothing) const override;

private:
    struct Char {
        char c;
        uint32_t rgb;
        bool bold;
    };
    void parse(const std::string& html);
    void layout();
    double scale() const { return size_ / font_.advance; }

    Font font_;
    double size_ = 8, width_ = 100, height_ = 100;
    bool wordWrap_ = false;
    uint32_t colour_ = 0x000000;
    std::string html_, plain_;
    std::vector<Char> chars_;
    std::vector<Glyph> glyphs_;
    int lines_ = 0;
    uint64_t revision_;
};

} // namespace kit
