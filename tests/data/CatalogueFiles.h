#pragma once
// Test-side readers of the seven catalogue files, written from the record layouts the
// game reads, so that the tests can look at what the data compiler produced.
#include "kit/ByteArray.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datatest {

struct SkillRecord {
    std::string name, desc;
    int type, mana, value, recharge, weapon, offense, defense, support, range;
};
struct SpellRecord {
    std::string name, desc;
    int type, image, mana, recharge, parent, parentLevel, target, maxLevel;
};
struct KindRecord {
    std::string name, desc;
    int type1, type2, packed;
    int skills[4];
    int difficulty, rareness, hp, mp, skl, def;
    bool warrior() const { return packed & 0x80; }
    int alignment() const { return (packed >> 3) & 7; }
    int power() const { return packed & 7; }
};
struct WeaponRecord {
    std::string name, desc;
    int type, range, recharge, stun, rangedByte;
    float damage;
    int projectile, cost;
};
struct ItemRecord {
    std::string name, desc;
    int target, cost;
};
struct BookRecord {
    std::string name;
    int skill;
    int32_t learners;
    int cost;
};
struct TileRecord {
    int layer, placement, link;
    bool blocking;
};

// Each reads records back to back until the bytes run out; a record cut short throws
// kit::EOFError.
std::vector<SkillRecord> readSkills(kit::ByteArray bytes);
std::vector<SpellRecord> readSpells(kit::ByteArray bytes);
std::vector<KindRecord> readKinds(kit::ByteArray bytes);
std::vector<WeaponRecord> readWeapons(kit::ByteArray bytes);
std::vector<ItemRecord> readItems(kit::ByteArray bytes);
std::vector<BookRecord> readBooks(kit::ByteArray bytes);
std::vector<TileRecord> readTiles(kit::ByteArray bytes);

// The run folder: where the test executables, datac and the compiled data/ sit.
std::string runFolder();

// The whole file, or an empty array when it cannot be read.
kit::ByteArray readFile(const std::string& path);

} // namespace datatest
