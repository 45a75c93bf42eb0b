#include "skill/SkillPriority.h"

#include <array>

#include "skill/PlaceholderSkillScores.h"

namespace skill {

Follower* SkillPriority::target = nullptr;

const SkillScore& SkillPriority::function(int32_t id) {
    static const SkillScore none;
    static const std::array<SkillScore, COUNT> table = [] {
        std::array<SkillScore, COUNT> t;
        t.fill(PlaceholderSkillScores::score);
        return t;
    }();
    return id >= 0 && id < COUNT ? table[id] : none;
}

} // namespace skill
