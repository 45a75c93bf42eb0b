/*
 * Builds the icon legend from a fixed table, one showIcon call a row, and hands control back
 * through closeFunc when the list closes.
 */
#include "battlescreen/BattleKey.h"

#include <array>

#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/TextLines.h"

namespace ui {

namespace {
struct KeyRow {
    int icon;
    // Must not be null, as showIcon takes it as a std::string. The array's size is fixed at 11, so
    // dropping a row without lowering it would leave a null here.
    const char* text;
};
// The status icons are core cells from ATTR_ST on.
constexpr std::array<KeyRow, 11> KEY_ROWS{{
    {6, "Effective - the attack was very effective."},
    {5, "Ineffective - the attack wasn't very effective."},
    {28, "Out of Range - too far back to attack."},
    {29, "Out of Mana - not enough mana to cast spells."},
    {31, "Evaded - the attack was evaded."},
    {30, "Idle - no usable skills enabled."},
    {2, "Stunned - unable to act while inflicted."},
    {3, "Poisoned - damaged over time while inflicted."},
    {0, "Boosted - stats raised until end of battle."},
    {1, "Weakened - stats lowered until end of battle."},
    {4, "Morphed - type changed until end of battle."},
}};
constexpr int KEY_DIVIDER_W = 272, KEY_TEXT_X = 20, SECOND_LINE = 11, KEY_ICON_Y = 3;
}  // namespace

BattleKey::BattleKey(std::function<void()> fn) : ScrollList(WIDTH, HEIGHT, {.closeButton = true}), closeFunc(std::move(fn)) {
    TextLines::add(*inner, 0, PAD, "Battle Key:", {.width = WIDTH, .align = 1});
    // Rows start at 20, 46 and so on to 280, and the last ends at 306, exactly HEIGHT, so a
    // twelfth needs a taller list.
    int y = FIRST_ROW;
    for (const KeyRow& row : KEY_ROWS) {
        showIcon(row.icon, row.text, y);
        y += ROW;
    }
}

void BattleKey::showIcon(int icon, const std::string& text, int y) {
    Frame::drawWhiteDivider(inner->graphics(), PAD, y - 2, KEY_DIVIDER_W);
    Main::drawCore(inner->graphics(), {PAD, static_cast<double>(y + KEY_ICON_Y), static_cast<double>(Main::ATTR_ST + icon)});
    auto [first, second] = TextLines::twoLines(text, COLUMNS);
    TextLines::add(*inner, KEY_TEXT_X, y, first);
    TextLines::add(*inner, KEY_TEXT_X, y + SECOND_LINE, second);
}

bool BattleKey::onClose() {
    // closeFunc is emptied before the call, so a second onClose finds nothing to run; the explicit
    // null is needed because a moved-from std::function may still hold something.
    if (auto fn = std::move(closeFunc)) {
        closeFunc = nullptr;
        fn();
    }
    return true;
}

}  // namespace ui
