/*
 * Builds the rows of the goods a shop stocks and carries a purchase from a click to the changed
 * count and gold. The constructor turns the stock flags into sorted ids, and one painter draws
 * them both in the list and in the quantity window. Each route to a purchase meets in confirmBuy,
 * which works out the largest quantity, and ends in doBuy through the quantity window's callback.
 * Callbacks that outlive a click hold the list weakly, so closing it first turns them into no-ops.
 */
#include "ui/shop/BuyMenu.h"

#include <algorithm>

#include "kit/MouseEvent.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/items/BookInfo.h"
#include "ui/items/BookList.h"
#include "ui/items/EquipmentInfo.h"
#include "ui/items/ItemList.h"

namespace ui {

namespace {
constexpr const char* QUESTION = "How many would you like?";

void showBuyMessage(const char* text) {
    Main::openMenuLater(std::make_shared<DialogBox>(
        text, nullptr, DialogBoxOptions{.align = WindowAlign::Top, .columns = 30, .lines = 1, .alignh = TextAlign::Centre}));
}

std::string limitNote() { return "You can hold\nat most " + std::to_string(Stock::MAX_COUNT) + "."; }
}  // namespace

// Rope sells at ROPE_PRICE_FACTOR times its catalogue cost, so a cost of 50 is charged as 100. The
// row and confirmBuy both take the price from here, which keeps the shown and the charged amounts
// equal.
int BuyMenu::getCost(const Item& item) { return item.id == Main::ROPE_ITEM ? ROPE_PRICE_FACTOR * item.cost : item.cost; }

int BuyMenu::count(const std::vector<bool>& stock) { return static_cast<int>(std::count(stock.begin(), stock.end(), true)); }

int BuyMenu::price(Goods kind, int id) {
    return kind == Goods::Items ? getCost(Item::list.at(id)) : catalogueCost(kind, id);
}

BuyMenu::BuyMenu(const std::vector<bool>& stock, Goods kind) : ShopList(kind, count(stock), TITLE) {
    std::vector<int> goods;
    // Flags past the end of the catalogue are ignored, since their ids would have no entry to
    // draw. Ids are gathered in rising order, which the stable sort relies on for equal costs.
    const int size = std::min(static_cast<int>(stock.size()), catalogueSize(kind));
    for (int i = 0; i < size; ++i)
        if (stock[i]) goods.push_back(i);
    fill(sortedByCost(kind, goods), painter());
}

// The function captures a bare this, which holds because fill and the ConfirmBuySell constructor
// run it at once and do not keep it. During this class's constructor the virtual add methods
// resolve to BuyMenu's own versions, even if a subclass overrides them.
RowPainter BuyMenu::painter() {
    return [this](kit::Sprite& c, int good, double x, double y, bool clickable) {
        switch (id) {
        case Goods::Items: return addItem(c, good, x, y, clickable);
        case Goods::Weapons: return addEquip(c, good, x, y, clickable);
        case Goods::Books: return addBook(c, good, x, y, clickable);
        }
        return std::shared_ptr<kit::Sprite>();
    };
}

std::shared_ptr<kit::Sprite> BuyMenu::addItem(kit::Sprite& c, int good, double x, double y, bool clickable) {
    const Item& item = Item::list.at(good);
    auto icon = ItemList::addItem(item, c, x, y, Stock::at(Main::item_list, good), clickable, true);
    addCost(*icon, getCost(item));
    // The quantity window draws the same row with clickable false, so that copy gets no listener
    // and cannot open a second purchase.
    if (clickable)
        icon->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, good](kit::Event&) {
            if (isPaused() || isMoving()) return;
            Main::playSFX("click");
            confirmBuy(good);
        });
    return icon;
}

std::shared_ptr<kit::Sprite> BuyMenu::addEquip(kit::Sprite& c, int good, double x, double y, bool clickable) {
    WeaponRowOptions row{.count = Stock::at(Main::equipment_list, good), .showCount = true};
    if (clickable) row.onClick = [this, good] { openEquipment(good); };
    auto icon = FollowerInfo::addEquipment(*Equipment::list.at(good), c, x, y, std::move(row));
    addCost(*icon, Equipment::list.at(good)->cost);
    return icon;
}

std::shared_ptr<kit::Sprite> BuyMenu::addBook(kit::Sprite& c, int good, double x, double y, bool clickable) {
    auto icon = BookList::addBook(Book::list.at(good), c, x, y, Stock::at(Main::book_list, good), clickable, true);
    addCost(*icon, Book::list.at(good).cost);
    if (clickable) icon->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, good](kit::Event&) { openBook(good); });
    return icon;
}

std::weak_ptr<BuyMenu> BuyMenu::weakSelf() { return sharedAs<BuyMenu>(); }

void BuyMenu::openEquipment(int good) {
    if (isPaused() || isMoving()) return;
    auto details = std::make_shared<EquipmentInfo>(
        Equipment::list.at(good),
        [](int, const std::shared_ptr<Follower>& f) { Main::openMenuLater(std::make_shared<FollowerInfo>(f)); },
        EquipmentInfoOptions{.title = "Can Equip:"});
    // The button becomes a child of the details window, so a strong pointer in its callback would
    // form a cycle and keep both alive. The callback starts closing the details before it asks for
    // a quantity.
    std::weak_ptr<EquipmentInfo> weak = details;
    auto buy = std::make_shared<Button>("Buy", [self = weakSelf(), weak, good] {
        if (auto d = weak.lock()) d->beginClose();
        if (auto list = self.lock()) list->confirmBuy(good);
    });
    buy->x = DETAILS_BUY_X;
    buy->y = details->getBottom();
    details->addChild(buy);
    Main::openMenuLater(details);
    Main::playSFX("click");
}

void BuyMenu::openBook(int good) {
    if (isPaused() || isMoving()) return;
    auto details = std::make_shared<BookInfo>(Book::list.at(good), BookMode::View);
    std::weak_ptr<BookInfo> weak = details;
    auto buy = std::make_shared<Button>("Buy", [self = weakSelf(), weak, good] {
        if (auto d = weak.lock()) d->beginClose();
        if (auto list = self.lock()) list->confirmBuy(good);
    });
    buy->x = DETAILS_BUY_X;
    buy->y = BOOK_BUY_Y;
    details->addChild(buy);
    Main::openMenuLater(details);
    Main::playSFX("click");
}

// The maximum is the smaller of what the gold pays for and what can still be held. With 1000 gold,
// a price of 30 and 250 held of 255, 33 are affordable but only 5 fit, so the spinner stops at 5
// and the note appears. Money is checked first, so a player short of both reads NO_MONEY. A price
// of 0 counts as unaffordable, which also avoids dividing by zero.
void BuyMenu::confirmBuy(int good) {
    const int cost = price(id, good);
    const int affordable = cost > 0 ? Main::gold / cost : 0;
    if (affordable <= 0) return showBuyMessage(NO_MONEY);
    const int room = Stock::room(id, good);
    if (room <= 0) return showBuyMessage(FULL);
    QuantityOptions options;
    if (room < affordable) options.note = limitNote();
    Main::openMenuLater(std::make_shared<ConfirmBuySell>(
        QUESTION, "Buy", good, cost, std::min(affordable, room), painter(),
        [self = weakSelf()](int g, int amount, int total) {
            if (auto list = self.lock()) list->doBuy(g, amount, total);
        },
        options));
}

// A cancelled window reports an amount of 0 and changes nothing here. The count and the gold must
// both be updated before showTrade, which reads them back to rewrite the row.
void BuyMenu::doBuy(int good, int amount, int total) {
    if (amount == 0) return;
    if (id == Goods::Items)
        Main::gainItems(good, amount);
    else
        Stock::add(Stock::counts(id), good, amount);
    Main::gold -= total;
    showTrade(good);
}

}  // namespace ui
