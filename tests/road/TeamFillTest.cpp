// The team a newcomer fields between battles: the size the walk keeps it at, with a reserve
// that stepped in during a battle sent back, and those who would not fight stood down.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RoadTeamTest.h"
#include "TeamFill.h"

namespace road_test {

namespace {

struct Case {
    const char* what;
    std::vector<std::string> team, reserves;
    size_t size;
    std::set<std::string> setAside;  // fielded only when the team is short otherwise
    std::vector<std::string> fielded, waiting;
};

class TeamFillTest : public RoadTeamTest {};

TEST_F(TeamFillTest, KeepsTheTeamAtItsSizeWithThoseWhoFightFirst) {
    const std::vector<Case> cases{
        {"a reserve stepped in during a battle", {"a", "b", "c", "d", "e"}, {"f"}, 4, {}, {"a", "b", "c", "d"}, {"f", "e"}},
        {"already its size", {"a", "b", "c", "d"}, {"e"}, 4, {}, {"a", "b", "c", "d"}, {"e"}},
        {"short: a fighter before one set aside", {"a", "b", "c"}, {"x", "e"}, 4, {"x"}, {"a", "b", "c", "e"}, {"x"}},
        {"one set aside stands down", {"a", "x", "c", "d"}, {"e"}, 4, {"x"}, {"a", "c", "d", "e"}, {"x"}},
        {"the set aside fill a short team", {"a", "b"}, {"x", "y"}, 4, {"x", "y"}, {"a", "b", "x", "y"}, {}},
        {"the last one stays", {"x"}, {}, 4, {"x"}, {"x"}, {}},
    };
    for (const Case& c : cases) {
        FollowerList team, reserves;
        for (const auto& n : c.team) team.push_back(member(n, {NEAR}, 10));
        for (const auto& n : c.reserves) reserves.push_back(member(n, {NEAR}, 10));
        const newcomer_walk::Pick fights = [&](const FollowerPtr& f) { return !c.setAside.count(f->name); };
        newcomer_walk::fillTeam(team, reserves, c.size, fights, [](const FollowerPtr&) { return true; });
        EXPECT_EQ(names(team), c.fielded) << c.what;
        EXPECT_EQ(names(reserves), c.waiting) << c.what;
    }
}

} // namespace

} // namespace road_test
