#pragma once
// The buy list of a world-map shop for one kind of goods: what the shop stocks,
// cheapest first, each row with the owned count and the price, and the player's gold
// at the bottom. An item row opens the quantity window at once; a weapon or book row
// first opens its details with a "Buy" button. A confirmed buy adds the pieces, takes
// the gold and rewrites the row's count and the gold line; the list stays open.
//
// A good is never bought past what the saved game keeps of it (255): the quantity stops
// there and says so, and a good already held 255 times is refused with a message.
#include <vector>

#include "ui/shop/ShopList.h"

class Item;

namespace ui {

class BuyMenu : public ShopList {
public:
    static constexpr int ROPE_PRICE_FACTOR = 2;
    static constexpr int DETAILS_BUY_X = 8, BOOK_BUY_Y = 172;
    static constexpr const char* TITLE = "What would you like?";
    static constexpr const char* NO_MONEY = "Not enough money!";
    static constexpr const char* FULL = "You can't carry any more!";

    // stock: one flag per catalogue id of the kind, true for what the shop sells.
    BuyMenu(const std::vector<bool>& stock, Goods kind);

    static int getCost(const Item& item);
    static int count(const std::vector<bool>& stock);
    static int sort(int costA, int costB) { return costA - costB; }
    // The buy price of a good of the kind.
    static int price(Goods kind, int id);

    virtual std::shared_ptr<kit::Sprite> addItem(kit::Sprite& container, int id, double x, double y, bool clickable);
    virtual std::shared_ptr<kit::Sprite> addEquip(kit::Sprite& container, int id, double x, double y, bool clickable);
    virtual std::shared_ptr<kit::Sprite> addBook(kit::Sprite& container, int id, double x, double y, bool clickable);
    virtual void confirmBuy(int id);
    virtual void doBuy(int id, int amount, int total);

private:
    RowPainter painter();
    // The windows opened from the list reach it only while it lives.
    std::weak_ptr<BuyMenu> weakSelf();
    void openEquipment(int id);
    void openBook(int id);
};

}  // namespace ui
