/*
 * Lays the base field's flat cell list out row by row: with 20 columns, cell 45 is column 5 of row
 * 2. Typing, focus and clicks stay in the base, which reaches the grid through the overridden
 * update and getCursorPos.
 */
#include "ui/TextArea.h"

#include <algorithm>
#include <cmath>

#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

TextArea::TextArea(int rowCount, int colCount, const std::string& text)
    : TextField(rowCount * colCount, nullptr, text, {.frame = false}), rows(rowCount), cols(colCount) {
    onEnter = [this] { newLine(); };
    // Typing then overwrites one cell instead of replacing the whole preset text.
    first = false;
    Frame::drawFrame(graphics(), -8, -8, cols * 10 + 16, rows * 10 + 26, true);
    update();
}

void TextArea::update() {
    // The base constructor draws before the grid is known; the area draws itself after.
    if (cols <= 0) return;
    drawn.clear();
    const int H = Text::FONT_HT;
    len = -1;
    for (int k = 0; k < max_len; ++k) {
        if (chars[k] == 32) continue;
        drawn.insert(drawn.end(), {double((k % cols) * H), double((k / cols) * H), double(chars[k] - 33)});
        len = k;
    }
    len += 1;
    drawn.insert(drawn.end(), {double((cursor % cols) * H), double((cursor / cols) * H + 2), double('_' - 33)});
    drawGlyphs();
}

int TextArea::getCursorPos(kit::Point p) const {
    int column = std::clamp(static_cast<int>(std::floor(p.x / 10)), 0, cols - 1);
    int row = std::clamp(static_cast<int>(std::floor(p.y / 10)), 0, rows - 1);
    return row * cols + column;
}

void TextArea::newLine() {
    // With 20 columns, cursor 5 gives 20 and cursor 20 gives 40. From the last row it gives
    // max_len, where insert ignores typing; another Enter wraps to 0.
    int next = static_cast<int>(std::ceil((cursor + 1) / static_cast<double>(cols))) * cols;
    moveCursor(next - cursor);
}

} // namespace ui
