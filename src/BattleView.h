#pragma once
// What a battle tells the screen that shows it: every skill use and spell cast,
// before it takes effect. A battle run without a screen (tests, benchmarks, a
// simulation) has no view and these calls go nowhere.
#include "Follower.h"

namespace skill {
class Skill;
class Spell;
}

class BattleView {
public:
    virtual ~BattleView() = default;
    // Queues the animation of team[index] using the skill on the target.
    virtual void showSkill(FollowerList& team, int index, const skill::Skill& skill, Follower* target) = 0;
    // Queues the display of a spell cast on the target (none for spells without one).
    virtual void showSpell(const skill::Spell& spell, Follower* target) = 0;
};
