#pragma once
// A game on a headless stage with a new player, and a battle started through the
// controller as an area starts one: its end callback settles it with Main::endBattle.
// Input goes through the stage as a player's mouse would, in logical screen points.
#include <gtest/gtest.h>

#include <memory>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Geometry.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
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
    ShellStage shell;
    std::shared_ptr<Deity> enemy;
    std::shared_ptr<Battle> battle;
    int ended = 0;
    bool defeated = false;

    void SetUp() override {
        shell.toTitle();
        kit::Random::seed(11);
        Main::SHOW_HELP = 999;
        map::MapLocation::cur_location = 3;
        Main::newGame("Tester", 0, 1, KIND);
        enemy = std::make_shared<Deity>(0, 5);
        BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
        BattleRenderer::SERIALIZE = true;
    }

    FollowerPtr mine(int kind, int level) {
        return std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), level);
    }
    FollowerPtr theirs(int kind, int level) { return std::make_shared<Follower>(enemy, FollowerType::list.at(kind), level); }

    void start(FollowerList team1, FollowerList team2, int location = BattleRenderer::FIELD) {
        battle = std::make_shared<Battle>(Main::player, enemy);
        battle->team1 = team1;
        battle->team2 = std::move(team2);
        Main::player_team = std::move(team1);
        Main::instance->startBattle(battle, location, [this] {
            ++ended;
            Main::instance->endBattle(*battle, nullptr, [this] { defeated = true; });
        }, false);
        shell.pastMosaic();  // the view takes input once the change of view has played
    }
    BattleRenderer& screen() { return Main::getBattle(); }
    // Runs frames until the battle has handed over (or the frames run out).
    bool playToEnd(int limit = 40000) {
        for (int i = 0; i < limit && !ended; ++i) shell.headless->step();
        return ended > 0;
    }
    kit::Point at(double x, double y) { return Main::instance->inner->localToGlobal({x, y}); }
    void press(double x, double y) {
        auto p = at(x, y);
        shell.headless->mouseMove(p.x, p.y);
        shell.headless->mouseDown(p.x, p.y);
    }
    void moveTo(double x, double y) {
        auto p = at(x, y);
        shell.headless->mouseMove(p.x, p.y);
    }
    void release(double x, double y) {
        auto p = at(x, y);
        shell.headless->mouseMove(p.x, p.y);
        shell.headless->mouseUp(p.x, p.y);
    }
    // A press, a drag in a few moves, and a release, with a frame between each.
    void drag(kit::Point from, kit::Point to) {
        press(from.x, from.y);
        shell.headless->step();
        for (int k = 1; k <= 4; ++k) {
            moveTo(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4);
            shell.headless->step();
        }
        release(to.x, to.y);
        shell.headless->step();
    }
};

} // namespace battlescreen_test
