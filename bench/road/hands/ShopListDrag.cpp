#include "ShopListDrag.h"

namespace shop_list_drag {

namespace {
constexpr int DRAGS = 12;         // drags tried at most
constexpr int DRAG_ROWS = 2;      // rows a drag moves the list by
constexpr int GLIDE_LIMIT = 240;  // frames waited at most for a glide to end
constexpr int SETTLE = 3;         // frames after the glide, as a player's eye takes them

void settle(FrameHarness& harness, const ui::ShopList& list) {
    for (int i = 0; i < GLIDE_LIMIT && list.isMoving(); ++i) harness.steps(1);
    harness.steps(SETTLE);
}
}  // namespace

void bringIntoView(FrameHarness& harness, ui::ShopList& list, kit::DisplayObject& row) {
    const int row_h = ui::ShopList::ROW;
    for (int i = 0; i < DRAGS; ++i) {
        settle(harness, list);
        const auto top = list.localToGlobal({0, 0});
        const double y = row.localToGlobal({0, 0}).y - top.y;
        const double bottom = list.getBottom();
        if (y >= 0 && y + row_h <= bottom) return;
        // Up to bring a row from below the foot, down for one glided past the top.
        const double step = (y < 0 ? 1 : -1) * row_h;
        const double x = top.x + ui::ShopList::WIDTH / 2.0, from = top.y + bottom / 2;
        harness.headless->mouseDown(x, from);
        for (int k = 1; k <= DRAG_ROWS; ++k) {
            harness.headless->mouseMove(x, from + k * step);
            harness.steps(1);
        }
        harness.headless->mouseUp(x, from + DRAG_ROWS * step);
    }
    settle(harness, list);
}

}  // namespace shop_list_drag
