#pragma once
// A small world for battle tests: a weapon catalogue, a kind table, a skill
// catalogue whose ids match the effect table, two deities and an open log. The
// battle's random source is scripted: queued draws first, then 0.5 (which makes
// every spread roll land on its value exactly).
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/Battle.h"

namespace battle_test {

// Ids of the special skills in the test catalogue (after the 99 effect ids).
inline constexpr int NOTHING = 99, EVADE = 100, BLOCK = 101, REFLECT = 102, REGENERATE = 103;

struct Draws {
    static std::deque<double> queue;
    static int count;
    static void script(std::initializer_list<double> rs);
    static double next();
};

Equipment::Ptr weapon(int id, const std::string& name, bool ranged, int type, double damage, int recharge, int stun);

FollowerType::Ptr kind(int id, const std::string& name, std::vector<int32_t> types, int hp = 20, int skl = 4, int def = 1,
                       std::vector<int32_t> skills = {6, 6, 6, 6});

// Runs a started battle tick by tick. A battle is decided by its 1024th tick at the
// latest, so the loop stops there: a battle that never ends fails instead of hanging.
void runToEnd(Battle& battle);

// A decided battle: a victory before the tick limit, or a draw no later than it.
void expectDecided(const Battle& battle);

class BattleTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    FollowerPtr make(const Deity::Ptr& owner, int kindId = 0, const std::string& name = "", int level = 0);
    FollowerPtr ally(const std::string& name, int kindId = 0);
    FollowerPtr foe(const std::string& name, int kindId = 0);
    // The follower of either team with that name.
    FollowerPtr find(const std::string& name) const;
    static void giveSkills(Follower& f, std::vector<int32_t> ids);
    // Uses skill id (through the catalogue, mana and all) for team1[index].
    void use(int id, Follower* target, int index = 0, bool enemySide = false);
    // The last entry's title and lines.
    static std::vector<std::string> lastEntry();
    static std::vector<std::string> allLines();

    Deity::Ptr player, enemy;
    std::unique_ptr<Battle> battle;
};

} // namespace battle_test
