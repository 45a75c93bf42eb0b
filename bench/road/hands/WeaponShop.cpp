#include "WeaponShop.h"

#include <cstdio>
#include <cstdlib>

#include "NewcomerWalk.h"
#include "ShopListDrag.h"
#include "kit/Keyboard.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/items/EquipmentInfo.h"
#include "ui/items/Stock.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/ConfirmBuySell.h"

template <class T>
T* WeaponShop::top() {
    return Main::menus.empty() ? nullptr : dynamic_cast<T*>(Main::menus.back().get());
}

template <class T>
T* WeaponShop::until() {
    for (int i = 0; i < LEAD_LIMIT; ++i) {
        if (auto* w = top<T>()) return w;
        harness_.steps(1);
    }
    return nullptr;
}

std::vector<reach_arms::Offer> WeaponShop::forSale() {
    std::vector<reach_arms::Offer> offers;
    for (const auto& p : map::MapPoint::list) {
        auto* shop = dynamic_cast<map::MapShop*>(p.get());
        if (!shop || !shop->isVisible() || shop->items.size() <= WEAPONS || !shop->items[WEAPONS]) continue;
        const auto& stock = *shop->items[WEAPONS];
        for (size_t id = 0; id < stock.size(); ++id)
            if (stock[id]) offers.push_back({static_cast<int>(id), ui::BuyMenu::price(ui::Goods::Weapons, static_cast<int>(id))});
    }
    return offers;
}

map::MapShop* WeaponShop::seller(int weapon) {
    for (const auto& p : map::MapPoint::list) {
        auto* shop = dynamic_cast<map::MapShop*>(p.get());
        if (!shop || !shop->isVisible() || shop->items.size() <= WEAPONS || !shop->items[WEAPONS]) continue;
        const auto& stock = *shop->items[WEAPONS];
        if (weapon >= 0 && static_cast<size_t>(weapon) < stock.size() && stock[static_cast<size_t>(weapon)]) return shop;
    }
    return nullptr;
}

bool WeaponShop::buy(int weapon) {
    auto* shop = seller(weapon);
    if (!shop || !newcomer_walk::NewcomerWalk::quietOnMap()) return false;
    const int before = Main::equipment_list.at(static_cast<size_t>(weapon));
    shop->buy(WEAPONS);  // what the shop window's "Buy" does for equipment
    if (until<ui::BuyMenu>()) {
        harness_.steps(READ_FRAMES);
        // Looked up again after the wait: the list first on top may have been the last
        // one, still closing then and gone now.
        auto* list = top<ui::BuyMenu>();
        if (auto* row = list ? list->row(weapon) : nullptr; row && row->numChildren() > 0) {
            shop_list_drag::bringIntoView(harness_, *list, *row);
            click(*row->getChildAt(0), 8, 4);
            if (auto* details = until<ui::EquipmentInfo>()) {
                harness_.steps(READ_FRAMES);
                ui::Button* buy = nullptr;
                for (int i = 0; i < details->numChildren(); ++i)
                    if (auto* b = dynamic_cast<ui::Button*>(details->getChildAt(i))) buy = b;
                if (buy) click(*buy, 10, 8);
                if (until<ui::ConfirmBuySell>()) harness_.steps(READ_FRAMES);
                if (auto* window = top<ui::ConfirmBuySell>(); window && window->confirmButton())
                    click(*window->confirmButton(), 10, 8);
            }
        }
    }
    for (int i = 0; i < LEAD_LIMIT && !newcomer_walk::NewcomerWalk::quietOnMap(); ++i) {
        if (i % READ_FRAMES == 0) harness_.headless->typeKey(kit::Keyboard::ESCAPE);
        harness_.steps(1);
    }
    const bool bought = Main::equipment_list.at(static_cast<size_t>(weapon)) > before;
    if (std::getenv("ROAD_TRACE")) std::printf("    weapon %d bought at %s: %s\n", weapon, shop->name.c_str(), bought ? "yes" : "no");
    return bought;
}

void WeaponShop::click(kit::DisplayObject& target, double x, double y) {
    const auto at = target.localToGlobal({x, y});
    harness_.headless->click(at.x, at.y);
    harness_.steps(1);
}
