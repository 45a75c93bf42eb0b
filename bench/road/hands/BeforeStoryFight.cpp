/*
 * Turns the team's needs into shop orders: food first, then the spell choice and, for rounds, one
 * more purchase from the gold left.
 */
#include "BeforeStoryFight.h"

#include <utility>

#include "AppleWorth.h"
#include "GrapeStock.h"
#include "RoundsStock.h"
#include "SpellWing.h"
#include "shell/Main.h"
#include "ui/spells/SpellSelect.h"

BeforeStoryFight::BeforeStoryFight(FrameHarness& harness, const newcomer::Plan& plan) : harness_(harness), plan_(plan) {}

void BeforeStoryFight::ready() {
    const bool healLearnt = Main::player && ui::SpellSelect::levelOf(*Main::player, HEAL) > 0;
    buy({.apples = apple_worth::stockUp(healLearnt, Main::player_team), .grapes = grape_stock::held(Main::player_team)});
    spell_wing::relearn(plan_);
}

// Apples keep their default of false here, so none are bought.
void BeforeStoryFight::grapesAndMeat(bool meat) { buy({.grapes = grape_stock::held(Main::player_team), .meat = meat}); }

void BeforeStoryFight::buy(const food_basket::Wants& wants) {
    const auto basket = food_basket::fill(Main::gold, Main::item_list, ItemShop::prices(), wants);
    for (auto [item, count] : {std::pair{food_basket::APPLE, basket.apples}, std::pair{food_basket::GRAPE, basket.grapes},
                               std::pair{food_basket::MEAT, basket.meat}}) {
        if (count <= 0) continue;
        // The order names a total to hold, not a number to add: 4 in the bag and 3 in the basket
        // give 7.
        const int held = Main::item_list.at(static_cast<size_t>(item)) + count;
        // The basket has already applied the half-gold limit on Apples, so the share here is 1.
        ItemShop(harness_, {.item = item, .wanted = held, .below = held, .goldShare = 1}).stockUp();
    }
}

void BeforeStoryFight::readyForRounds() {
    ready();
    // Chosen after ready, so that the gold and the bag counts already reflect the food bought.
    const auto buy = rounds_stock::choose(ItemShop::prices(), Main::gold, Main::item_list);
    if (buy.count <= 0) return;
    const int held = Main::item_list.at(static_cast<size_t>(buy.item)) + buy.count;
    ItemShop(harness_, {.item = buy.item, .wanted = held, .below = held, .goldShare = 1}).stockUp();
}
