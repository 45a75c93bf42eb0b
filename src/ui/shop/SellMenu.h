#pragma once
// The sell list of a world-map shop for one kind of goods: every good of the kind the
// player holds, cheapest first, each row with its count and what the shop pays (half
// the catalogue cost, the remainder dropped), and the player's gold at the bottom. A
// row opens the quantity window; a sale takes the pieces, pays the gold and rewrites
// the row's count and the gold line. Items that cost nothing are shown darkened and
// cannot be sold; a row sold out answers "None left to sell!".
#include <vector>

#include "ui/shop/ShopList.h"

namespace ui {

class SellMenu : public ShopList {
public:
    static constexpr const char* TITLE = "What have you got to sell?";
    static constexpr const char* NONE_LEFT = "None left to sell!";
    static constexpr double UNSELLABLE_SHADE = 0.75;

    // counts: the player's counts of the kind (Main's array).
    SellMenu(const std::vector<int>& counts, Goods kind);

    static int count(const std::vector<int>& counts) { return Stock::owned(counts); }
    // What the shop pays for one piece.
    static int sellPrice(Goods kind, int id) { return catalogueCost(kind, id) >> 1; }

    virtual std::shared_ptr<kit::Sprite> addItem(kit::Sprite& container, int id, double x, double y, bool enabled);
    virtual std::shared_ptr<kit::Sprite> addEquip(kit::Sprite& container, int id, double x, double y, bool enabled);
    virtual std::shared_ptr<kit::Sprite> addBook(kit::Sprite& container, int id, double x, double y, bool enabled);
    virtual void confirmSell(int id);
    virtual void doSell(int id, int amount, int money);

private:
    RowPainter painter();
    void rowReleased(int id);
    std::weak_ptr<SellMenu> weakSelf();
};

}  // namespace ui
