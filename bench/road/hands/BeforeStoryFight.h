#pragma once
// What a player does on the world map before going into a story fight: Apples for the
// hotbar bought up to APPLES_HELD, with at most half the gold, while they are worth it
// (AppleWorth.h: by any deity while they move its followers' bars, by one without Heal
// always); a Meat or two for the whole team, with at most a quarter of the gold, as
// the newcomers watched bought Meat before the first island's rival whatever their deity
// had learnt; Grapes for the followers that pay their skills from their own mana, from
// the gold left (GrapeStock.h); and the first attack chosen by the kinds met
// (SpellWing.h). Before rounds fought back to back (the tournament, the game's last
// fight), where nothing between them heals and no later fight wants the gold, Pizzas or
// Soulstones as well (RoundsStock.h); the round's spare stones raise the fallen on the
// screen between the rounds too.
#include "ItemShop.h"
#include "Newcomer.h"
#include "frame/FrameHarness.h"

class BeforeStoryFight {
public:
    static constexpr int APPLES_HELD = 20, APPLE_GOLD_SHARE = 2;
    static constexpr int MEAT_HELD = 2, MEAT_GOLD_SHARE = 4;
    static constexpr int HEAL = 10;  // the spell that heals a follower

    BeforeStoryFight(FrameHarness& harness, const newcomer::Plan& plan);

    // On a quiet world map: the Apples bought and the spells weighed again.
    void ready();
    // Before rounds fought back to back: ready, and the Pizzas or Soulstones bought.
    void readyForRounds();

private:
    ItemShop apples_;
    ItemShop meat_;
    FrameHarness& harness_;  // outlives this: the program owns both
    const newcomer::Plan& plan_;
};
