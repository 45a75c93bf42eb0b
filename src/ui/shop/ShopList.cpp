/*
 * Provides the catalogue lookups, the row layout and the refresh after a trade for the lists built
 * on it. The constructor makes the title and the gold bar and marks each id as unlisted; the
 * subclass then calls fill, which records where each good's row lands in the scrolled content.
 * showTrade uses that record to find a row again, so rows must not be removed or reordered after
 * filling.
 */
#include "ui/shop/ShopList.h"

#include <algorithm>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/TitleBar.h"

namespace ui {

namespace {
constexpr double COIN_X = 214.5, COIN_Y = -3.5, PRICE_X = 230;
constexpr double BAR_COIN_X = 114.5, BAR_COIN_Y = 3.5, GOLD_X = 130, STOCK_LABEL_Y = 6;
// The count's position among the row's children. addCost puts its label inside the icon, not the
// row, so it does not shift this index; a painter that adds children in another order would break
// showTrade.
constexpr int COUNT_CHILD = 1;
constexpr int ROW_GAP = 2;                 // between one row's band and the next
constexpr double ROW_BAND_ALPHA = 0.01;  // seen by the mouse, not by the eye
}  // namespace

int ShopList::catalogueSize(Goods kind) {
    switch (kind) {
    case Goods::Items: return static_cast<int>(Item::list.size());
    case Goods::Weapons: return static_cast<int>(Equipment::list.size());
    case Goods::Books: return static_cast<int>(Book::list.size());
    }
    return 0;
}

int ShopList::catalogueCost(Goods kind, int id) {
    switch (kind) {
    case Goods::Items: return Item::list.at(id).cost;
    case Goods::Weapons: return Equipment::list.at(id)->cost;
    case Goods::Books: return Book::list.at(id).cost;
    }
    return 0;
}

// Equal costs keep the order they came in, so id order holds only when the caller passes rising
// ids. Ids 5, 7 and 9 costing 30, 10 and 30 come back as 7, 5, 9.
std::vector<int> ShopList::sortedByCost(Goods kind, std::vector<int> ids) {
    std::stable_sort(ids.begin(), ids.end(),
                     [kind](int a, int b) { return catalogueCost(kind, a) - catalogueCost(kind, b) < 0; });
    return ids;
}

void ShopList::addCost(kit::Sprite& row, int price) {
    Main::drawCore(row.graphics(), {COIN_X, COIN_Y, static_cast<double>(COIN_CELL)});
    Label::add(row, std::to_string(price), PRICE_X, 0, {.color = Main::LINK_COL});
}

ShopList::ShopList(Goods kind, int rows, const std::string& title)
    : ScrollList(WIDTH, ROW * rows + EXTRA, {.closeButton = true}), id(kind), map(catalogueSize(kind), -1) {
    TitleBar::add(*this, WIDTH, title);
    // The gold bar stands 3 above _height on a short list and no lower than GOLD_BAR_MAX_Y on a
    // long one: a _height of 150 puts it at 147, one of 300 at 181.
    const double goldBarY = std::min(_height - 3, GOLD_BAR_MAX_Y);
    auto bar = TitleBar::bar(WIDTH, goldBarY);
    Main::drawCore(bar->graphics(), {BAR_COIN_X, BAR_COIN_Y, static_cast<double>(COIN_CELL)});
    Label::add(*bar, "Your Gold:", 4, STOCK_LABEL_Y);
    goldText = Label::add(*bar, Main::addCommas(Main::gold), GOLD_X, STOCK_LABEL_Y, {.color = Main::LINK_COL});
    addChildAt(bar, TitleBar::BELOW_CONTENT);
    keepRowsWithin(TitleBar::Y + TitleBar::HEIGHT, goldBarY);  // the gold line stands over the list's foot
}

void ShopList::fill(const std::vector<int>& goods, const RowPainter& painter) {
    for (size_t r = 0; r < goods.size(); ++r) {
        // The index is taken before addChild, so it is the one the new row will get, whatever the
        // content already holds.
        map.at(goods[r]) = inner->numChildren();
        auto row = std::make_shared<kit::Sprite>();
        if (auto icon = painter(*row, goods[r], 0, 0, true)) answerOnTheWholeRow(*row, *icon);
        row->x = ROW_X;
        row->y = ROW_Y + ROW * static_cast<double>(r);
        inner->addChild(row);
    }
}

void ShopList::answerOnTheWholeRow(kit::Sprite& row, kit::Sprite& icon) {
    // The icon holds the name, the coin and the price; a faint band over the row lets a
    // click on the blanks between them, or on the description, reach it as well. The
    // description and the count let the click through to it.
    for (int i = 0; i < row.numChildren(); ++i)
        if (auto* child = row.getChildAt(i); child != &icon) child->mouseEnabled = false;
    auto& g = icon.graphics();
    g.beginFill(0x000000, ROW_BAND_ALPHA);
    // The band is 272 by 32, the row's width without its side margins and its height without the
    // gap. It is drawn on the icon because the click listener sits there.
    g.drawRect(0, 0, WIDTH - 2 * ROW_X, ROW - ROW_GAP);
    g.endFill();
}

kit::Sprite* ShopList::row(int good) const {
    // The bounds are checked before map is read, so an id outside the catalogue gives null just as
    // an unlisted one does.
    if (good < 0 || good >= static_cast<int>(map.size()) || map[good] < 0) return nullptr;
    return dynamic_cast<kit::Sprite*>(inner->getChildAt(map[good]));
}

// Call this after the trade has changed the stock and the gold, since both are read live. The gold
// line is rewritten even when the good has no row.
void ShopList::showTrade(int good) {
    if (auto* r = row(good))
        if (auto* count = dynamic_cast<Text*>(r->getChildAt(COUNT_CHILD)))
            count->setText(std::to_string(Stock::at(Stock::counts(id), good)));
    goldText->setText(Main::addCommas(Main::gold));
}

}  // namespace ui
