/*
 * Builds one text row per numbered kind and turns the rows of known kinds into links. Row numbers
 * run without gaps, so kindOfRow translates each into an index of FollowerType::list before
 * anything is looked up. makeLink gives a row its clickable band and the listener that opens the
 * kind's page.
 */
#include "ui/followers/FollowerTypeList.h"

#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

namespace {
constexpr int HIDDEN_KINDS = FollowerType::TOTAL - FollowerType::COUNT;  // 128 to 130
constexpr int CONTENT_PAD = 2, KINDS_X = 4;
constexpr double KINDS_BAND_ALPHA = 0.01;
}  // namespace

// Held at 0 so that a list shorter than the hidden kinds gives no rows.
int FollowerTypeList::rowCount() { return std::max(0, static_cast<int>(FollowerType::list.size()) - HIDDEN_KINDS); }

// With 128 kinds before the three hidden ones, row 127 is kind 127 and row 128 is kind 131.
int FollowerTypeList::kindOfRow(int i) { return i < FollowerType::COUNT ? i : i + HIDDEN_KINDS; }

FollowerTypeList::FollowerTypeList() : ScrollList(WIDTH, ROW * rowCount() + CONTENT_PAD, {.closeButton = true}) {
    for (int i = 0, n = rowCount(); i < n; ++i) {
        int k = kindOfRow(i);
        double y = FIRST_Y + ROW * i;
        std::string label = FollowerTypeInfo::padZero(i + 1) + ": ";
        if (Main::getKnownFollower(k) < 1) {
            TextLines::add(*inner, KINDS_X, y, label + "???");
            continue;
        }
        TextLines::add(*inner, KINDS_X, y, "OWN " + FollowerInfo::padZero(Main::getOwnFollower(k)),
                       {.width = COUNT_W, .align = 2});
        auto name = TextLines::add(*inner, KINDS_X, y, label + FollowerType::list[k]->name, {.colour = Main::LINK_COL});
        makeLink(*name, k);
    }
    closeButton->x += CLOSE_SHIFT;
}

void FollowerTypeList::makeLink(Text& text, int kind) {
    auto& g = text.graphics();
    // The band is drawn in the text's scaled coordinates, so its sizes are divided by the scale:
    // at 0.5 it is drawn 520 wide to cover 260. A scale of 0 counts as 1 to avoid dividing by it.
    double s = text.scaleX != 0 ? text.scaleX : 1;
    g.beginFill(0x000000, KINDS_BAND_ALPHA);
    g.drawRect(0, BAND_TOP / s, BAND_W / s, ROW / s);
    g.endFill();
    text.addEventListener(kit::MouseEvent::MOUSE_UP, [this, kind](kit::Event&) {
        if (isMoving() || isPaused()) return;
        Main::playSFX("click");
        Main::openMenuLater(std::make_shared<FollowerTypeInfo>(kind));
    });
}

}  // namespace ui
