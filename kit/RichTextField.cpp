/*
 * Puts a RichText on the display list by forwarding its options and painting.
 */
#include "kit/RichTextField.h"

namespace kit {

RichTextField::RichTextField(RichText::Font font, Options o) : text_(std::move(font)) {
    mouseEnabled = false;
    text_.setColor(o.color);
    text_.setSize(o.size);
    text_.setWidth(o.width);
    text_.setHeight(o.height);
    text_.setWordWrap(o.wordWrap);
}

void RichTextField::renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    // Smoothing is not asked, though drawInto() still smooths at fractional scales.
    text_.drawInto(target, world, ct, false);
}

}  // namespace kit
