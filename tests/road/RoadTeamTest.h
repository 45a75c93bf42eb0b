#pragma once
// The small world the road's rules about a team are tested in: the battle tests' kinds
// and skills, three of those skills given a reach of one, two and three, followers made
// by name, skills and hit points, and a line told by its names.
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "skill/Skill.h"

namespace road_test {

constexpr int NEAR = 6, FAR = 19, FARTHER = 20;  // skills of the test catalogue given a reach of one, two and three

class RoadTeamTest : public battle_test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        skill::Skill::list[NEAR].range = 1;
        skill::Skill::list[FAR].range = 2;
        skill::Skill::list[FARTHER].range = 3;
    }

    // A follower of the player's with those skills and hit points.
    FollowerPtr member(const std::string& name, std::vector<int32_t> skills, double hp) {
        FollowerPtr f = make(player, 0, name);
        giveSkills(*f, std::move(skills));
        f->set_max_hp(hp);
        f->set_hp(hp);
        return f;
    }

    static std::vector<std::string> names(const FollowerList& line) {
        std::vector<std::string> out;
        for (const auto& f : line) out.push_back(f->name);
        return out;
    }
};

}  // namespace road_test
