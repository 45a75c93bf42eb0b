// The table of skill scores by id and the rules they share; the area score and
// the scores of team order, drains, hiding, summons, mana and healing.
#include "skill/SkillPriority.h"

#include "skill/ScoreRules.h"

namespace skill {

using score::Best;
using score::defending;
using score::enemies;
using score::mod;
using score::ratio;
using score::S;
using score::V;
using score::window;
using score::wound;

// Rates how much a skill is worth to team[index] at this moment, so that different skills can be
// compared as plain numbers. function() looks an id up in the table of priority_func(), whose
// slots hold either a score function or a copy of a shared closure bound to a reach. Some scores
// build on others, as drain_priority does on short_range(). The state they share is target, which
// the next score may overwrite, so it has to be read before another score runs. Scores such as
// hide_priority and summon_priority leave it as it was.
Follower* SkillPriority::target = nullptr;

// Equal positive scores are settled by a random draw, so a tie does not always go to the same
// side: greater(3, 3) can go either way, while greater(0, 0) is false. The draw happens only on
// such a tie, so other comparisons leave the random sequence where it was.
bool SkillPriority::greater(double a, double b) {
    if (a > b) return true;
    return a > 0 && a == b && Skill::random() < 0.5;
}

// Both conditions matter: a fallen follower stays in its list with no hp, and a nonzero hidden of
// either sign keeps a living one out of reach.
bool SkillPriority::canTarget(const Follower& x) { return x.hp() > 0 && x.hidden == 0; }

double SkillPriority::getSKL(const Skill& skill, const Follower& x) { return Skill::getSKL(skill, x); }

// --- Statics ---

const SkillScore& SkillPriority::decapiate3() { static const SkillScore s = decapitate_priority(3); return s; }
// Each reach is wrapped once and handed out by reference, so the scores that call these on every
// evaluation, such as drain_priority and decay_priority, do not build a new closure each time.
const SkillScore& SkillPriority::short_range() { static const SkillScore s = ranged_priority(2); return s; }
const SkillScore& SkillPriority::range3() { static const SkillScore s = ranged_priority(3); return s; }
const SkillScore& SkillPriority::range4() { static const SkillScore s = ranged_priority(4); return s; }
const SkillScore& SkillPriority::range5() { static const SkillScore s = ranged_priority(5); return s; }
const SkillScore& SkillPriority::range6() { static const SkillScore s = ranged_priority(6); return s; }
const SkillScore& SkillPriority::range_all() { static const SkillScore s = ranged_priority(100); return s; }
const SkillScore& SkillPriority::aoe4() { static const SkillScore s = aoe_priority(4); return s; }
const SkillScore& SkillPriority::aoe5() { static const SkillScore s = aoe_priority(5); return s; }
const SkillScore& SkillPriority::aoe6() { static const SkillScore s = aoe_priority(6); return s; }
const SkillScore& SkillPriority::aoe_all() { static const SkillScore s = aoe_priority(100); return s; }

const std::array<SkillScore, SkillPriority::COUNT>& SkillPriority::priority_func() {
    using P = SkillPriority;
    // The margin number is the id of the first entry in its row, and the others count on from it:
    // in the row marked 40, enchant_attack_priority is id 41. The shared scores are copied into
    // their slots, so the table does not depend on the originals afterwards.
    static const std::array<SkillScore, COUNT> table = {
        /*  0 */ P::attack_priority, P::attack_priority, P::attack_priority, P::attack_priority,
        /*  4 */ P::passive_priority, P::melee_priority, P::melee_priority, P::passive_priority,
        /*  8 */ P::melee_priority, P::melee_priority, P::passive_priority, P::heal_priority,
        /* 12 */ P::hide_priority, P::glare_priority(2), P::melee_priority, P::short_range(),
        /* 16 */ P::lure_priority, P::melee_priority, P::roar_priority, P::short_range(),
        /* 20 */ P::melee_priority, P::melee_priority, P::charge_priority, P::drain_priority,
        /* 24 */ P::melee_priority, P::topple_priority, P::mana_drain_priority, P::boost_def_priority,
        /* 28 */ P::range_all(), P::rage_priority, P::passive_priority, P::destruct_priority,
        /* 32 */ P::daze_priority(100), P::song_priority, P::boost_all_priority, P::polymorph_priority,
        /* 36 */ P::shuffle_priority, P::melee_priority, P::short_range(), P::short_range(),
        /* 40 */ P::range5(), P::enchant_attack_priority, P::chain_priority, P::short_range(),
        /* 44 */ P::range4(), P::melee_priority, P::aoe6(), P::range3(),
        /* 48 */ P::summon_priority, P::aoe_all(), P::summon_priority, P::range3(),
        /* 52 */ P::levitate_priority, P::range6(), P::chain_priority, P::daze_priority(3),
        /* 56 */ P::boost_one_priority, P::short_range(), P::enchant_attack_priority, P::heal_all_priority,
        /* 60 */ P::range_all(), P::revive_priority, P::range4(), P::short_range(),
        /* 64 */ P::lower_one_priority, P::aoe6(), P::melee_priority, P::swarm_priority,
        /* 68 */ P::range_all(), P::short_range(), P::chain_priority, P::short_range(),
        /* 72 */ P::recharge_priority, P::aoe_all(), P::melee_priority, P::decapitate_priority(1),
        /* 76 */ P::melee_priority, P::short_range(), P::short_range(), P::enchant_attack_priority,
        /* 80 */ P::aoe4(), P::short_range(), P::aoe5(), P::leach_priority5,
        /* 84 */ P::aoe6(), P::decay_priority, P::short_range(), P::short_range(),
        /* 88 */ P::enchant_attack_priority, P::aoe_all(), P::melee_priority, P::decay_priority,
        /* 92 */ P::revive_priority, P::decapitate_priority(3), P::glare_priority(4), P::melee_priority,
        /* 96 */ P::range_all(), P::steal_soul, P::passive_priority,
    };
    return table;
}

const SkillScore& SkillPriority::function(int32_t id) {
    // An unknown id yields this empty function, and calling an empty std::function throws, so
    // callers test it first. It is static because a reference to it is returned.
    static const SkillScore none;
    return id >= 0 && id < COUNT ? priority_func()[id] : none;
}

// --- The area score ---

SkillScore SkillPriority::aoe_priority(int32_t reach) {
    // The closure takes reach by value, since it lives on long after the maker has returned.
    return [reach](const Skill& s, BattleState& battle, FollowerList& team, int index) {
        const Follower& f = *team[index];
        // Written as 0.0 because all returns of the lambda must deduce the same type; a plain 0
        // would be an int and would not compile next to the double sum.
        if (defending(f)) return 0.0;
        const FollowerList& enemy = enemies(battle, team);
        const int n = window(reach, index, enemy);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const Follower& t = *enemy[i];
            // The 0.5 and the 2 cancel out, so each target adds half of what ranged_priority gives
            // for the same hit. With all factors at 1, one target scores 1 here against 2 there,
            // two targets draw level and three make the area skill better.
            if (canTarget(t)) sum += V(s) * 0.5 * mod(s.type, f, t) * S(s, f, t) * 2 * wound(t);
        }
        return sum;
    };
}

// --- Team order ---

double SkillPriority::shuffle_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const Follower& f = *team[index];
    // Level 0 gives 0.5, level 1 gives 1 and level 3 gives 2.
    const double h = 0.5 * (Skill::getSkillLevel(s, f) + 1);
    const double b = 1 - ratio(f);
    Best scan;
    for (int i = 0; i < static_cast<int>(team.size()); ++i) {
        Follower& o = *team[i];
        if (&o == &f || o.hp() == 0) continue;
        const double a = 1 - ratio(o);
        // Index 0 is the front, so a swap pays when whichever of the two stands further forward
        // has the lower ratio. With this follower at 0.9 and an ally at 0.2, b is 0.1 and a is
        // 0.8: the ally ahead gives 0.7, the same ally behind gives -0.7.
        const double d = i < index ? a - b : b - a;
        scan.offer(V(s) * (d * h), &o);
    }
    return scan.best;
}

// Weighs the enemy front against the follower behind it, and is high when the front has the better
// defence and ratio. At level 1 with V at 1, P is 1; defences 6 and 3 with ratios 1 and 0.5 give 1
// * 6 / 3 * 1 / 0.5 = 4.
double SkillPriority::roar_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const FollowerList& e = enemies(battle, team);
    if (e.empty()) return 0;
    Follower& front = *e[0];
    // Set before the remaining checks, so a lone enemy scores 0 and is still left in target.
    target = &front;
    if (e.size() == 1) return 0;
    const Follower& second = *e[1];
    // Turns a fallen second follower away before its ratio is used as a divisor.
    if (!(second.hp() > 0 && front.hp() > 0)) return 0;
    const double P = (Skill::getSkillLevel(s, *team[index]) + 1) * 0.5 * V(s);
    return P * front.def() / second.def() * ratio(front) / ratio(second);
}

double SkillPriority::lure_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const double h = (Skill::getSkillLevel(s, *team[index]) + 1) * 0.5;
    const FollowerList& e = enemies(battle, team);
    double best = 0;
    // Starts at 1 because the follower at 0 already stands in front.
    for (size_t i = 1; i < e.size(); ++i) {
        Follower& o = *e[i];
        if (!(o.hp() > 0 && o.hidden == 0)) continue;
        const double v = wound(o) * (V(s) * h);
        // With >= a tie goes to the one further back: values 2, 3 and 3 choose the last. Requiring
        // v > 0 leaves target untouched when nothing is worth luring.
        if (v > 0 && v >= best) {
            target = &o;
            best = v;
        }
    }
    return best;
}

// --- Drains and decay ---

double SkillPriority::leach_priority5(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    // The 1.1 keeps a little value at full ratio: at 1 the area score is multiplied by 0.2, at 0.1
    // by 2.
    return 2 * aoe5()(s, battle, team, index) * (1.1 - ratio(*team[index]));
}

double SkillPriority::drain_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    return 2 * short_range()(s, battle, team, index) * (1.1 - ratio(*team[index]));
}

double SkillPriority::decay_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    // A follower with 2 hp or less never makes this choice. Above that the score slopes the
    // opposite way to drain_priority: ratio 1 doubles the short-range score, ratio 0.25 halves it.
    if (f.hp() <= 2) return 0;
    const double sc = short_range()(s, battle, team, index);
    return ratio(f) * (2 * sc);
}

// --- Hiding and summons ---

double SkillPriority::levitate_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const double h = (Skill::getSkillLevel(s, *team[index]) + 1) * 0.5;
    double best = 0;
    for (const FollowerPtr& o : team) {
        if (o->hp() == 0) continue;
        const double v = wound(*o) * (V(s) * h);
        // The caster itself is among the candidates. The strict comparison below keeps the first
        // of equal allies.
        if (v > best) {
            target = o.get();
            best = v;
        }
    }
    return best;
}

double SkillPriority::hide_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const Follower& f = *team[index];
    const int32_t k = (s.value + 1) * (Skill::getSkillLevel(s, f) + 1);
    // The 1 added to swarm avoids a division by zero when it is 0 and shrinks the score as it
    // grows: value 1 at level 2 makes k 6, so with wound at 1 the score is 3 without a swarm and 1
    // with swarm at 2.
    return k * 0.5 * wound(f) / (f.swarm + 1);
}

double SkillPriority::summon_priority(const Skill& s, BattleState&, FollowerList& team, int) {
    return team.size() == static_cast<size_t>(BattleState::MAX_SIZE) ? 0 : V(s);
}

// --- Mana and healing ---

double SkillPriority::recharge_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const Follower& f = *team[index];
    const int32_t k = (s.value + 1) * (Skill::getSkillLevel(s, f) + 1);
    Best scan;
    for (const FollowerPtr& o : team) {
        // Followers without a mana pool are skipped because max_mp is a divisor below.
        if (o->hp() == 0 || o->max_mp == 0) continue;
        const bool self = o.get() == &f;
        // An ally has to lack at least the skill's mana cost; the caster is exempt from this.
        if (!self && o->max_mp - o->mp < s.mana) continue;
        // Helping an ally counts less the emptier the caster's own pool is. With k at 2, a caster
        // at 5 of 10 and an ally at 2 of 8, the ally scores 0.25 * 2 * 0.75 = 0.375 and the caster
        // itself 0.5 * 2 * 0.5 = 0.5.
        const double e = self || f.max_mp == 0 ? 0.5 : 0.5 * f.mp / static_cast<double>(f.max_mp);
        scan.offer(e * (k * (1 - o->mp / static_cast<double>(o->max_mp))), o.get());
    }
    return scan.best;
}

// Each living ally counts half of what heal_priority would give it, so for equal V this wins once
// the summed shortfall exceeds twice the largest one. Three allies at ratio 0.5 give 1.5 * V here
// and 1 * V there.
double SkillPriority::heal_all_priority(const Skill& s, BattleState&, FollowerList& team, int) {
    double sum = 0;
    for (const FollowerPtr& o : team)
        if (o->hp() != 0) sum += (1 - ratio(*o)) * V(s);
    return sum;
}

// The fallen are left out, being the concern of revive_priority, which looks only at them.
double SkillPriority::heal_priority(const Skill& s, BattleState&, FollowerList& team, int) {
    Best scan;
    for (const FollowerPtr& o : team)
        if (o->hp() != 0) scan.offer(2 * V(s) * (1 - ratio(*o)), o.get());
    return scan.best;
}

} // namespace skill
