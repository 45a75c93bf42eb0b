#pragma once
// What a player does on the world map before going into a story fight: the food for the
// fight bought (FoodBasket.h: Apples for the hotbar while they are worth it, Grapes for the
// followers that pay their skills from their own mana, a Meat or two for the whole team
// with the gold left, as the newcomers watched bought Meat before the first island's
// rival whatever their deity had learnt) and the first attack chosen by the kinds met
// (SpellWing.h). Before rounds fought back to back (the tournament, the game's last
// fight), where nothing between them heals and no later fight wants the gold, Pizzas or
// Soulstones as well (RoundsStock.h); the round's spare stones raise the fallen on the
// screen between the rounds too.
#include "FoodBasket.h"
#include "ItemShop.h"
#include "Newcomer.h"
#include "frame/FrameHarness.h"

class BeforeStoryFight {
public:
    static constexpr int HEAL = 10;  // the spell that heals a follower

    BeforeStoryFight(FrameHarness& harness, const newcomer::Plan& plan);

    // On a quiet world map: the food for the fight bought and the spells weighed again.
    void ready();
    // Before rounds fought back to back: ready, and the Pizzas or Soulstones bought.
    void readyForRounds();
    // Only the Grapes and, with `meat`, the Meat the gold left buys, for a game saved once
    // the Apples were bought.
    void grapesAndMeat(bool meat);

private:
    // What the basket holds bought, item by item, at the shops in sight.
    void buy(const food_basket::Wants& wants);

    FrameHarness& harness_;  // outlives this: the program owns both
    const newcomer::Plan& plan_;
};
