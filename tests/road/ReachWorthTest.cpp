// The team the road's hands train: a reserve takes a member's place while the team, lined
// up, is worth more so, a follower counting in full only where its reach lets it hit from
// its place; the first follower stays, and only reserves that may fight come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LineOrder.h"
#include "ReachWorth.h"
#include "RoadTeamTest.h"
#include "skill/Skill.h"

namespace {

using road_test::FAR;
using road_test::FARTHER;
using road_test::NEAR;
constexpr int CURSE = 64;  // one that lowers any foe's values and hits none

class ReachWorthTest : public road_test::RoadTeamTest {
protected:
    void SetUp() override {
        RoadTeamTest::SetUp();
        for (int id : {NEAR, FAR, FARTHER}) skill::Skill::list[id].offense = 3;
        skill::Skill::list[CURSE].range = 8;
        skill::Skill::list[CURSE].offense = 1;
        skill::Skill::list[CURSE].support = 3;
    }

    using RoadTeamTest::member;
    FollowerPtr member(const std::string& name, int skill, double hp) { return member(name, std::vector<int32_t>{skill}, hp); }

    static double strength(const Follower& f) { return f.max_hp(); }
};

TEST_F(ReachWorthTest, AReserveComesInWhereItIsWorthMore) {
    struct Case {
        const char* what;
        FollowerList team, reserves;
        std::vector<std::string> left;  // the reserves after the swaps
    };
    const Case cases[] = {
        {"one that strikes from the back for the sturdier one that idles there",
         {member("First", NEAR, 200), member("Ox", NEAR, 165), member("Wolf", NEAR, 150)},
         {member("Ooze", FARTHER, 130)},
         {"Wolf"}},
        {"a stronger one of the same reach for the weakest",
         {member("First", NEAR, 200), member("Bat", FAR, 50), member("Crab", FAR, 90)},
         {member("Gnoll", FAR, 70)},
         {"Bat"}},
        {"none weaker that reaches no farther",
         {member("First", NEAR, 200), member("Crab", FAR, 90)},
         {member("Bat", FAR, 50), member("Hare", NEAR, 60)},
         {"Bat", "Hare"}},
        {"the first follower stays, however weak: the stronger one goes",
         {member("First", NEAR, 10), member("Crab", FAR, 90)},
         {member("Gnoll", NEAR, 300)},
         {"Crab"}},
        {"not one whose only far skill curses, for one that strikes from the back",
         {member("First", NEAR, 200), member("Ox", NEAR, 165), member("Ooze", FARTHER, 130)},
         {member("Scarecrow", {NEAR, CURSE}, 150)},
         {"Scarecrow"}},
        {"one that strikes from the back for one whose far skill only curses",
         {member("First", NEAR, 200), member("Ox", NEAR, 165), member("Scarecrow", {NEAR, CURSE}, 150)},
         {member("Ooze", FARTHER, 130)},
         {"Scarecrow"}},
        {"each place to the one worth most there",
         {member("First", NEAR, 200), member("Ox", NEAR, 165), member("Wolf", NEAR, 150)},
         {member("Ooze", FARTHER, 130), member("Sprite", FAR, 140), member("Hare", NEAR, 20)},
         {"Hare", "Ox", "Wolf"}},
    };
    for (const Case& c : cases) {
        FollowerList team = c.team, reserves = c.reserves;
        reach_worth::swapForWorth(
            team, reserves, &strength, &line_order::shortReachesFirst, [](const FollowerPtr& f) { return f->name == "First"; },
            [](const FollowerPtr&) { return true; });
        std::vector<std::string> left = names(reserves);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(team.size(), c.team.size()) << c.what;
    }
}

TEST_F(ReachWorthTest, OnlyThoseThatMayFightComeIn) {
    FollowerList team{member("First", NEAR, 200), member("Ox", NEAR, 165), member("Wolf", NEAR, 150)};
    FollowerList reserves{member("Ooze", FARTHER, 130), member("Poacher", FARTHER, 140)};
    const int swaps = reach_worth::swapForWorth(
        team, reserves, &strength, &line_order::shortReachesFirst, [](const FollowerPtr& f) { return f->name == "First"; },
        [](const FollowerPtr& f) { return f->name != "Poacher"; });  // above the deity's level, say
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(names(reserves), (std::vector<std::string>{"Wolf", "Poacher"}));
}

// The skill a follower is steered to in place of Roar hits: not a curse of higher value.
TEST_F(ReachWorthTest, RoarGivesWayToAStrikeNotACurse) {
    constexpr int ROAR = 18;
    skill::Skill::list[ROAR].support = 3;
    skill::Skill::list[CURSE].value = 3;
    skill::Skill::list[NEAR].value = 2;
    FollowerPtr scarecrow = member("Scarecrow", {NEAR, ROAR, CURSE}, 100);
    EXPECT_EQ(reach_worth::strongestStrike(*scarecrow, ROAR), 0);
    FollowerPtr crier = member("Crier", {ROAR, CURSE}, 100);
    EXPECT_EQ(reach_worth::strongestStrike(*crier, ROAR), -1);
}

} // namespace
