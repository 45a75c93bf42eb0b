// The visits of a quest that count as tries, and the level trained to before the next: a
// visit that lost a battle raises it however it ended; the goal stops at the ceiling while
// the quest does not beat the team there, and goes a level past it while the road has time
// to spare.
#include <gtest/gtest.h>

#include <vector>

#include "QuestTries.h"

using quest_walk::QuestTries;

namespace {

constexpr int FIRST = 31, CEILING = 34;

struct Visit {
    int lost;
    bool restOnly, duelRest, spare;
};

struct Case {
    const char* what;
    std::vector<Visit> visits;
    int goal, tries;
};

TEST(QuestTriesTest, CountsLostVisitsAndTrainsPastTheCeilingWhileTimeAllows) {
    constexpr Visit WALKED_OUT{0, false, false, true}, RESTED{0, true, false, true}, LOST_RESTING{1, true, false, true},
        LOST_LATE{2, false, false, false}, DUEL{1, true, true, true};
    const Case cases[]{
        {"a visit left only to rest is no try", {RESTED, RESTED}, FIRST, 0},
        {"a visit that lost a battle and rested raises the goal", {LOST_RESTING}, FIRST + 1, 0},
        {"a try won nothing raises the goal to the ceiling at most", {WALKED_OUT, WALKED_OUT, WALKED_OUT, WALKED_OUT, WALKED_OUT},
         CEILING, 5},
        {"beaten at the ceiling, the team trains a level past it", {LOST_RESTING, LOST_RESTING, LOST_RESTING, LOST_RESTING, LOST_RESTING},
         CEILING + QuestTries::PAST_CEILING, 0},
        {"but not when the road's time is short", {LOST_RESTING, LOST_RESTING, LOST_RESTING, LOST_LATE, LOST_LATE}, CEILING, 2},
        {"a lost story fight left to heal is tried a level stronger, no try", {DUEL, DUEL}, FIRST + 2, 0},
    };
    for (const auto& c : cases) {
        QuestTries tries(FIRST, CEILING);
        for (const auto& v : c.visits) tries.ended(v.lost, v.restOnly, v.duelRest, v.spare);
        EXPECT_EQ(tries.goal(), c.goal) << c.what;
        EXPECT_EQ(tries.tries(), c.tries) << c.what;
    }
}

TEST(QuestTriesTest, AQuestOutclassesTheTeamOnlyWhenItBeatsItAtTheHighestGoal) {
    constexpr int LOST = 1;
    QuestTries tries(FIRST, CEILING);
    for (int goal = FIRST; goal <= CEILING + QuestTries::PAST_CEILING; ++goal) {
        EXPECT_FALSE(tries.outclassed()) << "still training higher at LVL " << goal;
        tries.ended(LOST, true, false, true);
    }
    EXPECT_FALSE(tries.outclassed()) << "beaten once at the highest goal";
    tries.ended(0, true, false, true);
    EXPECT_FALSE(tries.outclassed()) << "a visit left to rest, nothing lost";
    tries.ended(LOST, false, false, true);
    EXPECT_TRUE(tries.outclassed());
    QuestTries late(CEILING, CEILING);
    late.ended(LOST, false, false, false);
    late.ended(LOST, false, false, false);
    EXPECT_TRUE(late.outclassed()) << "with no time to train past the ceiling, the ceiling is the highest goal";
}

} // namespace
