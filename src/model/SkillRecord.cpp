/*
 * Gives the skill ids their zero start and the battle draws a replaceable default source.
 */
#include "model/SkillRecord.h"

#include "kit/Random.h"

int32_t SkillRecord::NOTHING = 0;
int32_t SkillRecord::EVADE = 0;
int32_t SkillRecord::BLOCK = 0;
int32_t SkillRecord::REFLECT = 0;
int32_t SkillRecord::REGENERATE = 0;
std::function<double()> SkillRecord::random = [] { return kit::random(); };
