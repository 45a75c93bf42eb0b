#pragma once
// What a player's hands take from the inventory in the tournament, where nothing is kept
// back for later, besides the deity's spells: an item dragged from the battle's item
// list onto a follower, or clicked and used through its information window when it needs
// none (what ItemList's uses do). At most one item a battle step, and only while the
// deity's wait is over and no window is open:
// - Rotten Meat on the foes while every one of them is free to act: it stuns them all
//   and costs no mana;
// - a Pizza, which heals the whole team, when half its standing followers or more are
//   below half their hit points;
// - a charge for the deity (the Heavy Charge first) when its pool pays none of its spells;
// - an Apricot for the team's lowest follower below a third of its hit points, once the
//   hotbar's Apples are gone.
// The hands own it for the battle they play; it keeps only the step it last used one in.
#include <cstdint>

#include "StoryBattle.h"
#include "battle/Battle.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/items/ItemList.h"

namespace battle_items {

constexpr int32_t MANA_CHARGE = 8, PIZZA = 13, APRICOT = 27, ROTTEN_MEAT = 29, HEAVY_CHARGE = 30;
constexpr double WORN = 0.5;  // below this share of its hit points a follower is worn

class BattleItems {
public:
    // One item a player would use now in the battle, by the rules above; whether one was.
    bool use(Battle& battle) {
        Deity& deity = *Main::player;
        if (deity.recharge > 0 || !Main::menus.empty() || battle.result != Battle::IN_PROGRESS) return false;
        if (&battle == battle_ && battle.ct == step_) return false;
        const bool used = useOne(battle, deity);
        if (used) battle_ = &battle, step_ = battle.ct;
        return used;
    }

private:
    const Battle* battle_ = nullptr;  // the battle an item was last used in; compared, never followed
    int step_ = -1;                   // and its step then

    static bool held(int32_t item) { return Main::item_list.at(static_cast<size_t>(item)) > 0; }

    static bool useOne(Battle& battle, const Deity& deity) {
        if (held(ROTTEN_MEAT) && story_battle::foesAllFree(battle))
            if (Follower* foe = aFoe(battle); foe && ui::ItemList::useItemBattle2(ROTTEN_MEAT, foe)) return true;
        if (held(PIZZA) && worn(battle))
            if (Follower* any = aMember(battle); any && ui::ItemList::useItemBattle2(PIZZA, any)) return true;
        if (!paysASpell(deity))
            for (int32_t charge : {HEAVY_CHARGE, MANA_CHARGE})
                if (held(charge) && ui::ItemList::useItemBattle2(charge, nullptr)) return true;
        if (!held(story_battle::APPLE) && held(APRICOT))
            if (Follower* low = lowest(battle); low && ui::ItemList::useItemBattle2(APRICOT, low)) return true;
        return false;
    }

    // Whether the deity's pool pays for any spell it has learned besides Convert.
    static bool paysASpell(const Deity& deity) {
        for (size_t s = story_battle::CONVERT + 1; s < deity.spell_lvls.size() && s < skill::Spell::list.size(); ++s)
            if (deity.spell_lvls[s] > 0 && deity.mp_deity >= skill::Spell::list[s].mana) return true;
        return false;
    }

    // The first foe standing, for an item dragged onto the foes.
    static Follower* aFoe(const Battle& battle) {
        for (const auto& f : battle.team2)
            if (f->hp() > 0) return f.get();
        return nullptr;
    }

    // Whether half the team's standing followers or more are worn.
    static bool worn(const Battle& battle) {
        size_t standing = 0, low = 0;
        for (const auto& f : battle.team1)
            if (f->hp() > 0) ++standing, low += f->hp() < WORN * f->max_hp();
        return standing > 0 && 2 * low >= standing;
    }

    // A follower of the team standing, for an item that feeds the whole team.
    static Follower* aMember(const Battle& battle) {
        for (const auto& f : battle.team1)
            if (f->hp() > 0) return f.get();
        return nullptr;
    }

    // The team's lowest follower below a third of its hit points, or null.
    static Follower* lowest(const Battle& battle) {
        Follower* low = nullptr;
        for (const auto& f : battle.team1)
            if (f->hp() > 0 && f->hp() < story_battle::LOW_HEALTH * f->max_hp() &&
                (!low || f->hp() / f->max_hp() < low->hp() / low->max_hp()))
                low = f.get();
        return low;
    }
};

} // namespace battle_items
