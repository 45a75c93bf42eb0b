#include "ItemShop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "NewcomerWalk.h"
#include "SurplusItems.h"
#include "kit/Keyboard.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Spinner.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/ConfirmBuySell.h"
#include "ui/shop/SellMenu.h"

int ItemShop::stockUp() {
    const int held = Main::item_list.at(static_cast<size_t>(stock_.item));
    auto* shop = seller(stock_.item);
    if (held >= stock_.below || !shop || !newcomer_walk::NewcomerWalk::quietOnMap()) return 0;
    const int price = ui::BuyMenu::price(ui::Goods::Items, stock_.item);
    // Out of gold for the least count: the bag's surplus sold for the count wanted.
    if (price > 0 && held < stock_.least && Main::gold < price) raise(*shop, price * (stock_.wanted - held) - Main::gold);
    shop->buy(ITEMS);  // what the shop window's "Buy" does for items
    if (!screens_.until<ui::BuyMenu>()) return 0;
    harness_.steps(ShopScreens::READ_FRAMES);
    // Looked up again after the wait: the list first on top may have been the last
    // one, still closing then and gone now.
    auto* list = screens_.top<ui::BuyMenu>();
    const int affordable = price > 0 ? Main::gold / price : 0;
    const int wanted = std::max(std::min(stock_.wanted - held, affordable / stock_.goldShare),
                                std::min(stock_.least - held, affordable));
    int bought = 0;
    auto* row = list ? list->row(stock_.item) : nullptr;
    if (std::getenv("ROAD_TRACE"))
        std::printf("    item %d at %s: %d gold, %d wanted, %s\n", stock_.item, shop->name.c_str(), Main::gold, wanted,
                    !list ? "no list" : !row ? "no row" : "a row");
    if (row && wanted > 0 && row->numChildren() > 0) {
        screens_.bringIntoView(*list, *row);
        screens_.click(*row->getChildAt(0), 8, 4);
        bought = confirmCount(wanted);
    }
    screens_.closeLists();
    if (std::getenv("ROAD_TRACE")) std::printf("    item %d bought at %s: %d\n", stock_.item, shop->name.c_str(), bought);
    return bought;
}

int ItemShop::raise(map::MapShop& shop, int gold) {
    const auto& counts = Main::item_list;
    std::vector<int> prices(counts.size());
    for (size_t i = 0; i < prices.size(); ++i) prices[i] = ui::SellMenu::sellPrice(ui::Goods::Items, static_cast<int>(i));
    const int before = Main::gold;
    for (const auto& sale : surplus_items::plan(counts, prices, gold)) {
        shop.sell(ITEMS);  // what the shop window's "Sell" does for items
        if (!screens_.until<ui::SellMenu>()) break;
        harness_.steps(ShopScreens::READ_FRAMES);
        auto* list = screens_.top<ui::SellMenu>();
        if (!list || !list->row(sale.item)) break;
        // What a click on the row does once the list is dragged to it (a long bag's row
        // may stand below the list's frame).
        list->confirmSell(sale.item);
        const int sold = confirmCount(sale.count);
        screens_.closeLists();
        if (std::getenv("ROAD_TRACE")) std::printf("    item %d sold at %s: %d\n", sale.item, shop.name.c_str(), sold);
    }
    screens_.closeLists();
    return Main::gold - before;
}

int ItemShop::confirmCount(int count) {
    if (screens_.until<ui::ConfirmBuySell>()) harness_.steps(ShopScreens::READ_FRAMES);
    for (int i = 1; i < count && screens_.top<ui::ConfirmBuySell>(); ++i) {
        screens_.click(screens_.top<ui::ConfirmBuySell>()->quantity().upButton(), 6, 6);
        harness_.steps(2);
    }
    auto* window = screens_.top<ui::ConfirmBuySell>();
    if (!window) return 0;
    auto* confirm = window->confirmButton();
    if (!confirm) return 0;
    const int taken = window->quantity().getValue();
    screens_.click(*confirm, 10, 8);
    return taken;
}

std::vector<int> ItemShop::prices() {
    std::vector<int> out(Main::item_list.size(), 0);
    for (size_t i = 0; i < out.size(); ++i)
        if (seller(static_cast<int>(i))) out[i] = ui::BuyMenu::price(ui::Goods::Items, static_cast<int>(i));
    return out;
}
