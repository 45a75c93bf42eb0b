#pragma once
// A small hand-made world for the core model's tests: a dozen skills, 22 weapons and
// the 131 fixed kinds (simple rows), installed into the catalogues, and a scripted
// random source for the battle draws.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "skill/Skill.h"

class Deity;
class FollowerType;

namespace core_test {

// Skill ids of the fixture catalogue.
enum SkillId {
    NOTHING = 0, STRIKE, SHOOT, EVADE, BLOCK, REFLECT, REGENERATE, FIREBALL, FAR_SIGHT, HEAL, BOLT, SKILL_COUNT
};
// Weapon ids: 0 fists, 5 sword, 21 stones are the ones tests look at.
enum WeaponId { FISTS = 0, SWORD = 5, STONES = 21, BOW = 12 };

skill::Skill makeSkill(int id, const std::string& name, int type, int mana, int value, int recharge, int weapon,
                       int range, int offense = 0, int defense = 0, int support = 0);

std::shared_ptr<FollowerType> makeKind(int id, const std::string& name, std::vector<int> skills, int hp = 10,
                                       int mp = 0, int skl = 8, int def = 4, int alignment = 1, int power = 0,
                                       int difficulty = 3);

// Replays scripted numbers through the battle's random source, then falls back to 0.5.
struct ScriptedRandom {
    static std::deque<double> next;
    static int draws;
    static void install(std::initializer_list<double> values);
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh kind placed in the table at id (replacing the stock row).
    std::shared_ptr<FollowerType> kind(int id, std::vector<int> skills, int hp = 10, int mp = 0, int skl = 8,
                                       int def = 4, int alignment = 1, int power = 0, int difficulty = 3);

    std::shared_ptr<Deity> deity(int alignment = 1, int level = 10);
};

kit::ByteArray bytesOf(std::initializer_list<int> values);

}  // namespace core_test
