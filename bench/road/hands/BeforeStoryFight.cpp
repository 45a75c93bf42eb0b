#include "BeforeStoryFight.h"

#include "AppleWorth.h"
#include "GrapeStock.h"
#include "InventoryItems.h"
#include "RoundsStock.h"
#include "SpellWing.h"
#include "shell/Main.h"
#include "ui/spells/SpellSelect.h"

BeforeStoryFight::BeforeStoryFight(FrameHarness& harness, const newcomer::Plan& plan)
    : apples_(harness, {.item = inventory_items::APPLE, .wanted = APPLES_HELD, .below = APPLES_HELD, .goldShare = APPLE_GOLD_SHARE}),
      meat_(harness, {.item = inventory_items::MEAT, .wanted = MEAT_HELD, .below = MEAT_HELD, .goldShare = MEAT_GOLD_SHARE}),
      harness_(harness),
      plan_(plan) {}

void BeforeStoryFight::ready() {
    const bool healLearnt = Main::player && ui::SpellSelect::levelOf(*Main::player, HEAL) > 0;
    if (apple_worth::stockUp(healLearnt, Main::player_team)) apples_.stockUp();
    meat_.stockUp();
    // Grapes last, from the gold the Apples and Meat left.
    if (const int grapes = grape_stock::held(Main::player_team); grapes > 0)
        ItemShop(harness_, {.item = inventory_items::GRAPE, .wanted = grapes, .below = grapes, .goldShare = grape_stock::GOLD_SHARE}).stockUp();
    spell_wing::relearn(plan_);
}

void BeforeStoryFight::readyForRounds() {
    ready();
    const auto buy = rounds_stock::choose(ItemShop::prices(), Main::gold, Main::item_list);
    if (buy.count <= 0) return;
    const int held = Main::item_list.at(static_cast<size_t>(buy.item)) + buy.count;
    ItemShop(harness_, {.item = buy.item, .wanted = held, .below = held, .goldShare = 1}).stockUp();
}
