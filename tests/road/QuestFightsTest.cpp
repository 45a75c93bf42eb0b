// When the feet in a quest rest before the next fight: a hurt team before any group or
// object that began a battle; a spent deity only where a battle was lost, however that
// battle began (reinforcements follow a won battle with the mana it left); and an object
// counts as a fight only when a battle followed its own bump.
#include <gtest/gtest.h>

#include "QuestFights.h"

using quest_walk::QuestFights;

namespace {

constexpr int HERE = 54, ELSEWHERE = 55;
constexpr int RULER_X = 244, RULER_Y = 26, DOOR_X = 11, DOOR_Y = 30;

// A quest where bumping the ruler began a battle, a door led on quietly, and a battle was
// lost (a wave of reinforcements after one won).
QuestFights taught() {
    QuestFights fights;
    fights.bumped(HERE, RULER_X, RULER_Y);
    fights.fought();
    fights.bumped(HERE, DOOR_X, DOOR_Y);
    fights.steppedElsewhere();  // then into a group
    fights.fought();
    fights.lost(HERE);
    return fights;
}

struct Case {
    const char* what;
    int location;
    bool group;
    int x, y;
    bool hurt, spent, rests;
};

TEST(QuestFightsTest, RestsBeforeAFightTheTeamIsInNoStateFor) {
    const QuestFights fights = taught();
    const Case cases[]{
        {"a fresh team walks into a group", HERE, true, 1, 1, false, false, false},
        {"a hurt team rests before a group", HERE, true, 1, 1, true, false, true},
        {"a spent deity rests before a group where a battle was lost", HERE, true, 1, 1, false, true, true},
        {"a spent deity walks on where none was lost", ELSEWHERE, true, 1, 1, false, true, false},
        {"a spent deity rests before the ruler who fought", HERE, false, RULER_X, RULER_Y, false, true, true},
        {"a hurt team rests before the ruler who fought", HERE, false, RULER_X, RULER_Y, true, false, true},
        {"a fresh team bumps the ruler", HERE, false, RULER_X, RULER_Y, false, false, false},
        {"a spent deity still bumps the door whose battle was a group's", HERE, false, DOOR_X, DOOR_Y, false, true, false},
        {"the ruler's cell is no fight in another quest", ELSEWHERE, false, RULER_X, RULER_Y, true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fights.restFirst(c.location, c.group, c.x, c.y, c.hurt, c.spent), c.rests) << c.what;
}

TEST(QuestFightsTest, AnObjectBeginsAFightOnlyWhenABattleFollowsItsOwnBump) {
    QuestFights fights = taught();
    EXPECT_TRUE(fights.beginsFight(HERE, RULER_X, RULER_Y));
    EXPECT_FALSE(fights.beginsFight(HERE, DOOR_X, DOOR_Y));
    fights.bumped(HERE, DOOR_X, DOOR_Y);  // bumped again, and no battle comes before the next bump
    fights.bumped(HERE, 3, 3);
    fights.fought();
    EXPECT_FALSE(fights.beginsFight(HERE, DOOR_X, DOOR_Y));
    EXPECT_TRUE(fights.beginsFight(HERE, 3, 3));
    fights.fought();  // a second battle (reinforcements) is no new bump's
    EXPECT_FALSE(fights.beginsFight(HERE, DOOR_X, DOOR_Y));
}

} // namespace
