#pragma once
// The building blocks every skill score shares: the enemy team, the defend rule,
// the reach window, the skill factor, the type multiplier, the wound factor and
// the best-target scan.
#include <algorithm>

#include "model/BattleState.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"

namespace skill::score {

inline FollowerList& enemies(BattleState& battle, FollowerList& team) { return battle.getEnemy(team); }

// In the defend mode a deity's followers hold back from attacking.
inline bool defending(const Follower& f) { return f.owner && f.owner->mode == Deity::DEFEND; }

// How many enemies from the front a follower at index reaches with reach R.
inline int window(int32_t reach, int index, const FollowerList& enemy) {
    const int n = reach - index;
    if (n < 1) return 0;
    return std::max(0, std::min(n, static_cast<int>(enemy.size())));
}

inline double V(const Skill& s) { return s.value + 1.0; }
inline double ratio(const Follower& x) { return x.hp() / x.max_hp(); }
inline double wound(const Follower& x) { return 1.5 - ratio(x); }
inline double A(const Skill& s, const Follower& f) { return SkillPriority::getSKL(s, f); }
inline double S(const Skill& s, const Follower& f, const Follower& t) { return A(s, f) / t.def(); }
inline double mod(int32_t type, const Follower& f, const Follower& t) { return EType::getModifier(type, f, *t.type); }
inline double mod(int32_t type, const Follower& f, const Follower& t, bool ranged) {
    return EType::getModifier(type, f, *t.type, ranged);
}

// The best-target scan: a candidate replaces the best by SkillPriority::greater.
struct Best {
    double best = 0;
    void offer(double v, Follower* candidate) {
        if (SkillPriority::greater(v, best)) {
            SkillPriority::target = candidate;
            best = v;
        }
    }
};

} // namespace skill::score
