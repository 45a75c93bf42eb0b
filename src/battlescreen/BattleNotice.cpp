/*
 * Shows a short message on dark bands, holds it for a time that grows with its length, then fades
 * it and takes it off its parent. layout picks the letter size and the line break, the constructor
 * draws from that, and enter_frame runs the clock, which stands still while a menu is open.
 */
#include "battlescreen/BattleNotice.h"

#include <algorithm>
#include <cstdlib>

#include "kit/Event.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace {

constexpr int FULL_SIZE = 10, HALF_SIZE = 5;
constexpr uint32_t NOTICE_COL = 0xFFC080;
constexpr double NOTICE_BAND_ALPHA = 0.9;
// Long enough to be read: a second and a half, and a frame for every two letters.
constexpr int READ_BASE = 36, FRAMES_PER_LETTER = 2;
constexpr int NOTICE_FADE = 6;

// Takes a letter to be as wide as its size.
bool fits(const std::string& line, int size) { return size * static_cast<double>(line.size()) <= Main::WIDTH; }

} // namespace

std::pair<std::vector<std::string>, int> BattleNotice::layout(const std::string& text) {
    if (fits(text, FULL_SIZE)) return {{text}, FULL_SIZE};
    if (fits(text, HALF_SIZE)) return {{text}, HALF_SIZE};
    // Two lines, broken at the blank nearest the middle.
    const size_t middle = text.size() / 2;
    size_t best = std::string::npos;
    // On a tie the earlier blank wins. For "aaa bbbb cc" the middle is 5 and the blanks are at 3
    // and 8, so it breaks at 3.
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos || std::labs(long(i) - long(middle)) < std::labs(long(best) - long(middle))) best = i;
    // With no blank the line stays too wide, and the constructor limits its band to the screen's
    // width.
    if (best == std::string::npos) return {{text}, HALF_SIZE};
    return {{text.substr(0, best), text.substr(best + 1)}, HALF_SIZE};
}

BattleNotice::BattleNotice(std::string text) : words(std::move(text)) {
    ui::Text::initTilesheet();
    const auto [lines, size] = layout(words);
    const double top = TOP + (HEIGHT - size * static_cast<double>(lines.size())) / 2;
    for (size_t row = 0; row < lines.size(); ++row) {
        const double width = size * static_cast<double>(lines[row].size());
        const double left = std::max(0.0, (Main::WIDTH - width) / 2);
        const double y = top + size * static_cast<double>(row);
        graphics().beginFill(0x000000, NOTICE_BAND_ALPHA);
        graphics().drawRect(left, y, std::min(width, double(Main::WIDTH)), size);
        graphics().endFill();
        auto line = std::make_shared<ui::Text>(NOTICE_COL, size, Main::WIDTH, 1, lines[row]);
        line->y = y;
        line->mouseEnabled = false;
        addChild(line);
    }
    hold = READ_BASE + FRAMES_PER_LETTER * static_cast<int>(words.size());
    mouseEnabled = false;
    mouseChildren = false;
    addEventListener(kit::Event::ENTER_FRAME, this, &BattleNotice::enter_frame);
}

void BattleNotice::enter_frame(kit::Event&) {
    if (!Main::menus.empty()) return;
    ++ct;
    if (ct <= hold) return;
    // With 20 letters hold is 76: alpha is 5/6 on frame 77 and 0 on frame 82, when the notice is
    // removed.
    alpha = 1 - static_cast<double>(ct - hold) / NOTICE_FADE;
    if (ct < hold + NOTICE_FADE) return;
    removeEventListener(kit::Event::ENTER_FRAME, this, &BattleNotice::enter_frame);
    // Stays last, as the parent may hold the final reference to this notice.
    if (parent()) parent()->removeChild(this);
}
