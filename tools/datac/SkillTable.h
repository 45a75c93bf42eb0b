#pragma once
// The skill catalogue, "data/skills": 99 skills whose ids fix their effect, AI score
// and animation in code, so each row has to fit what the code does with its id.
#include "Diagnostics.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class SkillTable {
public:
    struct Skill {
        int line = 0;
        std::string name, desc;
        int type = 0;      // 0..16, -1 the user's own types, -2 the selected weapon's type
        int mana = 0, value = 0, recharge = 0;
        int weapon = 0;    // 0 none, 1 melee, 2 ranged
        int offense = 0, defense = 0, support = 0;
        int range = 0;
    };

    static constexpr int COUNT = 99;
    static const char* fileName() { return "skills.txt"; }
    static const std::vector<std::string>& columns();

    // Reads and checks the table; problems go to the diagnostics.
    void read(const TextTable& table, Diagnostics& diagnostics);
    kit::ByteArray write() const;

    const std::vector<Skill>& skills() const { return skills_; }
    // Id of the skill of that exact name, or -1.
    int find(const std::string& name) const;

private:
    void checkFixedRoles(const TextTable& table, Diagnostics& diagnostics) const;
    std::vector<Skill> skills_;
};

} // namespace datac
