// Buying and selling in a world-map shop through the quantity window, as the player
// clicks: prices, money checks, the count the saved game can hold, and the rows and gold
// line that follow each trade.
#include "ShopFixture.h"

#include "controller/SavedGame.h"
#include "map/LocationInfo.h"
#include "map/MapPoint.h"
#include "map/MapShop.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Deity.h"
#include "model/Item.h"
#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/Spinner.h"
#include "ui/Text.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/ConfirmBuySell.h"
#include "ui/shop/SellMenu.h"

namespace shops_test {
namespace {

// The stock is one flag per catalogue id, so its size must follow the item table. The ids are not
// range checked.
std::vector<bool> stockOf(std::initializer_list<int> ids) {
    std::vector<bool> stock(Item::list.size(), false);
    for (int id : ids) stock[id] = true;
    return stock;
}

class TradeTest : public ShopTest {
protected:
    std::shared_ptr<ui::BuyMenu> itemShop() {
        return open(std::make_shared<ui::BuyMenu>(stockOf({SALVE, ROPE, GRAPE, APPLE}), ui::Goods::Items));
    }
    // The item must have a row, since row() gives null for what the list does not show. Child 0 of
    // the row takes the click.
    void clickRow(ui::ShopList& list, int id) { click(*list.row(id)->getChildAt(0), 8, 4); }
    std::string message() const {
        auto* box = top<ui::DialogBox>();
        return box ? box->getText() : "";
    }
    // The quantity starts at 1, so two steps ask for three pieces.
    void stepUp(ui::ConfirmBuySell& q, int times) {
        for (int i = 0; i < times; ++i) click(q.quantity().upButton(), 6, 6);
    }
};

// The stock is named in a different order from the one expected, so the sorting is what puts the
// rows right. Rows are 34 high and begin at y 4, giving 4, 38, 72 and 106, and the window is 4 *
// 34 + 6 = 142 high. The rope is sorted by its catalogue cost although its row shows twice that.
TEST_F(TradeTest, GoodsAreSortedByCatalogueCostAndTheRopeCostsTwice) {
    auto shop = itemShop();
    EXPECT_EQ(shop->row(APPLE)->y, 4);
    EXPECT_EQ(shop->row(GRAPE)->y, 38) << "equal costs keep their id order";
    EXPECT_EQ(shop->row(ROPE)->y, 72) << "the rope sorts by its own cost";
    EXPECT_EQ(shop->row(SALVE)->y, 106);
    EXPECT_TRUE(shows(*shop->row(ROPE), std::to_string(2 * Item::list[ROPE].cost)));
    EXPECT_EQ(shop->row(3), nullptr) << "what the shop does not stock has no row";
    EXPECT_EQ(shop->winHeight(), 4 * 34 + 6);
}

TEST_F(TradeTest, ABuyTakesTheGoldAndUpdatesTheRowAndTheGoldLine) {
    Main::gold = 1500;
    Main::item_list[APPLE] = 2;
    auto shop = itemShop();
    EXPECT_EQ(glyphs(shop->gold()), "1,500");
    clickRow(*shop, APPLE);
    auto* q = top<ui::ConfirmBuySell>();
    ASSERT_NE(q, nullptr);
    stepUp(*q, 2);
    const int price = Item::list[APPLE].cost;
    // The blanks are taken out of the expected line because glyphs() never returns them.
    EXPECT_EQ(glyphs(q->total()), noSpaces("x " + std::to_string(price) + " = " + std::to_string(3 * price)));
    press(*q, "Buy");
    EXPECT_EQ(Main::item_list[APPLE], 5);
    EXPECT_EQ(Main::gold, 1500 - 3 * price);
    // Child 1 of a row is the count held: 2 before the trade and 3 bought make 5. It is read from
    // the open list to show that the row was refreshed in place.
    EXPECT_EQ(glyphs(dynamic_cast<ui::Text&>(*shop->row(APPLE)->getChildAt(1))), "5");
    EXPECT_EQ(glyphs(shop->gold()), Main::addCommas(Main::gold));
    EXPECT_EQ(top<ui::BuyMenu>(), shop.get()) << "the list stays open for the next buy";
}

// What the battle can use reaches the hotbar as it is first bought, as a learnt spell
// does (on the first page while it has room, else on the second): a Grape does, a Rope
// (of use on the map only) does not, nor does more of an item already held.
TEST_F(TradeTest, AnItemForBattleBoughtAnewGoesOnTheHotbar) {
    Main::gold = 1500;
    auto& d = *Main::player;
    // This is a copy, taken before the first purchase, so that the expected page can be built from
    // it after the real one has changed.
    const std::vector<int32_t> first = d.hotbar1;  // Convert and the Apples of a new game
    auto shop = itemShop();
    auto buy = [&](int id) {
        clickRow(*shop, id);
        auto* q = top<ui::ConfirmBuySell>();
        ASSERT_NE(q, nullptr);
        press(*q, "Buy");
        settle();
    };
    // Four purchases, one new entry: the Grape is new and usable in battle, the Rope is not for
    // battle, the Apples are already held, and the second Grape is no longer new.
    buy(GRAPE);
    buy(ROPE);
    buy(APPLE);
    buy(GRAPE);
    std::vector<int32_t> expected = first;
    // Items stand on the hotbar as the complement of their id, which keeps them negative and apart
    // from spell ids: Grape 1 becomes -2, and even Apple 0 becomes -1.
    expected.push_back(~GRAPE);
    EXPECT_EQ(d.hotbar1, expected);
    EXPECT_TRUE(d.hotbar2.empty());

    // A full first page: the next new item goes on the second.
    d.hotbar1 = {0, ~APPLE, ~GRAPE, 1, 2, 3, 4, 5};
    buy(SALVE);
    // Eight entries fill the first page, so it must keep its length while the Salve opens the
    // second.
    EXPECT_EQ(d.hotbar1.size(), 8u);
    EXPECT_EQ(d.hotbar2, (std::vector<int32_t>{~SALVE}));
}

TEST_F(TradeTest, TooLittleMoneyOrACancelChangesNothing) {
    // One coin less than the doubled price. A check against the plain catalogue cost would let
    // this purchase through.
    Main::gold = 2 * Item::list[ROPE].cost - 1;
    auto shop = itemShop();
    clickRow(*shop, ROPE);
    EXPECT_EQ(message(), "Not enough money!");
    top<ui::DialogBox>()->beginClose();
    settle();

    clickRow(*shop, APPLE);
    auto* q = top<ui::ConfirmBuySell>();
    ASSERT_NE(q, nullptr);
    stepUp(*q, 3);
    press(*q, "Cancel");
    EXPECT_EQ(Main::gold, 2 * Item::list[ROPE].cost - 1);
    // The two Apples are those of the new game, as this test sets no count of its own.
    EXPECT_EQ(Main::item_list[APPLE], 2);
}

TEST_F(TradeTest, BuyingStopsAtTheCountTheSavedGameHolds) {
    Main::gold = 100000;
    // With 250 held, five more reach 255, the largest value of a byte. Nine steps would ask for
    // ten pieces, so the spinner has to stop at 5.
    Main::item_list[APPLE] = 250;
    auto shop = itemShop();
    clickRow(*shop, APPLE);
    auto* q = top<ui::ConfirmBuySell>();
    ASSERT_NE(q, nullptr);
    ASSERT_NE(q->note(), nullptr) << "the window says why the quantity stops";
    stepUp(*q, 9);
    EXPECT_EQ(q->quantity().getValue(), 5);
    press(*q, "Buy");
    EXPECT_EQ(Main::item_list[APPLE], 255);

    // At 255 no quantity is left to ask for, so the click brings a message in place of the
    // quantity window.
    clickRow(*shop, APPLE);
    EXPECT_EQ(message(), ui::BuyMenu::FULL);

    kit::ByteArray bytes;
    Main::save(bytes);
    // Saving leaves the position at the end of the bytes, so it is set back before they are read.
    bytes.setPosition(0);
    EXPECT_EQ(SavedGame::read(bytes).items.at(APPLE), 255) << "every piece bought survives a save";
}

TEST_F(TradeTest, SellingPaysHalfAndASoldOutRowSaysSo) {
    Main::gold = 10;
    // All counts are cleared first, so that the letter and the salve are the only goods the list
    // can offer.
    Main::item_list.assign(Item::list.size(), 0);
    Main::item_list[SALVE] = 1;
    Main::item_list[LETTER] = 1;
    auto shop = open(std::make_shared<ui::SellMenu>(Main::item_list, ui::Goods::Items));
    EXPECT_EQ(shop->row(LETTER)->y, 4) << "the letter costs nothing and comes first";
    EXPECT_FALSE(shows(*shop->row(LETTER), "0")) << "and shows no price";

    clickRow(*shop, LETTER);
    EXPECT_EQ(top<ui::SellMenu>(), shop.get()) << "what costs nothing cannot be sold";

    clickRow(*shop, SALVE);
    auto* q = top<ui::ConfirmBuySell>();
    ASSERT_NE(q, nullptr);
    // Two steps would ask for three pieces, but one is held, so the value stays at 1.
    stepUp(*q, 2);
    EXPECT_EQ(q->quantity().getValue(), 1) << "no more than is held";
    press(*q, "Sell");
    EXPECT_EQ(Main::item_list[SALVE], 0);
    // The half is an integer division, so an odd cost is rounded down: 25 would pay 12.
    EXPECT_EQ(Main::gold, 10 + Item::list[SALVE].cost / 2);
    EXPECT_EQ(glyphs(dynamic_cast<ui::Text&>(*shop->row(SALVE)->getChildAt(1))), "0");

    // The row of a sold-out item stays in the open list and can still be clicked, which is how the
    // message is reached.
    clickRow(*shop, SALVE);
    EXPECT_EQ(message(), ui::SellMenu::NONE_LEFT);
}

TEST_F(TradeTest, ARowAnswersAClickAnywhereOnItsNameDescriptionOrPrice) {
    Main::gold = 1500;
    auto shop = itemShop();
    // Row coordinates: the name from x 36 (a blank between its words and after it), the
    // description's two lines under it, the coin and the price from x 214.
    const std::pair<double, double> spots[] = {{150, 4}, {60, 16}, {120, 27}, {235, 4}, {20, 30}};
    // Each window is cancelled before the next spot is tried, so every click starts from the same
    // list, count and gold.
    for (auto [x, y] : spots) {
        click(*shop->row(APPLE), x, y);
        auto* q = top<ui::ConfirmBuySell>();
        ASSERT_NE(q, nullptr) << "a click at " << x << "," << y << " of the row";
        const std::string price = std::to_string(Item::list[APPLE].cost);
        EXPECT_EQ(glyphs(q->total()), noSpaces("x " + price + " = " + price));
        press(*q, "Cancel");
    }
    // The counts are replaced before the sell list is built from them, leaving one priceless and
    // one priced item to compare.
    Main::item_list.assign(Item::list.size(), 0);
    Main::item_list[LETTER] = 1;
    Main::item_list[SALVE] = 2;
    auto sell = open(std::make_shared<ui::SellMenu>(Main::item_list, ui::Goods::Items));
    click(*sell->row(LETTER), 60, 16);
    EXPECT_EQ(top<ui::SellMenu>(), sell.get()) << "what costs nothing is still not sold";
    click(*sell->row(SALVE), 60, 16);
    EXPECT_NE(top<ui::ConfirmBuySell>(), nullptr) << "a click on the description sells";
}

TEST_F(TradeTest, TheShopsListOverItsWindowShowsOneCloseButton) {
    // The first map point has to be a shop; the cast gives null for another kind of place and the
    // test stops there.
    auto stand = std::dynamic_pointer_cast<map::MapShop>(map::MapPoint::list[0]);
    ASSERT_NE(stand, nullptr);
    auto place = open(std::make_shared<ui::LocationInfo>(stand));
    ASSERT_TRUE(place->getCloseButton()->visible);
    // The list opens over the place's window, which stays on the stack. That is why its button
    // must be hidden now and shown again once the list has closed.
    press(*place, "Sell");
    auto* sell = top<ui::SellMenu>();
    ASSERT_NE(sell, nullptr);
    EXPECT_TRUE(sell->getCloseButton()->visible);
    EXPECT_FALSE(place->getCloseButton()->visible) << "the shop's window beneath takes no click, and shows no X";
    click(*sell->getCloseButton(), 16, 16);
    settle();
    EXPECT_EQ(top<ui::LocationInfo>(), place.get());
    EXPECT_TRUE(place->getCloseButton()->visible);
}

TEST_F(TradeTest, AnEmptyShopShowsOnlyItsBars) {
    auto shop = open(std::make_shared<ui::SellMenu>(std::vector<int>{}, ui::Goods::Books));
    // The row formula with no rows: 0 * 34 + 6.
    EXPECT_EQ(shop->winHeight(), 6);
    EXPECT_TRUE(shows(*shop, "What have you got to sell?"));
    EXPECT_TRUE(shows(*shop, "Your Gold:"));
}

}  // namespace
}  // namespace shops_test

namespace shops_test {
namespace {

TEST_F(TradeTest, WeaponsAndBooksAreBoughtFromTheirDetailsAndSoldForHalf) {
    Main::gold = 5000;
    Main::equipment_list.assign(Equipment::list.size(), 0);
    Main::book_list.assign(Book::list.size(), 0);
    // counts points at the game's own list, so the checks read the number after each trade and not
    // a copy from before it.
    struct Case { ui::Goods kind; int id; std::vector<int>* counts; int cost; };
    const Case cases[] = {
        {ui::Goods::Weapons, 2, &Main::equipment_list, Equipment::list[2]->cost},
        {ui::Goods::Books, 0, &Main::book_list, Book::list[0].cost},
    };
    for (const auto& c : cases) {
        std::vector<bool> stock(c.counts->size(), false);
        stock[c.id] = true;
        auto shop = open(std::make_shared<ui::BuyMenu>(stock, c.kind));
        clickRow(*shop, c.id);
        auto* details = top<ui::Window>();
        // The window on top must differ from the shop, since pressing Buy there is what leads on
        // to the quantity window.
        ASSERT_NE(details, shop.get()) << "a weapon or book shows its details first";
        press(*details, "Buy");
        auto* q = top<ui::ConfirmBuySell>();
        ASSERT_NE(q, nullptr);
        press(*q, "Buy");
        EXPECT_EQ((*c.counts)[c.id], 1);
        EXPECT_EQ(Main::gold, 5000 - c.cost);
        shop->beginClose();
        settle();

        // The sell list is opened after the purchase, when the count is 1, so that there is a
        // piece to sell.
        auto sell = open(std::make_shared<ui::SellMenu>(*c.counts, c.kind));
        clickRow(*sell, c.id);
        press(*top<ui::ConfirmBuySell>(), "Sell");
        EXPECT_EQ((*c.counts)[c.id], 0);
        // Half of the cost comes back, rounded down: a cost of 75 leaves 5000 - 75 + 37 = 4962.
        EXPECT_EQ(Main::gold, 5000 - c.cost + c.cost / 2);
        sell->beginClose();
        settle();
        // The gold is put back so that the next case can be checked against 5000 too.
        Main::gold = 5000;
    }
}

}  // namespace
}  // namespace shops_test
