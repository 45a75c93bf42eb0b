#pragma once
// Stand-in for one line of bitmap-font text (ui::Text) until the window kit lands it:
// keeps its text, colour and layout and draws nothing.
#include <cstdint>
#include <string>

#include "kit/Sprite.h"

class PlaceholderTextLine : public kit::Sprite {
public:
    // align: 0 left, 1 centred, 2 right.
    PlaceholderTextLine(uint32_t color, int size, int width, int align, std::string text)
        : color(color), size(size), textWidth(width), align(align), text(std::move(text)) {}
    uint32_t color;
    int size;
    int textWidth;
    int align;
    std::string text;
};
