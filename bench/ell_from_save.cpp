// Ell's duel fought again and again from one saved game (such as whole_road's save
// before Keirwood Dell): the save is loaded afresh for every fight, which the newcomer's
// hands of StoryBattle.h play to its end. With -v, how and at which tick each fight
// ended, and the log of the first three fights and of the first drawn one with who
// stood at its end. Run from a build's run folder; not part of the suite.
//
//   ell_from_save <saved game file> [fights, 100 by default] [-v]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "BenchFolder.h"
#include "NewcomerWalk.h"
#include "StoryBattle.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace {

constexpr int DEFAULT_FIGHTS = 100;
constexpr uint64_t FIRST_SEED = 5000;

int fail(const char* what) {
    std::fprintf(stderr, "ell_from_save: %s\n", what);
    return 1;
}

bool loadSaved(FrameHarness& harness, const kit::ByteArray& file) {
    kit::ByteArray bytes = file;
    Main::uncompress(bytes);
    return newcomer_walk::loadOnMap(harness, bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: ell_from_save <saved game file> [fights] [-v]");
    int fights = DEFAULT_FIGHTS;
    bool verbose = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) verbose = true;
        else fights = std::atoi(argv[i]);
    }
    kit::ByteArray file;
    try {
        file = Main::loadBytes((BenchFolder::runFolder() / argv[1]).string());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FrameHarness harness{640, 448};
    if (!harness.toTitle()) return fail("the title screen never came");
    Main::SHOW_HELP = 999;  // the tutorial turned off in the options
    story_battle::fastestSpeed();
    int won = 0, drawn = 0;
    for (int i = 0; i < fights; ++i) {
        if (!loadSaved(harness, file)) return fail("the saved game did not load");
        kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
        map::MapConfrontation::ell_fight([] {});
        if (!Main::isBattle()) return fail("Ell's duel never began");
        auto battle = Main::getBattle().battle;  // kept alive while it is played
        if (i == 0) {
            story_battle::printTeam(battle->team1, "player");
            std::printf("  deity LVL %d: ", battle->player->level + 1);
            story_battle::printSpells(*battle->player);
            std::printf("\n");
            story_battle::printTeam(battle->team2, "Ell");
        }
        const int result = story_battle::playOut(harness, *battle, {.wanted = 0, .apples = true});
        if (result < 0) return fail("Ell's duel never ended");
        won += result == Battle::TEAM1_VICTORY;
        drawn += result == Battle::DRAW;
        if (!verbose) continue;
        std::printf("  fight %d: %s at tick %d\n", i,
                    result == Battle::TEAM1_VICTORY ? "won" : result == Battle::DRAW ? "drawn" : "lost", battle->ct);
        if (i < 3 || (result == Battle::DRAW && drawn == 1)) {
            story_battle::printLog(4);
            story_battle::printStanding(battle->team1, "player");
            story_battle::printStanding(battle->team2, "Ell");
        }
    }
    std::printf("Ell's duel from %s: %d of %d won (%d drawn)\n", argv[1], won, fights, drawn);
    return 0;
}
