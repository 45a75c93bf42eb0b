#pragma once
// The spell catalogue, "data/spells": 26 spells whose ids fix their effects and AI in
// code, arranged as the spell tree of two roots and three wings of eight.
#include "Diagnostics.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class SpellTable {
public:
    struct Spell {
        int line = 0;
        std::string name, desc;
        int type = 0, image = 0, mana = 0, recharge = 0;
        int parent = 0;    // 0 also means "no parent"
        int parentLevel = 0;  // level the parent must have reached
        int target = 0, maxLevel = 1;
    };

    static constexpr int COUNT = 26;
    // Skill icons plus the further pictures after them that spells may use.
    static constexpr int IMAGE_COUNT = 99 + 13;
    static const char* fileName() { return "spells.txt"; }
    static const std::vector<std::string>& columns();

    void read(const TextTable& table, Diagnostics& diagnostics);
    kit::ByteArray write() const;
    const std::vector<Spell>& spells() const { return spells_; }

private:
    void checkFixedRoles(const TextTable& table, Diagnostics& diagnostics) const;
    void checkTree(const TextTable& table, Diagnostics& diagnostics) const;
    std::vector<Spell> spells_;
};

} // namespace datac
