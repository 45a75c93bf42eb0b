#pragma once
// Stands in for the skills' scores until they are written: every usable skill
// weighs the same, on a plausible target (the front-most enemy in view, an ally
// for the helping skills, a fallen ally for revival).
#include "Follower.h"

class Battle;

namespace skill {

class Skill;

class PlaceholderSkillScores {
public:
    static double score(const Skill& skill, Battle& battle, FollowerList& team, int index);
};

} // namespace skill
