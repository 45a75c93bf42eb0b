#pragma once
// How a follower weighs using each of its skills now, and the target each chose.
#include <cstdint>
#include <functional>

#include "Follower.h"

class Battle;

namespace skill {

class Skill;

// The score of a skill for team[index]: (skill, battle, team, index).
using SkillScore = std::function<double(const Skill&, Battle&, FollowerList&, int)>;

class SkillPriority {
public:
    static constexpr int COUNT = 99;
    // The follower the last score chose, or none; read right after the call.
    static Follower* target;
    // The score of an id; an empty function beyond the table.
    static const SkillScore& function(int32_t id);
};

} // namespace skill
