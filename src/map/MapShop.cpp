/*
 * Shows a shop's picture and trade rows in its location window and opens the buying and selling
 * menus from them. The stock, indexed by category, decides which rows appear, and the same index
 * travels through each button's callback to pick the goods of the menu. The picture sheet is
 * shared by all shops, cut into cells on first use and kept until it is let go.
 */
#include "map/MapShop.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/SellMenu.h"

namespace map {

std::shared_ptr<kit::BitmapData> MapShop::shop_img;
std::shared_ptr<kit::Tilesheet> MapShop::shops;

namespace {
constexpr const char* SHEET = "data/shops.png";
constexpr double SHOP_PICTURE_X = 3.5, SHOP_PICTURE_Y = -26.5;
constexpr int SHOP_FIRST_ROW = 90, SHOP_ROW_STEP = 30;
constexpr int SHOP_LABEL_X = 4, LABEL_DY = 8, BUY_X = 76, SELL_X = 146, BUTTON_DY = 4;
} // namespace

MapShop::MapShop(std::string name, std::string desc, int id, int x, int y, Stock items)
    : MapPoint(std::move(name), std::move(desc), SHOP, x, y), id(id), items(std::move(items)) {}

// Ids outside 0..n-1 are ignored: mask(4, {1, 3, 9}) gives false, true, false, true.
std::vector<bool> MapShop::mask(int n, const std::vector<int>& ids) {
    std::vector<bool> m(n, false);
    for (int i : ids)
        if (i >= 0 && i < n) m[i] = true;
    return m;
}

void MapShop::forgetShopImage() {
    shops.reset();
    shop_img.reset();
}

std::shared_ptr<kit::BitmapData> MapShop::getShopImage() {
    // The test is on the cut sheet, which is set only after a successful load, so a failed load is
    // tried again at the next call.
    if (shops) return shop_img;
    shop_img = Main::getImage(SHEET);
    if (!shop_img) return nullptr;
    shops = std::make_shared<kit::Tilesheet>(shop_img);
    int columns = shop_img->width() / CELL_W, rows = shop_img->height() / CELL_H;
    // Cells are added row by row, which makes a cell's number r * columns + c; the numbers passed
    // to drawShop rely on this order.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) shops->addTileRect({double(c * CELL_W), double(r * CELL_H), CELL_W, CELL_H});
    return shop_img;
}

void MapShop::drawShop(kit::Graphics& g, const std::vector<double>& data) {
    if (!getShopImage()) return;
    g.drawTiles(*shops, std::vector<float>(data.begin(), data.end()));
}

void MapShop::drawIcon(kit::Sprite& icon, int x, int y) {
    drawShop(icon.graphics(), {x + SHOP_PICTURE_X, y + SHOP_PICTURE_Y, double(id)});
    auto* window = icon.parent();
    // The rows go on the icon's parent, so the icon must already be in its window; without one
    // only the picture is drawn.
    if (!window) return;
    int row = SHOP_FIRST_ROW;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        int category = static_cast<int>(i);
        auto label = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, ITEM_NAME.at(i));
        label->x = SHOP_LABEL_X;
        label->y = row + LABEL_DY;
        window->addChild(label);
        // The callback keeps a bare pointer to this shop, which must therefore outlive the button.
        // The call is virtual, so a derived shop's own buy is used.
        auto buyButton = std::make_shared<ui::Button>("Buy", [this, category] { buy(category); });
        buyButton->x = BUY_X;
        buyButton->y = row + BUTTON_DY;
        window->addChild(buyButton);
        auto sellButton = std::make_shared<ui::Button>("Sell", [this, category] { sell(category); });
        sellButton->x = SELL_X;
        sellButton->y = row + BUTTON_DY;
        window->addChild(sellButton);
        // Only a traded category moves the row down: a shop with items and books but no equipment
        // has them at 90 and 120, without a gap.
        row += SHOP_ROW_STEP;
    }
}

namespace {
// The player's holdings of the goods a sell list shows.
const std::vector<int>& holdings(ui::Goods kind) {
    switch (kind) {
    case ui::Goods::Weapons: return Main::equipment_list;
    case ui::Goods::Books: return Main::book_list;
    case ui::Goods::Items: break;
    }
    return Main::item_list;
}

bool validCategory(int category) { return category >= 0 && category < static_cast<int>(MapShop::ITEM_NAME.size()); }
} // namespace

void MapShop::buy(int category) {
    if (category < 0 || category >= static_cast<int>(items.size()) || !items[category]) return;
    // The cast relies on ui::Goods numbering its values in the order of the stock's categories.
    Main::openMenuLater(std::make_shared<ui::BuyMenu>(*items[category], static_cast<ui::Goods>(category)));
}

void MapShop::sell(int category) {
    // Unlike buy, this doesn't look at the stock: the list offered is the player's own holdings.
    if (!validCategory(category)) return;
    auto kind = static_cast<ui::Goods>(category);
    Main::openMenuLater(std::make_shared<ui::SellMenu>(holdings(kind), kind));
}

} // namespace map
