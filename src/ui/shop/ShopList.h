#pragma once
// What the buy and the sell lists of a world-map shop share: one row per good of one
// kind, cheapest first (equal prices in id order), under a title bar, with the player's
// gold in a bar at the bottom. Each row is a sprite in the scrolled content whose second
// child is the good's count, which the lists rewrite after a trade, as they do the gold.
// A subclass builds its rows with its own painter once it is constructed (fill).
#include <memory>
#include <string>
#include <vector>

#include "ui/ScrollList.h"
#include "ui/items/Stock.h"
#include "ui/shop/ConfirmBuySell.h"

namespace ui {

class Text;

class ShopList : public ScrollList {
public:
    static constexpr int WIDTH = 280, ROW = 34, ROW_X = 4, ROW_Y = 4, EXTRA = 6;
    static constexpr int GOLD_BAR_MAX_Y = 181, COIN_CELL = 35;

    // The catalogue cost of a good (the shops' sort key).
    static int catalogueCost(Goods kind, int id);
    static int catalogueSize(Goods kind);
    // The coin and the price on a row's icon, in the icon's coordinates.
    static void addCost(kit::Sprite& row, int price);
    // Catalogue ids sorted by cost, cheapest first, equal costs in id order.
    static std::vector<int> sortedByCost(Goods kind, std::vector<int> ids);

    const Goods id;
    Text& gold() const { return *goldText; }
    // The row of a listed good; null for one that is not listed.
    kit::Sprite* row(int good) const;
    // Rewrites the row's count and the gold line.
    void showTrade(int good);

protected:
    ShopList(Goods kind, int rows, const std::string& title);
    // Adds the rows of the goods (in the order given) with the painter.
    void fill(const std::vector<int>& goods, const RowPainter& painter);

private:
    // Makes the row's icon answer a click anywhere on its row.
    static void answerOnTheWholeRow(kit::Sprite& row, kit::Sprite& icon);

    std::shared_ptr<Text> goldText;
    std::vector<int> map;  // by id: the row's index in the content, -1 when not listed
};

}  // namespace ui
