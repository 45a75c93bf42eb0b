// When the road's hands buy Apples before a story fight: a deity that heals with its spell
// buys them too while its team is young enough for an Apple to move a follower's bar,
// and not once every follower has outgrown them; one without Heal buys them always.
#include <gtest/gtest.h>

#include <vector>

#include "AppleWorth.h"
#include "RoadTeamTest.h"

namespace {

using road_test::NEAR;
// Hit points as the followers window shows them: a first island's follower, one at the
// edge where an Apple restores a tenth, and a late one.
constexpr double YOUNG = 14.3, EDGE = 30, GROWN = 60;

class AppleWorthTest : public road_test::RoadTeamTest {};

TEST_F(AppleWorthTest, ApplesAreBoughtWhileTheyMoveAFollowersBar) {
    struct Case {
        const char* what;
        bool healLearnt;
        std::vector<double> team;
        bool bought;
    };
    const Case cases[] = {
        {"a deity with Heal and a young team", true, {YOUNG, YOUNG, YOUNG, YOUNG}, true},
        {"a deity with Heal and one young follower among grown ones", true, {GROWN, GROWN, YOUNG}, true},
        {"a deity with Heal and a follower where an Apple restores a tenth", true, {GROWN, EDGE}, true},
        {"a deity with Heal and a grown team", true, {GROWN, GROWN}, false},
        {"a deity without Heal and a grown team", false, {GROWN, GROWN}, true},
        {"a deity without Heal and a young team", false, {YOUNG}, true},
    };
    for (const auto& c : cases) {
        FollowerList team;
        for (double hp : c.team) team.push_back(member("follower", {NEAR}, hp));
        EXPECT_EQ(apple_worth::stockUp(c.healLearnt, team), c.bought) << c.what;
    }
}

}  // namespace
