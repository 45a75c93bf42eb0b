#pragma once
// The control bytes a dialogue box reads inside its texts. Every other byte is a
// character cell of the bitmap font (see ui::Text); no byte above LAST_CHAR is ever
// typed as a character.
#include <cstdint>

namespace ui::TextCode {

constexpr uint8_t BLACK = 0;          // colour 0x000000; reading past the end counts as this
constexpr uint8_t FIRST_COLOUR = 1;   // 1..6 pick DialogBox::colors[code - 1]
constexpr uint8_t LAST_COLOUR = 6;
constexpr uint8_t RGB = 7;            // the next three bytes are red, green and blue
constexpr uint8_t LINE_BREAK = 10;
constexpr uint8_t LAST_CHAR = 191;
constexpr uint8_t INSTANT = 192;      // turns instant typing on, or off again
constexpr uint8_t PAUSE_FIRST = 193;  // waits (code - PAUSE_BASE) frames, 1 to 60
constexpr uint8_t PAUSE_LAST = 252;
constexpr uint8_t PAUSE_BASE = 192;
constexpr uint8_t PAGE = 254;         // the end of a page: the box dismisses itself
constexpr uint8_t CLOSE = 255;        // the same, by the other end code

constexpr bool isColour(int c) { return c >= BLACK && c <= RGB; }
constexpr bool isPause(int c) { return c >= PAUSE_FIRST && c <= PAUSE_LAST; }
constexpr bool isEnd(int c) { return c == PAGE || c == CLOSE; }

} // namespace ui::TextCode
