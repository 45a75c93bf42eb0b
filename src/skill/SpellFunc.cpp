// The spell table and its striking machinery: single, team and chain strikes, the
// spell damage formula and the stun roll.
#include "skill/SpellFunc.h"

#include <algorithm>
#include <cmath>

#include "model/BattleState.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"
#include "skill/Spell.h"

namespace skill {

// An id outside spell_lvls counts as level 0, which still strikes at base strength because the
// factories multiply by L + 1.
int32_t SpellFunc::level(const Spell& spell, const Deity& deity) {
    return spell.id >= 0 && spell.id < static_cast<int32_t>(deity.spell_lvls.size()) ? deity.spell_lvls[spell.id] : 0;
}

FollowerList& SpellFunc::teamOf(BattleState& battle, const Follower& f) {
    return f.owner == battle.player ? battle.team1 : battle.team2;
}

namespace {

// The stun roll of a stun base s > 0 on one target.
void stunRoll(double s, const Deity& deity, Follower& target) {
    // The roll spreads a fifth either way: for s = 6, r = 0 gives 4.8 and r = 1 gives 7.2.
    const double hi = 1.2 * s;
    const double lo = std::max(0.0, s - (hi - s));
    const double r = Skill::random();
    // Adding 0.5 before floor rounds to the nearest whole number, so 5.6 becomes 6.
    target.stun(static_cast<int32_t>(std::floor((lo + r * (hi - lo)) * deity.skl / target.def() + 0.5)));
}

void strike(double s, double d, const Spell& spell, const Deity& deity, Follower& target) {
    // A part that is 0 is skipped outright and draws no random number. The stun lands before the
    // damage.
    if (s > 0) stunRoll(s, deity, target);
    if (d > 0) SpellFunc::damage(d, spell.type, deity, target);
}

} // namespace

void SpellFunc::damage(double dmg, int32_t type, const Deity& deity, Follower& target) {
    // The bonus comes before the spread: 10 becomes 15 and then rolls between 12 and 18.
    if (deity.alignment == 0) dmg *= 1.5;
    const double hi = 1.2 * dmg;
    const double lo = std::max(0.0, dmg - (hi - dmg));
    const double m = EType::getMod(type, *target.type);
    const double r = Skill::random();
    if (m != 1) target.type_hit = type;
    // Health is read before the hit because logDamage is given the earlier value.
    const double h = target.hp();
    target.dealDamage(m * (deity.skl / target.def()) * (lo + r * (hi - lo)), m);
    SkillFunc::logDamage(target, h, m);
}

SpellEffect SpellFunc::stun_damage(double dmg, double stun) {
    // With the doubling, stun_damage(0, 3) rolls around 6 at level 0 and around 12 at level 1.
    const double st = 2 * stun;
    // Captures by copy, since the factory's arguments are gone by the time the effect runs.
    return [=](const Spell& spell, Deity& deity, BattleState&, Follower* target) {
        if (!target) return false;
        const int32_t L = level(spell, deity);
        BattleLog::addSpell(deity, spell, target);
        strike(st * (L + 1), dmg * (L + 1), spell, deity, *target);
        return true;
    };
}

SpellEffect SpellFunc::aoe_stun_damage(double dmg, double stun, bool log) {
    const double st = 2 * stun;
    return [=](const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
        if (!target) return false;
        const int32_t L = level(spell, deity);
        // The target only picks the side; each living member is struck with rolls of its own.
        FollowerList& team = teamOf(battle, *target);
        if (log) BattleLog::addSpell(deity, spell, nullptr);
        for (const FollowerPtr& f : team)
            if (f->hp() > 0) strike(st * (L + 1), dmg * (L + 1), spell, deity, *f);
        return true;
    };
}

SpellEffect SpellFunc::chain_stun_damage(double dmg, double stun) {
    const double st = 2 * stun;
    return [=](const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
        if (!target) return false;
        const int32_t L = level(spell, deity);
        // The 0.5 cancels the doubling for stun but halves the damage: chain_stun_damage(3.8, 2)
        // at level 0 strikes with stun 2 and damage 1.9.
        const double s = 0.5 * st * (L + 1);
        const double d = 0.5 * dmg * (L + 1);
        BattleLog::addSpell(deity, spell, nullptr);
        FollowerList& team = teamOf(battle, *target);
        const int i = BattleState::getIndex(team, target);
        if (i < 0) return true;
        const int n = static_cast<int>(team.size());
        // The target comes first, then its neighbours by position in the team. A dead neighbour is
        // passed over, not replaced by the next one along.
        for (int j : {i, i - 1, i + 1})
            if (j >= 0 && j < n && team[j]->hp() > 0) strike(s, d, spell, deity, *team[j]);
        return true;
    };
}

const SpellEffect& SpellFunc::destruct_aoe() {
    static const SpellEffect blast = aoe_stun_damage(8.8, 0, false);
    return blast;
}

const std::array<SpellEffect, SpellFunc::COUNT>& SpellFunc::spell_func() {
    // Built before the table so that it is destroyed after it: local statics go in reverse order
    // of construction.
    destruct_aoe();
    // An entry's position is its spell id, so entries cannot be reordered. SpellPriority's table
    // uses the same numbering.
    static const std::array<SpellEffect, COUNT> table = {
        /*  0 */ convert,
        /*  1 */ recharge,
        /*  2 */ advance,
        /*  3 */ stun_damage(0, 3),
        /*  4 */ reveal,
        /*  5 */ retreat,
        /*  6 */ levitate,
        /*  7 */ aoe_stun_damage(0, 2),
        /*  8 */ reinforcements,
        /*  9 */ smoke_screen,
        /* 10 */ heal,
        /* 11 */ stun_damage(4, 0),
        /* 12 */ divine_strength,
        /* 13 */ divine_blessing,
        /* 14 */ aoe_stun_damage(2.4, 1),
        /* 15 */ stun_damage(9.8, 0),
        /* 16 */ restore,
        /* 17 */ revive,
        /* 18 */ curse,
        /* 19 */ chain_stun_damage(2.6, 0),
        /* 20 */ plague,
        /* 21 */ sacrifice,
        /* 22 */ aoe_stun_damage(2.8, 0),
        /* 23 */ chain_stun_damage(3.8, 2),
        /* 24 */ reanimate,
        /* 25 */ stun_damage(12.6, 0),
    };
    return table;
}

const SpellEffect* SpellFunc::effect(int32_t id) {
    return id >= 0 && id < COUNT ? &spell_func()[id] : nullptr;
}

} // namespace skill
