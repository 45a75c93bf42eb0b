#include "ShopScreens.h"

#include "NewcomerWalk.h"
#include "kit/Keyboard.h"
#include "map/MapPoint.h"

namespace {
constexpr int DRAGS = 12;         // drags tried at most
constexpr int DRAG_ROWS = 2;      // rows a drag moves the list by
constexpr int GLIDE_LIMIT = 240;  // frames waited at most for a glide to end
constexpr int SETTLE = 3;         // frames after the glide, as a player's eye takes them
}  // namespace

map::MapShop* ShopScreens::seller(int category, int good) {
    for (const auto& p : map::MapPoint::list) {
        auto* shop = dynamic_cast<map::MapShop*>(p.get());
        const auto c = static_cast<size_t>(category);
        if (!shop || !shop->isVisible() || shop->items.size() <= c || !shop->items[c]) continue;
        const auto& stock = *shop->items[c];
        if (good >= 0 && static_cast<size_t>(good) < stock.size() && stock[static_cast<size_t>(good)]) return shop;
    }
    return nullptr;
}

void ShopScreens::click(kit::DisplayObject& target, double x, double y) {
    const auto at = target.localToGlobal({x, y});
    harness_.headless->click(at.x, at.y);
    harness_.steps(1);
}

void ShopScreens::settle(const ui::ShopList& list) {
    for (int i = 0; i < GLIDE_LIMIT && list.isMoving(); ++i) harness_.steps(1);
    harness_.steps(SETTLE);
}

void ShopScreens::bringIntoView(ui::ShopList& list, kit::DisplayObject& row) {
    const int row_h = ui::ShopList::ROW;
    for (int i = 0; i < DRAGS; ++i) {
        settle(list);
        const auto top = list.localToGlobal({0, 0});
        const double y = row.localToGlobal({0, 0}).y - top.y;
        const double bottom = list.getBottom();
        if (y >= 0 && y + row_h <= bottom) return;
        // Up to bring a row from below the foot, down for one glided past the top.
        const double step = (y < 0 ? 1 : -1) * row_h;
        const double x = top.x + ui::ShopList::WIDTH / 2.0, from = top.y + bottom / 2;
        harness_.headless->mouseDown(x, from);
        for (int k = 1; k <= DRAG_ROWS; ++k) {
            harness_.headless->mouseMove(x, from + k * step);
            harness_.steps(1);
        }
        harness_.headless->mouseUp(x, from + DRAG_ROWS * step);
    }
    settle(list);
}

void ShopScreens::closeLists() {
    for (int i = 0; i < LEAD_LIMIT && !newcomer_walk::NewcomerWalk::quietOnMap(); ++i) {
        if (i % READ_FRAMES == 0) harness_.headless->typeKey(kit::Keyboard::ESCAPE);
        harness_.steps(1);
    }
}
