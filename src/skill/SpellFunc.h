#pragma once
// What the deities' spells do: the effect of every spell id, the striking
// factories and the spell damage formula, and four spells usable outside battle.
#include <array>
#include <cstdint>
#include <functional>

#include "model/Follower.h"

class BattleState;
class Deity;

namespace skill {

class Spell;

// The effect of a spell: (spell, caster, battle, target or none); true when it
// took effect, so that the caller pays for it.
using SpellEffect = std::function<bool(const Spell&, Deity&, BattleState&, Follower*)>;

class SpellFunc {
public:
    static constexpr int COUNT = 26;

    static const std::array<SpellEffect, COUNT>& spell_func();
    // The effect of an id, or nullptr beyond the table.
    static const SpellEffect* effect(int32_t id);
    // The blast of a sacrifice: aoe_stun_damage(8.8, 0) without a log entry of its own.
    static const SpellEffect& destruct_aoe();

    // Striking factories; stun is doubled when stored.
    static SpellEffect stun_damage(double dmg, double stun);
    static SpellEffect aoe_stun_damage(double dmg, double stun, bool log = true);
    static SpellEffect chain_stun_damage(double dmg, double stun);
    // One spell hit.
    static void damage(double dmg, int32_t type, const Deity& deity, Follower& target);

    // The caster's level in the spell (0 when not learned).
    static int32_t level(const Spell& spell, const Deity& deity);
    // The team of the target: team1 when its owner is the battle's player.
    static FollowerList& teamOf(BattleState& battle, const Follower& f);
    // Puts a follower on its side's escape list, once.
    static void doRetreat(BattleState& battle, Follower& f);

    static bool convert(const Spell&, Deity&, BattleState&, Follower*);
    static bool recharge(const Spell&, Deity&, BattleState&, Follower*);
    static bool advance(const Spell&, Deity&, BattleState&, Follower*);
    static bool reveal(const Spell&, Deity&, BattleState&, Follower*);
    static bool retreat(const Spell&, Deity&, BattleState&, Follower*);
    static bool levitate(const Spell&, Deity&, BattleState&, Follower*);
    static bool reinforcements(const Spell&, Deity&, BattleState&, Follower*);
    static bool smoke_screen(const Spell&, Deity&, BattleState&, Follower*);
    static bool heal(const Spell&, Deity&, BattleState&, Follower*);
    static bool divine_strength(const Spell&, Deity&, BattleState&, Follower*);
    static bool divine_blessing(const Spell&, Deity&, BattleState&, Follower*);
    static bool restore(const Spell&, Deity&, BattleState&, Follower*);
    static bool revive(const Spell&, Deity&, BattleState&, Follower*);
    static bool curse(const Spell&, Deity&, BattleState&, Follower*);
    static bool plague(const Spell&, Deity&, BattleState&, Follower*);
    static bool sacrifice(const Spell&, Deity&, BattleState&, Follower*);
    static bool reanimate(const Spell&, Deity&, BattleState&, Follower*);

    // Outside battle, on the player's own followers; false when there was nothing to do.
    static bool recharge_nb(const Spell&, Deity&, Follower&);
    static bool heal_nb(const Spell&, Deity&, Follower&);
    static bool revive_nb(const Spell&, Deity&, Follower&);
    static bool divine_blessing_nb(const Spell&, Deity&, Follower&);
};

} // namespace skill
