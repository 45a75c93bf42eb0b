// The order the road's hands line a team up in: short reaches in front, and of equal
// reaches the sturdiest first, followers alike in both keeping their order; and against a
// side that heals, the line that lets most of the team strike, behind a front that may
// keep its place; and the usual line given up only where it leaves most of the team idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineOrder.h"
#include "RoadTeamTest.h"

namespace {

using road_test::FAR;
using road_test::FARTHER;
using road_test::NEAR;

class LineOrderTest : public road_test::RoadTeamTest {
protected:
    // A follower of that reach's skill, with those hit points and defence.
    FollowerPtr member(const std::string& name, int skill, double hp, double def) {
        FollowerPtr f = RoadTeamTest::member(name, {skill}, hp);
        f->set_def(def);
        return f;
    }
};

TEST_F(LineOrderTest, ShortReachesInFrontTheSturdiestFirst) {
    struct Case {
        const char* what;
        FollowerList team;
        std::vector<std::string> line;
    };
    const Case cases[] = {
        {"a frail bat before a sturdy gnoll of the same reach",
         {member("Bat", NEAR, 9, 10), member("Gnoll", NEAR, 18, 19)},
         {"Gnoll", "Bat"}},
        {"an ooze of longer reach stays behind, sturdy as it is",
         {member("Ooze", FAR, 17, 11), member("Sneak", NEAR, 11, 11), member("Bat", NEAR, 9, 10)},
         {"Sneak", "Bat", "Ooze"}},
        {"hit points and defence together",
         {member("Shell", NEAR, 10, 20), member("Wolf", NEAR, 14, 12)},
         {"Shell", "Wolf"}},
        {"followers alike keep their order",
         {member("First", NEAR, 12, 12), member("Second", NEAR, 12, 12)},
         {"First", "Second"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(line_order::shortReachesFirst(c.team)), c.line) << c.what;
}

TEST_F(LineOrderTest, MostStrikeBehindTheFrontKept) {
    struct Case {
        const char* what;
        FollowerList team;
        size_t kept;
        std::vector<std::string> line;
    };
    const Case cases[] = {
        {"a second of reach 1 would strike nothing: the one of reach 2 takes its place",
         {member("Ogre", NEAR, 18, 12), member("Bat", NEAR, 9, 10), member("Ooze", FAR, 17, 11)},
         0,
         {"Ogre", "Ooze", "Bat"}},
        {"each place to the shortest reach that strikes from it",
         {member("Archer", FARTHER, 10, 10), member("Ooze", FAR, 17, 11), member("Wolf", NEAR, 14, 12)},
         0,
         {"Wolf", "Ooze", "Archer"}},
        // After the tournament's first round: a fresh reserve of short reach came in at the
        // back, and the blade who stood the round in front keeps that place.
        {"the front kept, a fresh reserve of reach 1 waits behind those that strike",
         {member("Gnoll", FAR, 20, 20), member("Slug", NEAR, 18, 12), member("Ooze", FAR, 17, 11), member("Wolf", NEAR, 30, 30)},
         1,
         {"Gnoll", "Ooze", "Wolf", "Slug"}},
        {"nothing to keep in an empty team", {}, 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(line_order::mostStrike(c.team, c.kept)), c.line) << c.what;
}

TEST_F(LineOrderTest, ShortReachesFirstUnlessMostStrikeNothing) {
    struct Case {
        const char* what;
        FollowerList team;
        std::vector<std::string> line;
    };
    const Case cases[] = {
        {"three of reach 1 and a hunter of reach 3 behind them: the front alone would strike",
         {member("Ogre", NEAR, 20, 16), member("Merfolk", NEAR, 14, 12), member("Imp", NEAR, 12, 12),
          member("Hunter", FARTHER, 15, 14)},
         {"Ogre", "Hunter", "Merfolk", "Imp"}},
        {"half of the usual line strikes: it stands",
         {member("Guard", NEAR, 13, 10), member("Bat", NEAR, 9, 10), member("Poacher", FARTHER, 12, 14),
          member("Archer", FARTHER, 13, 12)},
         {"Guard", "Bat", "Poacher", "Archer"}},
        {"no other line lets more strike", {member("Bat", NEAR, 9, 10), member("Wolf", NEAR, 14, 12)}, {"Wolf", "Bat"}},
        {"an empty team", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(line_order::fewIdle(c.team)), c.line) << c.what;
}

} // namespace
