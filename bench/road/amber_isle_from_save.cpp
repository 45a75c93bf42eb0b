// The rival's fight on Amber Isle fought again and again from one saved game, such as
// a game played by hand up to the island's last fight: the save is loaded afresh for
// every fight, which the newcomer's hands of StoryBattle.h then play to its end (the
// mana slider, Apples, spells). It tells a team that a player really gathered from the
// player's way of fighting it. Run from a build's run folder; not part of the suite.
//
//   amber_isle_from_save <saved game file, e.g. saves/save001> [fights, 100 by default]
//                        [-v: the first fight's log]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "NewcomerWalk.h"
#include "SavedGameFile.h"
#include "StoryBattle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace {

constexpr int DEFAULT_FIGHTS = 100;
constexpr uint64_t FIRST_SEED = 5000;

int fail(const char* what) {
    std::fprintf(stderr, "amber_isle_from_save: %s\n", what);
    return 1;
}

// The saved game loaded, on the world map; false when it could not be.
bool loadSaved(FrameHarness& harness, const kit::ByteArray& file) {
    kit::ByteArray bytes = file;
    Main::uncompress(bytes);
    return newcomer_walk::loadOnMap(harness, bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: amber_isle_from_save <saved game file> [fights] [-v]");
    const int fights = argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : DEFAULT_FIGHTS;
    const bool verbose = std::strcmp(argv[argc - 1], "-v") == 0;
    kit::ByteArray file;
    if (std::string error; !saved_game_file::read(argv[1], file, error)) return fail(error.c_str());
    FrameHarness harness{640, 448};
    if (!harness.toTitle()) return fail("the title screen never came");
    Main::SHOW_HELP = 999;  // the tutorial turned off in the options
    story_battle::fastestSpeed();
    int won = 0, drawn = 0;
    for (int i = 0; i < fights; ++i) {
        if (!loadSaved(harness, file)) return fail("the saved game did not load");
        kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
        map::MapConfrontation::amber_isle_fight([] {});
        if (!Main::isBattle()) return fail("the rival's fight never began");
        auto battle = Main::getBattle().battle;  // kept alive while it is played
        if (i == 0) story_battle::printTeam(battle->team1, "player"), story_battle::printTeam(battle->team2, "rival");
        const int result = story_battle::playOut(harness, *battle, {.wanted = 0, .apples = true});
        if (result < 0) return fail("the rival's fight never ended");
        won += result == Battle::TEAM1_VICTORY;
        drawn += result == Battle::DRAW;
        if (i == 0 && verbose) story_battle::printLog(4);
    }
    std::printf("Amber Isle from %s: %d of %d won (%d drawn)\n", argv[1], won, fights, drawn);
    return 0;
}
