#include "BeforeStoryFight.h"

#include "InventoryItems.h"
#include "SpellWing.h"
#include "shell/Main.h"
#include "ui/spells/SpellSelect.h"

BeforeStoryFight::BeforeStoryFight(FrameHarness& harness, const newcomer::Plan& plan)
    : apples_(harness, {.item = inventory_items::APPLE, .wanted = APPLES_HELD, .below = APPLES_HELD, .goldShare = APPLE_GOLD_SHARE}),
      meat_(harness, {.item = inventory_items::MEAT, .wanted = MEAT_HELD, .below = MEAT_HELD, .goldShare = MEAT_GOLD_SHARE}),
      plan_(plan) {}

void BeforeStoryFight::ready() {
    if (!Main::player || ui::SpellSelect::levelOf(*Main::player, HEAL) == 0) apples_.stockUp();
    meat_.stockUp();
    spell_wing::relearn(plan_);
}
