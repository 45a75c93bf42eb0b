/*
 * Lists what the visible map shops sell in one goods category, and buys a single item by clicking
 * through the shop's windows. A purchase goes from list to details to confirmation, each waited
 * for before it is clicked, and a window that does not come leaves the later clicks out. Success
 * is judged by the equipment count alone, not by the clicks.
 */
#include "WeaponShop.h"

#include <cstdio>
#include <cstdlib>

#include "NewcomerWalk.h"
#include "kit/Keyboard.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/items/EquipmentInfo.h"
#include "ui/items/Stock.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/ConfirmBuySell.h"

std::vector<reach_arms::Offer> WeaponShop::forSale() {
    std::vector<reach_arms::Offer> offers;
    for (const auto& p : map::MapPoint::list) {
        auto* shop = dynamic_cast<map::MapShop*>(p.get());
        if (!shop || !shop->isVisible() || shop->items.size() <= WEAPONS || !shop->items[WEAPONS]) continue;
        const auto& stock = *shop->items[WEAPONS];
        // The index in the stock is the weapon's id: with only entries 1 and 3 nonzero, ids 1 and
        // 3 are offered.
        for (size_t id = 0; id < stock.size(); ++id)
            if (stock[id]) offers.push_back({static_cast<int>(id), ui::BuyMenu::price(ui::Goods::Weapons, static_cast<int>(id))});
    }
    return offers;
}

bool WeaponShop::buy(int weapon) {
    auto* shop = ShopScreens::seller(WEAPONS, weapon);
    if (!shop || !newcomer_walk::NewcomerWalk::quietOnMap()) return false;
    // Taken before any click, since the result is the difference: 2 before and 3 after is a
    // purchase.
    const int before = Main::equipment_list.at(static_cast<size_t>(weapon));
    shop->buy(WEAPONS);  // what the shop window's "Buy" does for equipment
    if (screens_.until<ui::BuyMenu>()) {
        harness_.steps(ShopScreens::READ_FRAMES);
        // Looked up again after the wait: the list first on top may have been the last
        // one, still closing then and gone now.
        auto* list = screens_.top<ui::BuyMenu>();
        if (auto* row = list ? list->row(weapon) : nullptr; row && row->numChildren() > 0) {
            screens_.bringIntoView(*list, *row);
            screens_.click(*row->getChildAt(0), 8, 4);
            if (auto* details = screens_.until<ui::EquipmentInfo>()) {
                harness_.steps(ShopScreens::READ_FRAMES);
                ui::Button* buy = nullptr;
                // Without a break, the last button among the children is the one clicked.
                for (int i = 0; i < details->numChildren(); ++i)
                    if (auto* b = dynamic_cast<ui::Button*>(details->getChildAt(i))) buy = b;
                if (buy) screens_.click(*buy, 10, 8);
                if (screens_.until<ui::ConfirmBuySell>()) harness_.steps(ShopScreens::READ_FRAMES);
                if (auto* window = screens_.top<ui::ConfirmBuySell>(); window && window->confirmButton())
                    screens_.click(*window->confirmButton(), 10, 8);
            }
        }
    }
    // Reached however far the clicks got, so a half-finished purchase also has its lists closed.
    screens_.closeLists();
    const bool bought = Main::equipment_list.at(static_cast<size_t>(weapon)) > before;
    if (std::getenv("ROAD_TRACE")) std::printf("    weapon %d bought at %s: %s\n", weapon, shop->name.c_str(), bought ? "yes" : "no");
    return bought;
}
