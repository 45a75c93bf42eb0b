// Whom a newcomer sets aside: a follower fallen at the end of each of its last three
// battles won gained nothing from them; one battle it stood at the end of brings it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FallenEachBattle.h"
#include "RoadTeamTest.h"

using newcomer_walk::FallenEachBattle;

namespace road_test {

namespace {

struct Case {
    const char* what;
    std::vector<std::string> fallenAtEnd;  // a battle won each, the nurse and the wolf fighting in all of them
    bool nurseSetAside;
};

class FallenEachBattleTest : public RoadTeamTest {};

TEST_F(FallenEachBattleTest, SetsAsideOnlyAFollowerFallenInEachOfItsLastBattlesWon) {
    const std::vector<Case> cases{
        {"never fallen", {"", "", ""}, false},
        {"fallen twice", {"nurse", "nurse"}, false},
        {"fallen three times in a row", {"nurse", "nurse", "nurse"}, true},
        {"and more", {"nurse", "nurse", "nurse", "nurse"}, true},
        {"standing once between", {"nurse", "nurse", "", "nurse", "nurse"}, false},
        {"standing at the last", {"nurse", "nurse", "nurse", ""}, false},
        {"another's falls are not its own", {"wolf", "wolf", "wolf"}, false},
    };
    for (const auto& c : cases) {
        auto nurse = member("nurse", {NEAR}, 10), wolf = member("wolf", {NEAR}, 10);
        FallenEachBattle fallen;
        for (const auto& who : c.fallenAtEnd) {
            nurse->set_hp(who == "nurse" ? 0 : 10);
            wolf->set_hp(who == "wolf" ? 0 : 10);
            fallen.won({nurse, wolf});
        }
        EXPECT_EQ(fallen.setAside(nurse), c.nurseSetAside) << c.what;
    }
}

} // namespace

} // namespace road_test
