#pragma once
// What the core model reads of a skill: one record of the catalogue "data/skills" (its
// name, kind, cost, weight, wait, weapon and reach), the ids of the special skills the
// rules look for, and the battle's random source. The skills (skill::Skill, in skill/)
// are these records and keep the catalogue; the model finds a record by its id through
// SkillServices, so it knows no skill until the skills are linked and installed theirs.
#include <cstdint>
#include <functional>
#include <string>

#include "model/SkillServices.h"

class SkillRecord {
public:
    // Codes of `type` beside the 17 damage types.
    static constexpr int32_t EQUIP = -2;
    static constexpr int32_t INHERIT = -1;
    // Codes of `weapon`.
    static constexpr int32_t NO_WEAPON = 0;
    static constexpr int32_t MELEE_WEAPON = 1;
    static constexpr int32_t RANGED_WEAPON = 2;

    // Ids of the special skills, found by name while the catalogue is read; 0 until then.
    static int32_t NOTHING;
    static int32_t EVADE;
    static int32_t BLOCK;
    static int32_t REFLECT;
    static int32_t REGENERATE;

    // The battle's random source: a uniform number in [0, 1). Every draw of the
    // battle rules is one call of it.
    static std::function<double()> random;

    // The record of an id, or nullptr outside the catalogue (or while no skills are
    // installed): SkillServices::get().skill(id).
    static const SkillRecord* get(int32_t id) { return SkillServices::get().skill(id); }

    std::string name;
    std::string desc;
    int32_t id = 0;
    int32_t type = 0;
    int32_t mana = 0;
    int32_t value = 0;
    int32_t recharge = 0;
    int32_t weapon = 0;
    int32_t offense = 0;
    int32_t defense = 0;
    int32_t support = 0;
    int32_t range = 0;
};
