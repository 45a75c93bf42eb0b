#pragma once
// One character cell of a bouncing caption (BounceWriter), drawn once when it is built:
// a glyph of the current font tinted with the caption's colour, nothing for a space, or,
// for a code below 32, an untinted picture of the core sheet (cell code + 8) kept at its
// size whatever the font. Its owner moves it and sets its alpha.
#include <cstdint>

#include "kit/Sprite.h"

namespace ui {

class BounceChar : public kit::Sprite {
public:
    // The first code drawn as a font glyph; codes below it are core-sheet pictures.
    static constexpr int FIRST_GLYPH = 33;
    static constexpr int SPACE = 32;
    static constexpr int PICTURE_OFFSET = 8;
    BounceChar(int code, double x, uint32_t color);
};

} // namespace ui
