/*
 * Draws the character once at construction and leaves it at alpha 0, unseen until its owner raises
 * the alpha; 'A' (65) takes glyph 32, code 5 takes sheet cell 13.
 */
#include "ui/BounceChar.h"

#include "shell/Main.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr double PICTURE_INSET = -2.5;
}

BounceChar::BounceChar(int code, double x, uint32_t color) {
    this->x = x;
    alpha = 0;
    if (code >= FIRST_GLYPH) {
        Text::drawOnTop(graphics(), {0.5, 0.5, static_cast<double>(code - FIRST_GLYPH)});
        Text::_setColor(*this, color);
    } else if (code < SPACE) {
        Main::drawCore(graphics(), {PICTURE_INSET, PICTURE_INSET, static_cast<double>(code + PICTURE_OFFSET)});
        scaleX = scaleY = Text::FONT_HT / static_cast<double>(Text::FONT_SZ);
    }
}

} // namespace ui
