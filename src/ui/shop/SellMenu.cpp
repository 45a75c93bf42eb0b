/*
 * Lists what the player holds of one kind and carries a sale from a click to the reduced count and
 * the added gold. The rows are drawn by a painter that the quantity window uses again with clicks
 * disabled. A released row goes through rowReleased to confirmSell, and the window's callback ends
 * in doSell. Rows stay in place after a sale, so the holding is read afresh at each click.
 */
#include "ui/shop/SellMenu.h"

#include "draw/Shade.h"
#include "kit/MouseEvent.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/items/BookList.h"
#include "ui/items/ItemList.h"

namespace ui {

// Only ids with a positive count get a row, and ids beyond the catalogue are left out. They are
// gathered in rising order, so goods of equal cost stay in id order after sorting.
SellMenu::SellMenu(const std::vector<int>& counts, Goods kind) : ShopList(kind, count(counts), TITLE) {
    std::vector<int> goods;
    const int size = std::min(static_cast<int>(counts.size()), catalogueSize(kind));
    for (int i = 0; i < size; ++i)
        if (counts[i] > 0) goods.push_back(i);
    fill(sortedByCost(kind, goods), painter());
}

std::weak_ptr<SellMenu> SellMenu::weakSelf() { return sharedAs<SellMenu>(); }

RowPainter SellMenu::painter() {
    return [this](kit::Sprite& c, int good, double x, double y, bool enabled) {
        switch (id) {
        case Goods::Items: return addItem(c, good, x, y, enabled);
        case Goods::Weapons: return addEquip(c, good, x, y, enabled);
        case Goods::Books: return addBook(c, good, x, y, enabled);
        }
        return std::shared_ptr<kit::Sprite>();
    };
}

// Clicks are ignored while the list is paused or moving, so a row cannot open a quantity window at
// those times.
void SellMenu::rowReleased(int good) {
    if (isPaused() || isMoving()) return;
    Main::playSFX("click");
    confirmSell(good);
}

std::shared_ptr<kit::Sprite> SellMenu::addItem(kit::Sprite& c, int good, double x, double y, bool enabled) {
    const Item& item = Item::list.at(good);
    auto icon = ItemList::addItem(item, c, x, y, Stock::at(Main::item_list, good), enabled, true);
    // The test is on the catalogue cost, not on the halved price: an item costing 25 pays 12, and
    // one costing 1 can still be sold but pays 0. An item of cost 0 gets neither a price nor a
    // listener.
    const bool sellable = item.cost > 0;
    if (sellable)
        addCost(*icon, sellPrice(Goods::Items, good));
    else
        Shade::darken(*icon, UNSELLABLE_SHADE);
    if (enabled && sellable)
        icon->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, good](kit::Event&) { rowReleased(good); });
    return icon;
}

std::shared_ptr<kit::Sprite> SellMenu::addEquip(kit::Sprite& c, int good, double x, double y, bool enabled) {
    WeaponRowOptions row{.count = Stock::at(Main::equipment_list, good), .showCount = true};
    if (enabled) row.onClick = [this, good] { rowReleased(good); };
    auto icon = FollowerInfo::addEquipment(*Equipment::list.at(good), c, x, y, std::move(row));
    addCost(*icon, sellPrice(Goods::Weapons, good));
    return icon;
}

std::shared_ptr<kit::Sprite> SellMenu::addBook(kit::Sprite& c, int good, double x, double y, bool enabled) {
    auto icon = BookList::addBook(Book::list.at(good), c, x, y, Stock::at(Main::book_list, good), enabled, true);
    addCost(*icon, sellPrice(Goods::Books, good));
    if (enabled) icon->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, good](kit::Event&) { rowReleased(good); });
    return icon;
}

// The current holding becomes the spinner's maximum, so a sale cannot exceed it. A row whose count
// has dropped to 0 is still clickable and ends in the message, which also keeps the spinner's
// range from 1 upwards valid.
void SellMenu::confirmSell(int good) {
    const int have = Stock::at(Stock::counts(id), good);
    if (have <= 0) {
        Main::openMenuLater(std::make_shared<DialogBox>(
            NONE_LEFT, nullptr, DialogBoxOptions{.columns = 30, .lines = 1, .alignh = TextAlign::Centre}));
        return;
    }
    Main::openMenuLater(std::make_shared<ConfirmBuySell>(
        "How many are you selling?", "Sell", good, sellPrice(id, good), have, painter(),
        [self = weakSelf()](int g, int amount, int money) {
            if (auto list = self.lock()) list->doSell(g, amount, money);
        }));
}

// The money is the total the window worked out: three pieces at 12 add 36. An amount of 0 means
// the window was closed without confirming. showTrade comes last because it reads the new count
// and gold.
void SellMenu::doSell(int good, int amount, int money) {
    if (amount == 0) return;
    Stock::add(Stock::counts(id), good, -amount);
    Main::gold += money;
    showTrade(good);
}

}  // namespace ui
