#pragma once
// What follower skills do in battle: the effect of every skill id, built from a few
// dozen effect functions around one damage formula, and the operations that spells
// and items share with them.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class BattleState;
#include "model/Follower.h"

namespace skill {

class Skill;

// The effect of a skill: (skill, battle, the user's team, the user's index, target).
using SkillEffect =
    std::function<void(const Skill&, BattleState&, FollowerList&, int, Follower*)>;

class SkillFunc {
public:
    static constexpr int COUNT = 99;

    // The effect of each skill id, built once at start-up.
    static const std::array<SkillEffect, COUNT>& skill_func();
    // The blast of self-destruction: aoe_damage(7.9, 100).
    static const SkillEffect& destruct_aoe();
    // The effect of an id, or nullptr beyond the table.
    static const SkillEffect* effect(int32_t id);

    // Shared operations.
    static double damage(const Skill& skill, double value, int32_t weapon, int32_t type,
                         Follower& attacker, Follower& target);
    static void logDamage(const Follower& target, double hpBefore, double modifier);
    static void heal(double amount, double power, Follower& target);
    static double getSKL(const Skill& skill, const Follower& f);
    static double diminishSKL(double x);
    // lo + r × (hi − lo) of the spread roll of v, with one draw r.
    static double spreadRoll(double v);
    static FollowerList& opposing(BattleState& battle, FollowerList& team);

    // Stat changes (each draws once and logs one line).
    static double boost_skl(double amount, double power, Follower& target);
    static double boost_def(double amount, double power, Follower& target);
    static double lower_skl(double amount, double power, Follower& target);
    static double lower_def(double amount, double power, Follower& target);

    // Team order.
    static void moveToFront(Follower& f, FollowerList& team);

    // Effect factories.
    static SkillEffect boost_one(double skl, double def);
    static SkillEffect boost_all(double skl, double def);
    static SkillEffect lower_one(double skl, double def);
    static SkillEffect lower_all(double skl, double def, bool log = true);
    static SkillEffect direct_damage(double v);
    static SkillEffect rage(double v);
    static SkillEffect chain_damage(double v);
    static SkillEffect aoe_damage(double v, int32_t reach);
    static SkillEffect drain(double v);
    static SkillEffect drain_aoe(double v, int32_t reach);
    static SkillEffect heal_one(double v);
    static SkillEffect heal_all(double v);
    static SkillEffect mana_drain(double v);
    static SkillEffect decapitate(double v);
    static SkillEffect steal_soul(double v);
    static SkillEffect hide(int32_t n);
    static SkillEffect summon(int32_t kind);
    static SkillEffect topple(double value, int32_t stun);
    static SkillEffect stun_damage(double value, int32_t stun);
    static SkillEffect chain_stun_damage(double value, int32_t stun);
    static SkillEffect aoe_stun_damage(double value, int32_t stun, int32_t reach);
    static SkillEffect charge(double value, int32_t stun);
    static SkillEffect song(double skl, double def);
    static SkillEffect damage_over_time(double value, double fraction, int32_t ticks);
    static SkillEffect aoe_damage_over_time(double value, int32_t reach, double fraction, int32_t ticks);
    static SkillEffect decay_damage(double value);
    static SkillEffect decay_stun_damage(double value, int32_t stun);

    // Plain effects.
    static void revive(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void swarm(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void passive_skill(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void weapon_damage(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void triple_weap_damage(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void enchant_weapon_damage(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void fly(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void self_destruct(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void lure(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void roar(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void shuffle(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void polymorph(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void recharge(const Skill&, BattleState&, FollowerList&, int, Follower*);
    static void reanimate(const Skill&, BattleState&, FollowerList&, int, Follower*);

    // The stun a weapon adds to a weapon attack.
    static void weap_stun(const Skill& skill, Follower& attacker, Follower& target, int32_t stun);
};

} // namespace skill
