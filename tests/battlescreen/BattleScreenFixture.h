#pragma once
// A game on a headless stage with a new player, and a battle started through the
// controller as an area starts one: its end callback settles it with Main::endBattle.
// Input goes through the stage as a player's mouse would, in logical screen points.
#include <gtest/gtest.h>

#include <memory>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Geometry.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"

namespace battlescreen_test {

// Places on the battle screen, in logical points: the top of the panel; the centre of
// hotbar slot i (the row stands at (40, 188)), the first holding Convert on a new deity;
// the centres of each side's front slot and of the enemy's second.
inline constexpr double PANEL_Y = 160;
inline kit::Point slot(int i) { return {40.0 + 32 * i + 16, 204}; }
inline const kit::Point CONVERT_SLOT{56, 204};
inline const kit::Point OWN_FRONT{140, 48};
inline const kit::Point ENEMY_FRONT{180, 48};
inline const kit::Point ENEMY_SECOND{204, 88};

inline constexpr int SMITE = 11;  // an attack spell: enemies only

struct BattleScreenTest : ::testing::Test {
    static constexpr int KIND = 3;     // a plain fighter
    static constexpr int WEAK = 9;     // a cheap kind that can be converted from level 2
    shell_test::ShellStage shell;
    std::shared_ptr<Deity> enemy;
    std::shared_ptr<Battle> battle;
    int ended = 0;
    bool defeated = false;

    void SetUp() override;

    FollowerPtr mine(int kind, int level);
    FollowerPtr theirs(int kind, int level);

    void start(FollowerList team1, FollowerList team2, int location = BattleRenderer::FIELD);
    BattleRenderer& screen() { return Main::getBattle(); }
    // Runs frames until the battle has handed over (or the frames run out).
    bool playToEnd(int limit = 40000);
    kit::Point at(double x, double y);
    void press(double x, double y);
    void moveTo(double x, double y);
    void release(double x, double y);
    // A press, a drag in a few moves, and a release, with a frame between each.
    void drag(kit::Point from, kit::Point to);
};

} // namespace battlescreen_test
