/*
 * Turns the number of followers who pay a skill from their own mana into a number of Grapes, five
 * for each such follower.
 */
#include "GrapeStock.h"

#include <algorithm>

#include "model/FollowerType.h"
#include "skill/Skill.h"

namespace grape_stock {

int cheapestOwnSkill(const Follower& f) {
    if (f.type->power != FollowerType::ARCANE) return 0;
    int cheapest = 0;
    for (size_t k = 0; k < f.skills.size(); ++k) {
        const skill::Skill* s = (f.skills_enabled & (1 << k)) ? skill::Skill::get(f.skills[k]) : nullptr;
        // Costs of 0 are skipped, so 0 can mean none found yet: 0, 4, 3 gives 3.
        if (s && s->mana > 0 && (cheapest == 0 || s->mana < cheapest)) cheapest = s->mana;
    }
    return cheapest;
}

bool paysOwnMana(const Follower& f) { return cheapestOwnSkill(f) > 0; }

int held(const FollowerList& team) {
    const auto casters = std::count_if(team.begin(), team.end(), [](const FollowerPtr& f) { return f && paysOwnMana(*f); });
    return GRAPES_A_CASTER * static_cast<int>(casters);
}

} // namespace grape_stock
