#pragma once
// A box of rich text on the display list: the markup of kit::RichText laid out at one
// size, wrapped at the box's width when asked and clipped to the box. It never takes
// the mouse: a press on it goes to whatever lies beneath.
#include <memory>
#include <string>

#include "kit/DisplayObject.h"
#include "kit/RichText.h"

namespace kit {

class RichTextField : public DisplayObject {
public:
    struct Options {
        double width = 100, height = 100;
        double size = 8;
        bool wordWrap = true;
        uint32_t color = 0xFFFFFF;  // of text outside any <font> tag
    };
    RichTextField(RichText::Font font, Options options);

    void setHtmlText(const std::string& html) { text_.setHtmlText(html); }
    const RichText& text() const { return text_; }

protected:
    void renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const override;
    Rectangle selfBounds() const override { return text_.bounds(); }
    Rectangle paintBounds() const override { return text_.paintedBounds(); }
    uint64_t contentSignature() const override { return text_.signature(); }

private:
    RichText text_;
};

}  // namespace kit
