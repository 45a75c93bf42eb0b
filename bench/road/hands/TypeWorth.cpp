#include "TypeWorth.h"

#include <algorithm>
#include <cstdint>

#include "ReachWorth.h"
#include "model/EType.h"
#include "model/SkillRecord.h"

namespace type_worth {

namespace {

constexpr int LEVELS_A_SKILL = 5;  // a kind opens a skill every this many levels
constexpr int MOST_SKILLS = 4;
constexpr int OWN_TYPES = -1;      // a skill that hits with its user's types

// The skills a follower of the kind has at that level (as stored), as the game opens them.
int skillsAt(int level) { return std::min((level + 1) / LEVELS_A_SKILL, MOST_SKILLS - 1) + 1; }

// How hard one skill of a foe of the kind hits the follower's kind.
double hit(const SkillRecord& s, const FollowerType& foe, const FollowerType& kind) {
    if (s.type >= 0) return EType::getMod(s.type, kind);
    if (s.type != OWN_TYPES) return 1;  // the weapon in the foe's hand is not known
    double mod = 1;
    for (int32_t t : foe.types)
        if (t >= 0) mod *= EType::getMod(t, kind);
    return mod;
}

} // namespace

double dealt(const Follower& f, const Kinds& foes) {
    if (foes.empty()) return 1;
    double sum = 0;
    bool attacks = false;
    for (const FollowerType* kind : foes) {
        double best = 0;
        for (size_t i = 0; i < f.skills.size() && i < 32; ++i) {
            const SkillRecord* s = SkillRecord::get(f.skills[i]);
            if (!s || s->offense <= 0 || !(static_cast<uint32_t>(f.skills_enabled) & (1u << i))) continue;
            attacks = true;
            best = std::max(best, EType::getModifier(s->type, f, *kind, s->weapon == SkillRecord::RANGED_WEAPON));
        }
        sum += best;
    }
    return attacks ? sum / static_cast<double>(foes.size()) : 1;
}

double taken(const Follower& f, const Kinds& foes) {
    double sum = 0;
    int counted = 0;
    for (const FollowerType* foe : foes) {
        double hits = 0;
        int strikes = 0;
        const size_t open = std::min(foe->skills.size(), static_cast<size_t>(skillsAt(f.level)));
        for (size_t i = 0; i < open; ++i) {
            const SkillRecord* s = SkillRecord::get(foe->skills[i]);
            if (!s || !reach_worth::strikes(*s)) continue;
            hits += hit(*s, *foe, *f.type);
            ++strikes;
        }
        if (strikes == 0) continue;
        sum += hits / strikes;
        ++counted;
    }
    return counted == 0 ? 1 : sum / counted;
}

} // namespace type_worth
