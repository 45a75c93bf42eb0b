// When a person sees its team's Roar send the foe in front to the back: only when that foe
// still stands behind another at the next look, not when it fell and the next came forward,
// nor when the line stands as it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScaredBack.h"
#include "battle/BattleFixture.h"

namespace {

class ScaredBackTest : public battle_test::BattleTest {};

TEST_F(ScaredBackTest, SeenOnlyWhenTheFrontFoeStandsBehindAnother) {
    struct Case {
        const char* what;
        std::vector<int> next;  // the foes' order at the second look, by their order at the first
        bool frontFalls;        // the first look's front foe has fallen by the second
        bool seen;
    };
    const Case cases[] = {
        {"the line as it stood", {0, 1, 2}, false, false},
        {"the front sent to the back", {1, 2, 0}, false, true},
        {"the front fell, the next came forward", {1, 2, 0}, true, false},
        {"the front fell where it stood", {0, 1, 2}, true, false},
    };
    for (const Case& c : cases) {
        const FollowerList first{make(enemy, 0, "A"), make(enemy, 0, "B"), make(enemy, 0, "C")};
        for (const auto& f : first) f->set_hp(f->max_hp() > 0 ? f->max_hp() : 10);
        roar_hands::ScaredBack watch;
        EXPECT_FALSE(watch.look(first)) << c.what;
        FollowerList second;
        for (int i : c.next) second.push_back(first[static_cast<size_t>(i)]);
        if (c.frontFalls) first[0]->set_hp(0);
        EXPECT_EQ(watch.look(second), c.seen) << c.what;
    }
}

} // namespace
