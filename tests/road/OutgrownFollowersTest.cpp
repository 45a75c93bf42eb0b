// When the road's hands train on for the deity: a follower above its level won't fight,
// and the hands wait for the deity only for one a player would field.
#include <gtest/gtest.h>

#include <string>

#include "OutgrownFollowers.h"
#include "battle/BattleFixture.h"

namespace {

constexpr int FIRST = 1, OTHER = 2;  // the first follower's kind, and any other
constexpr int DEITY = 8;             // the deity's stored level

class OutgrownFollowersTest : public battle_test::BattleTest {
protected:
    // A follower of that kind and stored level whose strength is `hp`.
    FollowerPtr member(int kind, int level, double hp) {
        FollowerPtr f = make(player, kind, "", level);
        f->level = level;
        f->set_max_hp(hp);
        f->set_hp(hp);
        return f;
    }
    static double byHitPoints(const Follower& f) { return f.max_hp(); }
};

TEST_F(OutgrownFollowersTest, WaitsOnlyForAFollowerWorthAPlace) {
    struct Case {
        const char* what;
        FollowerList team, reserves;
        bool waits;
    };
    const Case cases[] = {
        {"everyone within the deity's level", {member(FIRST, 8, 30), member(OTHER, 7, 20)}, {member(OTHER, 8, 5)}, false},
        {"the first follower above it, however weak", {member(OTHER, 7, 20)}, {member(FIRST, 9, 5)}, true},
        {"an ooze above it, stronger than a member who fights", {member(FIRST, 8, 30), member(OTHER, 7, 20)},
         {member(OTHER, 9, 25)}, true},
        {"a hare above it, weaker than every member who fights", {member(FIRST, 8, 30), member(OTHER, 7, 20)},
         {member(OTHER, 9, 10)}, false},
        {"a member above it counts against the others, not against itself", {member(OTHER, 9, 25), member(FIRST, 8, 30)},
         {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outgrown::waitsForDeity(c.team, c.reserves, DEITY, FIRST, byHitPoints), c.waits) << c.what;
}

}  // namespace
