#pragma once
// A small hand-made world for the core model's tests: a dozen skills, 22 weapons and
// the 131 fixed kinds (simple rows), installed into the catalogues, and a scripted
// random source for the battle draws.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "harness/FreshRun.h"
#include "kit/ByteArray.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace core_test {

// Skill ids of the fixture catalogue.
enum SkillId {
    NOTHING = 0, STRIKE, SHOOT, EVADE, BLOCK, REFLECT, REGENERATE, FIREBALL, FAR_SIGHT, HEAL, BOLT, SKILL_COUNT
};
// Weapon ids: 0 fists, 5 sword, 21 stones are the ones tests look at.
enum WeaponId { FISTS = 0, SWORD = 5, STONES = 21, BOW = 12 };

inline skill::Skill makeSkill(int id, const std::string& name, int type, int mana, int value, int recharge,
                              int weapon, int range, int offense = 0, int defense = 0, int support = 0) {
    skill::Skill s;
    s.id = id;
    s.name = name;
    s.desc = name + ".";
    s.type = type;
    s.mana = mana;
    s.value = value;
    s.recharge = recharge;
    s.weapon = weapon;
    s.range = range;
    s.offense = offense;
    s.defense = defense;
    s.support = support;
    return s;
}

inline std::shared_ptr<FollowerType> makeKind(int id, const std::string& name, std::vector<int> skills,
                                              int hp = 10, int mp = 0, int skl = 8, int def = 4,
                                              int alignment = 1, int power = 0, int difficulty = 3) {
    auto k = std::make_shared<FollowerType>();
    k->id = id;
    k->name = name;
    k->desc = "A " + name + ".";
    k->types = {0, -1};
    k->alignment = alignment;
    k->power = power;
    k->skills = std::move(skills);
    k->difficulty = difficulty;
    k->rareness = 4;
    k->hp = hp;
    k->mp = mp;
    k->skl = skl;
    k->def = def;
    return k;
}

// Replays scripted numbers through the battle's random source, then falls back to 0.5.
struct ScriptedRandom {
    static inline std::deque<double> next;
    static inline int draws = 0;
    static void install(std::initializer_list<double> values) {
        next.assign(values);
        draws = 0;
        skill::Skill::random = [] {
            ++draws;
            if (next.empty()) return 0.5;
            double v = next.front();
            next.pop_front();
            return v;
        };
    }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        using skill::Skill;
        Skill::list = {
            makeSkill(NOTHING, "Nothing", 0, 0, 0, 4, 0, 0),
            makeSkill(STRIKE, "Strike", 0, 0, 4, 4, 1, 0, 3, 1, 0),
            makeSkill(SHOOT, "Shoot", -2, 0, 3, 6, 2, 0, 2, 0, 0),
            makeSkill(EVADE, "Evade", 0, 0, 0, 4, 0, 0),
            makeSkill(BLOCK, "Block", 0, 0, 0, 4, 0, 0),
            makeSkill(REFLECT, "Reflect", 0, 0, 0, 4, 0, 0),
            makeSkill(REGENERATE, "Regenerate", 0, 0, 0, 4, 0, 0),
            makeSkill(FIREBALL, "Fireball", 1, 3, 5, 6, 0, 7, 4, 0, 0),
            makeSkill(FAR_SIGHT, "Far Sight", 2, 2, 2, 4, 0, 8, 0, 0, 2),
            makeSkill(HEAL, "Heal", 5, 2, 3, 6, 0, 2, 0, 0, 4),
            makeSkill(BOLT, "Bolt", 9, 1, 3, 4, 0, 3, 2, 0, -4),
        };
        Skill::NOTHING = NOTHING;
        Skill::EVADE = EVADE;
        Skill::BLOCK = BLOCK;
        Skill::REFLECT = REFLECT;
        Skill::REGENERATE = REGENERATE;
        ScriptedRandom::install({});
        skill::Spell::list.clear();

        Equipment::list.clear();
        for (int i = 0; i < 22; ++i) {
            auto w = std::make_shared<Equipment>();
            w->id = i;
            w->name = "Weapon " + std::to_string(i);
            w->ranged = i >= 12;
            w->range = i >= 12 ? 4 : 1;
            w->recharge = 4;
            w->damage = 2;
            Equipment::list.push_back(w);
        }
        Equipment::list[SWORD]->name = "Sword";
        Equipment::list[SWORD]->range = 3;
        Equipment::list[SWORD]->recharge = 8;
        Equipment::list[SWORD]->type = 10;
        Equipment::list[STONES]->name = "Stones";
        Equipment::list[STONES]->type = 3;

        FollowerType::list.clear();
        FollowerType::stat_cache.clear();
        for (int i = 0; i < FollowerType::TOTAL; ++i)
            FollowerType::list.push_back(makeKind(i, "Kind" + std::to_string(i), {STRIKE, SHOOT, EVADE, FIREBALL}));

        Follower::saveVer = 15;
        skill::BattleLog::endLog();
        Main::resetGame();
        Main::player = std::make_shared<Deity>(FollowerType::NEUTRAL, 5);
        Main::player->name = "Orla";
        Main::item_list.assign(31, 0);
        Main::book_list.assign(4, 0);
    }

    void TearDown() override { FreshRun::reset(); }

    // A fresh kind placed in the table at id (replacing the stock row).
    std::shared_ptr<FollowerType> kind(int id, std::vector<int> skills, int hp = 10, int mp = 0, int skl = 8,
                                       int def = 4, int alignment = 1, int power = 0, int difficulty = 3) {
        auto k = makeKind(id, "Kind" + std::to_string(id), std::move(skills), hp, mp, skl, def, alignment, power,
                          difficulty);
        FollowerType::list[id] = k;
        return k;
    }

    Deity::Ptr deity(int alignment = 1, int level = 10) { return std::make_shared<Deity>(alignment, level); }
};

inline kit::ByteArray bytesOf(std::initializer_list<int> values) {
    kit::ByteArray b;
    for (int v : values) b.writeByte(v);
    b.setPosition(0);
    return b;
}

}  // namespace core_test
