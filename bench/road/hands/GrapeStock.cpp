#include "GrapeStock.h"

#include <algorithm>

#include "model/FollowerType.h"
#include "skill/Skill.h"

namespace grape_stock {

bool paysOwnMana(const Follower& f) {
    if (f.type->power != FollowerType::ARCANE) return false;
    for (size_t k = 0; k < f.skills.size(); ++k) {
        const skill::Skill* s = (f.skills_enabled & (1 << k)) ? skill::Skill::get(f.skills[k]) : nullptr;
        if (s && s->mana > 0) return true;
    }
    return false;
}

int held(const FollowerList& team) {
    const auto casters = std::count_if(team.begin(), team.end(), [](const FollowerPtr& f) { return f && paysOwnMana(*f); });
    return GRAPES_A_CASTER * static_cast<int>(casters);
}

} // namespace grape_stock
