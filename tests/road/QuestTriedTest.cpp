// What the quest's feet still try on a visit: an object bumped stays tried while the
// quest's state stands, and the volcano walked again after a rest keeps it, but a visit
// that found nothing more to try (a bump the game never answered at the ruler's door)
// leaves nothing behind, nor does another quest or a lost battle.
#include <gtest/gtest.h>

#include "QuestTried.h"

using quest_walk::QuestTried;

namespace {

constexpr int DOOR_X = 244, DOOR_Y = 30, ENTERED = 1, COMPLETE = 2;

struct Case {
    const char* what;
    bool nothingLeft;  // the visit that bumped the door ended with nothing more to try
    bool keeps;        // the next visit is of the same volcano
    bool lost;         // a battle was lost after the bump
    int state;         // the quest's state the next visit finds
    bool fresh;
};

TEST(QuestTriedTest, TheDoorIsTriedAgainOnlyWhereWhatWasTriedLedSomewhere) {
    const Case cases[]{
        {"the volcano after a rest keeps the door tried", false, true, false, ENTERED, false},
        {"a visit that found nothing more to try leaves the door to try again", true, true, false, ENTERED, true},
        {"another quest starts afresh", false, false, false, ENTERED, true},
        {"a lost battle starts afresh", false, true, true, ENTERED, true},
        {"a state moved on makes the door worth a try", false, true, false, COMPLETE, true},
    };
    for (const auto& c : cases) {
        QuestTried tried;
        tried.enter(false);
        tried.bumped(DOOR_X, DOOR_Y, ENTERED);
        tried.found(c.nothingLeft);
        if (c.lost) tried.forget();
        tried.enter(c.keeps);
        EXPECT_EQ(tried.fresh(DOOR_X, DOOR_Y, c.state), c.fresh) << c.what;
    }
}

TEST(QuestTriedTest, AVisitThatFoundAWayAfterAllKeepsWhatItTried) {
    QuestTried tried;
    tried.enter(false);
    tried.bumped(DOOR_X, DOOR_Y, ENTERED);
    tried.found(true);
    tried.found(false);  // the planks led on
    tried.enter(true);
    EXPECT_FALSE(tried.fresh(DOOR_X, DOOR_Y, ENTERED));
}

} // namespace
