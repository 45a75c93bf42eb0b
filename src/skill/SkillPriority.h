#pragma once
// How a follower weighs each of its skills now: one score function per skill id,
// built from a few shared rules. A score that aims at one follower leaves it in
// `target`, which the battle reads right after the call.
#include <array>
#include <cstdint>
#include <functional>

#include "model/Follower.h"

class BattleState;

namespace skill {

class Skill;

// The score of a skill for team[index]: (skill, battle, team, index); 0 means not now.
using SkillScore = std::function<double(const Skill&, BattleState&, FollowerList&, int)>;

class SkillPriority {
public:
    static constexpr int COUNT = 99;
    // The follower the last score chose, or none; read right after the call.
    static Follower* target;

    // The score of an id; an empty function beyond the table.
    static const SkillScore& function(int32_t id);
    static const std::array<SkillScore, COUNT>& priority_func();

    // Common rules.
    static bool greater(double a, double b);
    static bool canTarget(const Follower& x);
    static double getSKL(const Skill& skill, const Follower& x);
    static double passive_priority(const Skill&, BattleState&, FollowerList&, int) { return 0; }

    // Makers: score functions that keep a reach.
    static SkillScore aoe_priority(int32_t reach);
    static SkillScore ranged_priority(int32_t reach);
    static SkillScore decapitate_priority(int32_t reach);
    static SkillScore glare_priority(int32_t reach);
    static SkillScore daze_priority(int32_t reach);

    // The statics the table and some scores share.
    static const SkillScore& decapiate3();
    static const SkillScore& short_range();
    static const SkillScore& range3();
    static const SkillScore& range4();
    static const SkillScore& range5();
    static const SkillScore& range6();
    static const SkillScore& range_all();
    static const SkillScore& aoe4();
    static const SkillScore& aoe5();
    static const SkillScore& aoe6();
    static const SkillScore& aoe_all();

    // Damage families.
    static double attack_priority(const Skill&, BattleState&, FollowerList&, int);
    static double enchant_attack_priority(const Skill&, BattleState&, FollowerList&, int);
    static double melee_priority(const Skill&, BattleState&, FollowerList&, int);
    static double rage_priority(const Skill&, BattleState&, FollowerList&, int);
    static double topple_priority(const Skill&, BattleState&, FollowerList&, int);
    static double charge_priority(const Skill&, BattleState&, FollowerList&, int);
    static double chain_priority(const Skill&, BattleState&, FollowerList&, int);
    static double steal_soul(const Skill&, BattleState&, FollowerList&, int);
    static double polymorph_priority(const Skill&, BattleState&, FollowerList&, int);
    static double destruct_priority(const Skill&, BattleState&, FollowerList&, int);

    // Team order, drains, hiding, summons, mana and healing.
    static double shuffle_priority(const Skill&, BattleState&, FollowerList&, int);
    static double roar_priority(const Skill&, BattleState&, FollowerList&, int);
    static double lure_priority(const Skill&, BattleState&, FollowerList&, int);
    static double leach_priority5(const Skill&, BattleState&, FollowerList&, int);
    static double drain_priority(const Skill&, BattleState&, FollowerList&, int);
    static double decay_priority(const Skill&, BattleState&, FollowerList&, int);
    static double levitate_priority(const Skill&, BattleState&, FollowerList&, int);
    static double hide_priority(const Skill&, BattleState&, FollowerList&, int);
    static double summon_priority(const Skill&, BattleState&, FollowerList&, int);
    static double recharge_priority(const Skill&, BattleState&, FollowerList&, int);
    static double heal_all_priority(const Skill&, BattleState&, FollowerList&, int);
    static double heal_priority(const Skill&, BattleState&, FollowerList&, int);

    // Status and support families.
    static double lower_one_priority(const Skill&, BattleState&, FollowerList&, int);
    static double lower_all_priority(const Skill&, BattleState&, FollowerList&, int);
    static double mana_drain_priority(const Skill&, BattleState&, FollowerList&, int);
    static double boost_def_priority(const Skill&, BattleState&, FollowerList&, int);
    static double boost_one_priority(const Skill&, BattleState&, FollowerList&, int);
    static double boost_all_priority(const Skill&, BattleState&, FollowerList&, int);
    static double song_priority(const Skill&, BattleState&, FollowerList&, int);
    static double revive_priority(const Skill&, BattleState&, FollowerList&, int);
    static double swarm_priority(const Skill&, BattleState&, FollowerList&, int);
};

} // namespace skill
