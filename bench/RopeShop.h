#pragma once
// Ropes bought at a world-map shop as a player stocks up before a walled quest, headless:
// the shop's "Buy" for items, the Rope's row clicked, the quantity window's spinner
// raised to the count and its "Buy" clicked, the list closed with Escape, back on a quiet
// map. It buys only when the shop stocks ropes, and never more than a quarter of the
// gold pays for. The frames are stepped here; every wait is bounded.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "NewcomerWalk.h"
#include "frame/FrameHarness.h"
#include "kit/Keyboard.h"
#include "map/MapPoint.h"
#include "map/MapShop.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Spinner.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/ConfirmBuySell.h"

class RopeShop {
public:
    static constexpr int WANTED = 4;          // ropes held before a quest
    static constexpr int ITEMS = 0;           // the shops' category of items
    static constexpr int LEAD_LIMIT = 24 * 30;
    static constexpr int READ_FRAMES = 8;
    static constexpr int GOLD_SHARE = 4;      // at most 1/GOLD_SHARE of the gold spent on ropes

    explicit RopeShop(FrameHarness& harness) : harness_(harness) {}

    // Ropes bought up to WANTED on a quiet world map, when a shop on it sells them; the
    // ropes bought (0 when none were needed or none could be had).
    int stockUp() {
        const int held = Main::item_list.at(Main::ROPE_ITEM);
        auto* shop = findShop();
        if (held >= WANTED || !shop || !newcomer_walk::NewcomerWalk::quietOnMap()) return 0;
        shop->buy(ITEMS);  // what the shop window's "Buy" does for items
        auto* list = until<ui::BuyMenu>();
        if (!list) return 0;
        harness_.steps(READ_FRAMES);
        const int price = ui::BuyMenu::price(ui::Goods::Items, Main::ROPE_ITEM);
        const int wanted = std::min(WANTED - held, price > 0 ? Main::gold / GOLD_SHARE / price : 0);
        int bought = 0;
        if (auto* row = list->row(Main::ROPE_ITEM); row && wanted > 0 && row->numChildren() > 0) {
            click(*row->getChildAt(0), 8, 4);
            if (auto* window = until<ui::ConfirmBuySell>()) {
                harness_.steps(READ_FRAMES);
                for (int i = 1; i < wanted; ++i) {
                    click(window->quantity().upButton(), 6, 6);
                    harness_.steps(2);
                }
                bought = window->quantity().getValue();
                if (auto* buy = window->confirmButton()) click(*buy, 10, 8);
                else bought = 0;
            }
        }
        for (int i = 0; i < LEAD_LIMIT && !newcomer_walk::NewcomerWalk::quietOnMap(); ++i) {
            if (i % READ_FRAMES == 0) harness_.headless->typeKey(kit::Keyboard::ESCAPE);
            harness_.steps(1);
        }
        if (std::getenv("ROAD_TRACE")) std::printf("    ropes bought at %s: %d\n", shop->name.c_str(), bought);
        return bought;
    }

private:
    FrameHarness& harness_;  // outlives this: the program owns both

    static map::MapShop* findShop() {
        for (const auto& p : map::MapPoint::list) {
            auto* shop = dynamic_cast<map::MapShop*>(p.get());
            if (!shop || !shop->isVisible() || shop->items.size() <= ITEMS || !shop->items[ITEMS]) continue;
            const auto& stock = *shop->items[ITEMS];
            if (static_cast<size_t>(Main::ROPE_ITEM) < stock.size() && stock[Main::ROPE_ITEM]) return shop;
        }
        return nullptr;
    }

    template <class T>
    T* until() {
        for (int i = 0; i < LEAD_LIMIT; ++i) {
            if (auto* w = Main::menus.empty() ? nullptr : dynamic_cast<T*>(Main::menus.back().get())) return w;
            harness_.steps(1);
        }
        return nullptr;
    }

    void click(kit::DisplayObject& target, double x, double y) {
        const auto at = target.localToGlobal({x, y});
        harness_.headless->click(at.x, at.y);
        harness_.steps(1);
    }
};
