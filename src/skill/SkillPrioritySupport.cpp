// Scores of the skills that change values rather than deal damage: glares and
// dazes, lowering, mana drain, boosts, songs, revival and the swarm call.
#include <algorithm>
#include <cmath>

#include "model/FollowerType.h"
#include "skill/ScoreRules.h"

namespace skill {

using score::A;
using score::Best;
using score::enemies;
using score::S;
using score::V;
using score::window;

namespace {
double Ks(const Follower& x) { return std::pow(1.25, x.skl() - x.type->getSKL(x)); }
double Kd(const Follower& x) { return std::pow(1.25, x.def() - x.type->getDEF(x)); }
// How far an ally's values stand below its kind's, each over the value itself.
double shortfall(const Follower& x) {
    const double skl = std::pow(1.25, x.type->getSKL(x) - x.skl()) / x.skl();
    return skl + std::pow(1.25, x.type->getDEF(x) - x.def()) / x.def();
}
bool lowerableBySkill(const Follower& t) { return SkillPriority::canTarget(t) && t.def() > 2 && t.skl() > 2; }
double lowerValue(const Skill& s, const Follower& f, const Follower& t) { return V(s) * S(s, f, t) * Ks(t) * Kd(t); }
} // namespace

// --- Status on enemies ---

SkillScore SkillPriority::glare_priority(int32_t reach) {
    return [reach](const Skill& s, BattleState& battle, FollowerList& team, int index) {
        const Follower& f = *team[index];
        const FollowerList& enemy = enemies(battle, team);
        const int n = window(reach, index, enemy);
        Best scan;
        for (int i = 0; i < n; ++i) {
            Follower& t = *enemy[i];
            if (canTarget(t)) scan.offer(V(s) * S(s, f, t), &t);
        }
        return scan.best;
    };
}

SkillScore SkillPriority::daze_priority(int32_t reach) {
    return [reach](const Skill& s, BattleState& battle, FollowerList& team, int index) {
        const Follower& f = *team[index];
        const FollowerList& enemy = enemies(battle, team);
        const int n = window(reach, index, enemy);
        double sum = 0;
        for (int i = 0; i < n; ++i)
            if (canTarget(*enemy[i])) sum += V(s) * S(s, f, *enemy[i]);
        return sum;
    };
}

double SkillPriority::lower_one_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    Best scan;
    for (const FollowerPtr& t : enemies(battle, team))
        if (lowerableBySkill(*t)) scan.offer(lowerValue(s, f, *t), t.get());
    return scan.best;
}

double SkillPriority::lower_all_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    double sum = 0;
    for (const FollowerPtr& t : enemies(battle, team))
        if (lowerableBySkill(*t)) sum += lowerValue(s, f, *t);
    return sum;
}

double SkillPriority::mana_drain_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    const Follower& f = *team[index];
    Best scan;
    for (const FollowerPtr& t : enemies(battle, team)) {
        if (!canTarget(*t) || t->mp == 0) continue;
        const double v = 4 * V(s) * S(s, f, *t) * (1 - f.mp / static_cast<double>(f.max_mp)) *
                         (t->mp / static_cast<double>(t->max_mp));
        scan.offer(v, t.get());
    }
    return scan.best;
}

// --- Support of allies ---

double SkillPriority::boost_def_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const Follower& f = *team[index];
    double g = std::pow(1.25, f.type->getDEF(f) - f.def());
    if (g < 0.3) g = g * g;
    return V(s) * A(s, f) * g / f.def();
}

double SkillPriority::boost_one_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const Follower& f = *team[index];
    Best scan;
    for (const FollowerPtr& x : team)
        if (x->hp() != 0) scan.offer(V(s) * A(s, f) * shortfall(*x), x.get());
    return scan.best;
}

double SkillPriority::boost_all_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const Follower& f = *team[index];
    double sum = 0;
    for (const FollowerPtr& x : team)
        if (x->hp() != 0) sum += V(s) * 0.5 * A(s, f) * shortfall(*x);
    return sum;
}

double SkillPriority::song_priority(const Skill& s, BattleState& battle, FollowerList& team, int index) {
    return (boost_all_priority(s, battle, team, index) + lower_all_priority(s, battle, team, index)) * 0.5;
}

// --- Revival and the swarm call ---

double SkillPriority::revive_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const Follower& f = *team[index];
    Best scan;
    for (const FollowerPtr& x : team) {
        if (x->hp() > 0) continue;
        // A reviver without experience weighs each fallen ally by its own
        // experience, counting at least one point, so the value stays finite.
        const double v = f.exp > 0 ? x->exp / static_cast<double>(f.exp) * V(s)
                                   : std::max(x->exp, 1) * V(s);
        scan.offer(v, x.get());
    }
    return scan.best;
}

double SkillPriority::swarm_priority(const Skill& s, BattleState&, FollowerList& team, int index) {
    const int32_t left = team[index]->swarm;
    // A call with more than its last tick to run is not made again. Its weight would be a
    // sliver, yet a caller that reaches no foe has nothing else to weigh and drew it every
    // turn: each call added to the one running, and the caller acted three times a tick
    // for the rest of the battle.
    if (left > 1) return 0;
    return V(s) / (std::pow(left, 6) + 1);
}

} // namespace skill
