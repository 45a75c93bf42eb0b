#pragma once
// The follower-kind catalogue, "data/followers": the 131 fixed kinds, ids 0 to 130.
// Scenes, quests and event sets name many kinds by id; skill effects name the sheep
// (128), the wall (129), the golem (130) and the zombie (48).
#include "Diagnostics.h"
#include "SkillTable.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class FollowerTable {
public:
    struct Kind {
        int line = 0;
        std::string name, desc;
        int type1 = 0, type2 = -1;
        int alignment = 1, power = 0;
        bool warrior = false;
        int skills[4] = {0, 0, 0, 0};
        int difficulty = 1, rareness = 1, hp = 1, mp = 0, skl = 1, def = 1;
    };

    static constexpr int COUNT = 131;
    static const char* fileName() { return "followers.txt"; }
    static const std::vector<std::string>& columns();

    // The highest mana a follower of a kind with base mana mp reaches by levelling.
    static int maxGrownMana(int mp);

    void read(const TextTable& table, const SkillTable& skills, Diagnostics& diagnostics);
    kit::ByteArray write() const;
    const std::vector<Kind>& kinds() const { return kinds_; }

private:
    void checkKind(const Kind& k, int id, const SkillTable& skills, const TextTable& table, Diagnostics& diagnostics) const;
    void checkTable(const TextTable& table, Diagnostics& diagnostics) const;
    std::vector<Kind> kinds_;
};

} // namespace datac
