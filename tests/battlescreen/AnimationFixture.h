#pragma once
// A battle of three against three held still (the screen paused) once the follower
// sprites stand, so that animations can be run on it and followed frame by frame.
// Effects are the children an animation adds to the battle screen.
#include <memory>
#include <vector>

#include "BattleScreenFixture.h"
#include "battlescreen/FollowerRenderer.h"
#include "map/MapRenderer.h"

namespace battlescreen_test {

struct AnimationTest : BattleScreenTest {
    void SetUp() override {
        BattleScreenTest::SetUp();
        start({mine(KIND, 5), mine(2, 5), mine(4, 5)}, {theirs(WEAK, 2), theirs(8, 2), theirs(6, 2)});
        for (int i = 0; i < 50 && screen().team2->numChildren() < 3; ++i) shell.headless->step();
        ASSERT_EQ(screen().team1->numChildren(), 3);
        ASSERT_EQ(screen().team2->numChildren(), 3);
        screen().pause();
        shell.headless->step(30);  // the sprites walk into their slots
    }
    FollowerRenderer& sprite(const std::shared_ptr<kit::Sprite>& team, int i) {
        return *static_cast<FollowerRenderer*>(team->getChildAt(i));
    }
    FollowerRenderer& ours(int i) { return sprite(screen().team1, i); }
    FollowerRenderer& theirsAt(int i) { return sprite(screen().team2, i); }
    int mark() { return screen().numChildren(); }
    // The children added to the battle screen since the mark.
    std::vector<std::weak_ptr<kit::DisplayObject>> addedSince(int mark) {
        std::vector<std::weak_ptr<kit::DisplayObject>> out;
        for (int i = mark; i < screen().numChildren(); ++i) out.push_back(screen().childPtrAt(i));
        return out;
    }
    static bool allGone(const std::vector<std::weak_ptr<kit::DisplayObject>>& effects) {
        for (const auto& e : effects)
            if (auto alive = e.lock(); alive && alive->parent()) return false;
        return true;
    }
    // Steps until every effect has left the screen; the frames taken, or -1 past the limit.
    int framesUntilGone(const std::vector<std::weak_ptr<kit::DisplayObject>>& effects, int limit) {
        for (int f = 0; f <= limit; ++f) {
            if (allGone(effects)) return f;
            shell.headless->step();
        }
        return -1;
    }
    void leaveBattle() {
        Main::instance->setView(std::make_shared<map::MapRenderer>(), false);
        shell.headless->step();
    }
};

} // namespace battlescreen_test
