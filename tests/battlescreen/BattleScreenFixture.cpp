// The battle screen tests' game: a new player on a headless stage, battles started and
// settled through the controller, and the mouse moved in logical screen points.
#include "BattleScreenFixture.h"

#include "kit/Random.h"
#include "map/MapLocation.h"

namespace battlescreen_test {

// Brings the shell to the title, starts a new game and prepares an enemy that later battles share.
// Tests build followers for either side, hand them to start, then step frames until the end
// callback raises the ended counter. Mouse helpers convert logical points through the inner view,
// so they need the game that SetUp creates.
void BattleScreenTest::SetUp() {
    shell.toTitle();
    kit::Random::seed(11);
    Main::SHOW_HELP = 999;
    map::MapLocation::cur_location = 3;
    Main::newGame("Tester", 0, 1, KIND);
    enemy = std::make_shared<Deity>(0, 5);
    BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
    BattleRenderer::SERIALIZE = true;
}

FollowerPtr BattleScreenTest::mine(int kind, int level) {
    return std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), level);
}

FollowerPtr BattleScreenTest::theirs(int kind, int level) {
    return std::make_shared<Follower>(enemy, FollowerType::list.at(kind), level);
}

void BattleScreenTest::start(FollowerList team1, FollowerList team2, int location) {
    battle = std::make_shared<Battle>(Main::player, enemy);
    battle->team1 = team1;
    battle->team2 = std::move(team2);
    // Moved only after the battle has its own copy of the list; moving first would leave the
    // battle's team empty.
    Main::player_team = std::move(team1);
    Main::instance->startBattle(battle, location, [this] {
        ++ended;
        Main::instance->endBattle(*battle, nullptr, [this] { defeated = true; });
    }, false);
    shell.pastMosaic();  // the view takes input once the change of view has played
}

bool BattleScreenTest::playToEnd(int limit) {
    // The counter is tested before each step, so a battle already over runs no frame. Since start
    // does not reset it, a test that plays several battles zeroes it between them.
    for (int i = 0; i < limit && !ended; ++i) shell.headless->step();
    return ended > 0;
}

kit::Point BattleScreenTest::at(double x, double y) { return Main::instance->inner->localToGlobal({x, y}); }

void BattleScreenTest::press(double x, double y) {
    auto p = at(x, y);
    shell.headless->mouseMove(p.x, p.y);
    shell.headless->mouseDown(p.x, p.y);
}

void BattleScreenTest::moveTo(double x, double y) {
    auto p = at(x, y);
    shell.headless->mouseMove(p.x, p.y);
}

void BattleScreenTest::release(double x, double y) {
    auto p = at(x, y);
    shell.headless->mouseMove(p.x, p.y);
    shell.headless->mouseUp(p.x, p.y);
}

void BattleScreenTest::drag(kit::Point from, kit::Point to) {
    press(from.x, from.y);
    shell.headless->step();
    // Moves in quarters: from (56, 204) to (180, 48) the mouse passes (87, 165), (118, 126) and
    // (149, 87).
    for (int k = 1; k <= 4; ++k) {
        moveTo(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4);
        shell.headless->step();
    }
    release(to.x, to.y);
    shell.headless->step();
}

} // namespace battlescreen_test
