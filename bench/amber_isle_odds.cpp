// How often a newcomer's team wins the first story battle, the rival's fight on Amber
// Isle: 200 seeded battles for each team, played headlessly through the real game. The
// fight builds the rival, its spells and its team; the battle screen drives the battle
// frame by frame; the player's deity casts from its hotbar whenever its wait is over.
// Run from a build's run folder, where the game's data lies; not part of the test suite.
//
//   amber_isle_odds [battles, 200 by default] [-v: the first battle's log of each team]
//                   [LOW-HIGH ...: follower levels as the player sees them; 3-4 5-6 by default]
//
// The player's team is what the first places of each alignment's starting island give a
// newcomer: the follower chosen at the start and three like-minded kinds met there and
// converted, raised from the first level by battles (so each carries the small growth
// bonus of every level gained), with only the weapons every follower is born with (the
// groups of the first places carry no others). Its deity has risen with them by the
// experience of those battles, and has spent every spell point on its own wing's attack.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "StoryBattle.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "skill/BattleLog.h"

namespace {

constexpr int DEFAULT_BATTLES = 200;
constexpr uint64_t FIRST_SEED = 1000;

struct Newcomer {
    const char* alignmentName;
    int alignment;
    std::vector<int> kinds;  // the first follower, then three met on the starting island
    int attack;              // the spell its points go to
};

struct Band {
    int low, high;  // follower levels as the player sees them
};

// Good: Glade Archer; Militia Guard, Farmhand, Village Nurse of Grandyn Hills; Smite.
// Neutral: Gnoll Scrapper; Grey Wolf, Woods Poacher of Graywood, Shore Turtle of Azure
// Shore; Paralyze. Evil: Tusked Raider; Tundra Hunter of Graymont Pass, Tusked Guard and
// Grotto Sneak of Keep Graymont; Shadow Chain.
const Newcomer NEWCOMERS[] = {
    {"Good", 2, {2, 12, 10, 11}, 11},
    {"Neutral", 1, {8, 16, 14, 23}, 3},
    {"Evil", 0, {3, 24, 27, 21}, 19},
};

void printLog() {
    if (!skill::BattleLog::log) return;
    for (const auto& entry : *skill::BattleLog::log) {
        std::printf("  %s\n", entry.title.c_str());
        for (const auto& line : entry.children) std::printf("      %s\n", line.c_str());
    }
}

class Odds {
public:
    Odds(int battles, bool verbose, std::vector<Band> bands) : battles_(battles), verbose_(verbose), bands_(std::move(bands)) {}

    int run() {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        for (const Newcomer& who : NEWCOMERS) {
            Main::instance->initPlayer("Odds", 0, who.alignment, who.kinds.front());
            if (!harness_.until(Main::isMap)) return fail("the world map never came");
            for (const Band& band : bands_) {
                int wins = 0, draws = 0;
                long ticks = 0;
                for (int i = 0; i < battles_; ++i) {
                    kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
                    story_battle::raiseNewcomer(who.alignment, who.kinds, band.low, band.high, who.attack);
                    bool verbose = verbose_ && i == 0;
                    int result = fight(ticks, verbose);
                    if (result < 0) return fail("a battle never ended");
                    wins += result == Battle::TEAM1_VICTORY;
                    draws += result == Battle::DRAW;
                }
                const Deity& deity = *Main::player;
                std::printf("%-7s player, team at levels %d-%d, deity level %d with %s L%d: %d/%d won (%d drawn), "
                            "%.1f ticks a battle\n",
                            who.alignmentName, band.low, band.high, deity.level + 1,
                            skill::Spell::list[who.attack].name.c_str(), deity.spell_lvls[who.attack], wins, battles_,
                            draws, static_cast<double>(ticks) / battles_);
            }
        }
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    int battles_;
    bool verbose_;
    std::vector<Band> bands_;

    static int fail(const char* what) {
        std::fprintf(stderr, "amber_isle_odds: %s\n", what);
        return 1;
    }

    // Plays the fight to its result; the result, or -1 when it never came.
    int fight(long& ticks, bool verbose) {
        map::MapConfrontation::amber_isle_fight([] {});
        if (!Main::isBattle()) return -1;
        auto battle = Main::getBattle().battle;
        if (verbose) story_battle::printTeam(battle->team1, "player"), story_battle::printTeam(battle->team2, "rival");
        int result = story_battle::playOut(harness_, *battle);
        if (result < 0) return result;
        ticks += battle->ct;
        if (verbose) printLog();
        return result;
    }
};

} // namespace

int main(int argc, char** argv) {
    int battles = DEFAULT_BATTLES;
    bool verbose = false;
    std::vector<Band> bands;
    for (int i = 1; i < argc; ++i) {
        int low = 0, high = 0;
        if (std::strcmp(argv[i], "-v") == 0)
            verbose = true;
        else if (std::sscanf(argv[i], "%d-%d", &low, &high) == 2 && low >= 1 && high >= low)
            bands.push_back({low, high});
        else
            battles = std::atoi(argv[i]);
    }
    if (battles <= 0) {
        std::fprintf(stderr, "usage: amber_isle_odds [battles] [-v] [LOW-HIGH ...]\n");
        return 2;
    }
    if (bands.empty()) bands = {{3, 4}, {5, 6}};
    return Odds(battles, verbose, std::move(bands)).run();
}
