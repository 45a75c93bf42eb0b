// Scores of the damaging skills: weapon attacks, reach hits, front-line hits,
// chains, kill chances and self-destruction.
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "skill/ScoreRules.h"

namespace skill {

using score::A;
using score::Best;
using score::defending;
using score::enemies;
using score::mod;
using score::ratio;
using score::S;
using score::V;
using score::window;
using score::wound;

// --- Weapon attacks ---

namespace {
// Scores skills that strike an enemy, mostly as power times type modifier times hit factor times
// the target's wound weight. Plain and enchanted weapon attacks share weaponScore(), which takes
// its reach from the equipped weapon, while other skills bring a fixed reach or look only at the
// enemy front. Several scores reshape another one: rage and topple start from melee_priority,
// steal_soul from the decapitate score and destruct_priority from the area score. topple_priority
// and steal_soul also read the shared target, so their inner score has to run first.
double weaponScore(const Skill& s, BattleState& battle, FollowerList& team, int index, bool enchanted) {
    const Follower& f = *team[index];
    if (defending(f)) return 0;
    const Equipment::Ptr w = f.getEquip(s.weapon == Skill::MELEE_WEAPON ? 1 : 2);
    if (!w) return 0; // nothing to strike with
    const FollowerList& enemy = enemies(battle, team);
    const int n = window(w->range, index, enemy);
    const bool ranged = s.weapon == Skill::RANGED_WEAPON;
    Best scan;
    for (int i = 0; i < n; ++i) {
        Follower& t = *enemy[i];
        if (!SkillPriority::canTarget(t)) continue;
        const double base = w->stun + w->damage;
        double m = mod(Skill::EQUIP, f, t, ranged);
        // The skill's own type is added to the weapon's modifier rather than multiplied with it,
        // so a type modifier of 0 falls back to the plain attack score.
        if (enchanted) m += mod(s.type, f, t, ranged);
        // Each point of value adds a quarter: value 2 gives 1.5. With a base of 4 and S, m and
        // wound at 1, the score is 2 * 1.5 * 4 = 12; an enchantment that lifts m to 1.5 makes it
        // 18.
        scan.offer(2 * S(s, f, t) * (1 + 0.25 * s.value) * base * m * wound(t), &t);
    }
    return scan.best;
}
} // namespace

double SkillPriority::attack_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    return weaponScore(s, battle, team, index, false);
}

double SkillPriority::enchant_attack_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    return weaponScore(s, battle, team, index, true);
}

// --- Reach hits ---

SkillScore SkillPriority::ranged_priority(int32_t reach) {
    return [reach](const Skill& s, BattleState& battle, FollowerList& team, int index) {
        const Follower& f = *team[index];
        if (defending(f)) return 0.0;
        const FollowerList& enemy = enemies(battle, team);
        const int n = window(reach, index, enemy);
        Best scan;
        for (int i = 0; i < n; ++i) {
            Follower& t = *enemy[i];
            // Only the best single target counts, in contrast to aoe_priority, which adds its
            // targets up.
            if (canTarget(t)) scan.offer(2 * V(s) * mod(s.type, f, t) * S(s, f, t) * wound(t), &t);
        }
        return scan.best;
    };
}

// --- Front-line hits ---

double SkillPriority::melee_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    // Only the follower at the very front can use these skills, and only the enemy front is
    // considered; a hidden one is not passed over for the next in line.
    if (defending(f) || index != 0) return 0;
    const FollowerList& enemy = enemies(battle, team);
    if (enemy.empty()) return 0;
    Follower& t = *enemy[0];
    target = &t;
    if (!canTarget(t)) return 0;
    return 2 * V(s) * mod(s.type, f, t) * S(s, f, t) * wound(t);
}

double SkillPriority::rage_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    // The same hurt-follower curve as in drain_priority, here on a front-line hit.
    return 2 * melee_priority(s, battle, team, index) * (1.1 - ratio(*team[index]));
}

double SkillPriority::topple_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const double m = melee_priority(s, battle, team, index);
    // A nonzero m proves that melee_priority got past setting target during this call, so the
    // pointer may be followed; its early returns give 0 and leave an older value there. A max_hp
    // of 14 keeps the score, 28 doubles it.
    return m != 0 ? m * target->max_hp() / 14 : 0;
}

double SkillPriority::charge_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    if (defending(f)) return 0;
    const FollowerList& enemy = enemies(battle, team);
    if (enemy.empty()) return 0;
    Follower& t = *enemy[0];
    target = &t;
    if (!canTarget(t)) return 0;
    const double v = 2 * S(s, f, t) * V(s) * mod(s.type, f, t);
    // Unlike melee_priority this works from any place in the team, but from behind the front the
    // score shrinks with the attacker's ratio: at 0.5 it is halved.
    const double e = index == 0 ? 1 : ratio(f);
    return e * v * wound(t);
}

// --- Chains ---

double SkillPriority::chain_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    if (defending(f)) return 0;
    const FollowerList& enemy = enemies(battle, team);
    const int n = static_cast<int>(enemy.size());
    Best scan;
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        // Every enemy is tried as the start of a run of up to three neighbours, cut short at the
        // end of the list. Hits worth 1, 2, 3 and 4 give runs of 6, 9, 7 and 4, so the chain
        // starts at the second enemy.
        for (int j = i; j < std::min(i + 3, n); ++j) {
            const Follower& t = *enemy[j];
            if (canTarget(t)) sum += V(s) * 0.5 * mod(s.type, f, t) * S(s, f, t) * 2 * wound(t);
        }
        scan.offer(sum, enemy[i].get());
    }
    return scan.best;
}

// --- Kill chances ---

namespace {
double hitChance(const Skill& s, const Follower& f, const Follower& t) {
    const double a = A(s, f);
    // Attack equal to defence gives half of V; an attack of 6 against a defence of 2 gives three
    // quarters.
    return V(s) * a / (a + t.def());
}
} // namespace

SkillScore SkillPriority::decapitate_priority(int32_t reach) {
    return [reach](const Skill& s, BattleState& battle, FollowerList& team, int index) {
        const Follower& f = *team[index];
        if (defending(f)) return 0.0;
        const FollowerList& enemy = enemies(battle, team);
        const int n = window(reach, index, enemy);
        Best scan;
        for (int i = 0; i < n; ++i) {
            Follower& t = *enemy[i];
            // Dearer skills rate higher, and the added 1.0 keeps a skill without mana cost above
            // zero. With mana 4, a hit chance of 0.75 and wound at 1, the score is 2 * 5 * 0.75 =
            // 7.5.
            if (canTarget(t)) scan.offer(2 * (s.mana + 1.0) * hitChance(s, f, t) * wound(t), &t);
        }
        return scan.best;
    };
}

double SkillPriority::steal_soul(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const double sc = decapiate3()(s, battle, team, index);
    const Follower& f = *team[index];
    // The comparison uses orig_type, not the type the follower has now: a target of the kind it
    // started as is worth nothing.
    if (!target || target->type == f.orig_type) return 0;
    return sc;
}

double SkillPriority::polymorph_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    const FollowerList& enemy = enemies(battle, team);
    const int n = window(6, index, enemy);
    Best scan;
    for (int i = 0; i < n; ++i) {
        Follower& t = *enemy[i];
        // A target that is a sheep already would gain nothing from another change.
        if (!canTarget(t) || t.type->id == FollowerType::SHEEP) continue;
        // Multiplied by ratio instead of wound, which favours targets in good shape: a chance of
        // 0.5 is worth 0.5 at ratio 1 but only 0.1 at ratio 0.2.
        scan.offer(hitChance(s, f, t) * ratio(t), &t);
    }
    return scan.best;
}

// --- Self-destruction ---

double SkillPriority::destruct_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const double r = ratio(*team[index]);
    // Without this return the factor below would turn negative above 0.75. Under the limit the
    // score rises from zero: ratio 0.25 gives the plain area score, and it nears 1.5 times that as
    // the ratio approaches 0.
    if (r >= 0.75) return 0;
    return 2 * aoe_all()(s, battle, team, index) * (0.75 - r);
}

} // namespace skill
