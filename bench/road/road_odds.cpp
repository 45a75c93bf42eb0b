// How a newcomer's team fares in each battle the story requires after Amber Isle: the
// island deities, the rival on the road, the goddesses' duels, the rival again, Aia and
// the tournament's two rounds. Seeded battles played headlessly through the real game,
// as amber_isle_odds plays the first one. Run from a build's run folder, where the
// game's data lies; not part of the test suite.
//
//   road_odds [battles, 100 by default] [-v: the first battle's teams of each fight, and
//              who stands at its end]
//             [name ...: only the fights named, e.g. Ell Aia; only the alignments named,
//              Good, Neutral or Evil]
//
// Every level here is the level the game shows the player (one above the stored one).
//
// The player's team is what the road has given a fair newcomer by then: the six
// hardiest kinds in the enemy groups of the places the story has opened (quests'
// guards and bosses included), at the levels the point's window announces, each grown
// from the level at which the road first offers it; each carries the weapons its kind's groups carry there at those
// levels, and the open places' unique chests arm whoever gains by them. The deity has
// risen with them, has spent its spell points as newcomer::plans() says, and moves the
// mana slider as a player does (StoryBattle.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AreaFights.h"
#include "Newcomer.h"
#include "StoryBattle.h"
#include "StoryRoad.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Random.h"
#include "shell/Main.h"

namespace {

constexpr int DEFAULT_BATTLES = 100;
constexpr size_t TEAM = 6;
constexpr uint64_t FIRST_SEED = 1000;

class Odds {
public:
    Odds(int battles, bool verbose, std::vector<std::string> only)
        : battles_(battles), verbose_(verbose) {
        for (auto& name : only)
            (name == "Good" || name == "Neutral" || name == "Evil" ? alignments_ : only_).push_back(std::move(name));
    }

    int run() {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;
        story_battle::fastestSpeed();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("Levels are the levels the game shows the player (stored level + 1); %d battles a line.\n"
                    "The team: the six hardiest kinds the open places offer at its levels, each joining at the\n"
                    "level where the road first offers it and grown from there; the open places' chests' weapons.\n",
                    battles_);
        for (const auto& fight : story_road::fights()) {
            if (!chosen(fight.name, only_)) continue;
            for (const auto& plan : newcomer::plans())
                if (chosen(plan.name, alignments_))
                    if (int r = odds(fight, plan)) return r;
        }
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    int battles_;
    bool verbose_;
    std::vector<std::string> only_, alignments_;

    static int fail(const char* what) {
        std::fprintf(stderr, "road_odds: %s\n", what);
        return 1;
    }

    // Whether a name is among those asked for (by its first letters), or none was asked.
    static bool chosen(const std::string& name, const std::vector<std::string>& asked) {
        if (asked.empty()) return true;
        for (const auto& a : asked)
            if (name.rfind(a, 0) == 0) return true;
        return false;
    }

    int odds(const story_road::Fight& fight, const newcomer::Plan& plan) {
        Main::instance->initPlayer("Odds", 0, plan.alignment, plan.starters.front());
        if (!harness_.until(Main::isMap)) return fail("the world map never came");
        map::MapPoint::setProgress(fight.progress);
        kit::Random::seed(FIRST_SEED);
        auto places = area_fights::openPlaces();
        auto team = newcomer::hardiest(newcomer::kindsMet(places, plan.starters.front(), fight.high), TEAM, fight.low);
        auto chests = newcomer::chestWeapons(places);
        int wins = 0, draws = 0;
        for (int i = 0; i < battles_; ++i) {
            kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
            newcomer::raiseTeam(plan, team, fight.low, fight.high, chests, static_cast<size_t>(i));
            if (verbose_ && i == 0) story_battle::printTeam(Main::player_team);
            fight.start([] {});
            if (!Main::isBattle()) return fail("the battle never came");
            auto battle = Main::getBattle().battle;  // kept alive while it is played
            int result = story_battle::playOut(harness_, *battle);
            if (result < 0) return fail("a battle never ended");
            if (verbose_ && (i == 0 || result == Battle::DRAW || std::getenv("ROAD_ALL"))) {
                std::printf("  after %d ticks:\n", battle->ct);
                story_battle::printStanding(battle->team1, "player"), story_battle::printStanding(battle->team2, "enemy");
                if (std::getenv("ROAD_TRACE")) story_battle::printLog(4, 70);
            }
            wins += result == Battle::TEAM1_VICTORY;
            draws += result == Battle::DRAW;
        }
        std::printf("%-13s %-7s player, team at LVL %d-%d, deity LVL %d, last battle's spells ", fight.name, plan.name, fight.low,
                    fight.high, newcomer::shown(Main::player->level));
        story_battle::printSpells(*Main::player);
        std::printf(": %d/%d won (%d drawn)\n", wins, battles_, draws);
        return 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    int battles = DEFAULT_BATTLES;
    bool verbose = false;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0)
            verbose = true;
        else if (argv[i][0] >= '0' && argv[i][0] <= '9')
            battles = std::atoi(argv[i]);
        else
            only.emplace_back(argv[i]);
    }
    if (battles <= 0) {
        std::fprintf(stderr, "usage: road_odds [battles] [-v] [fight or alignment name ...]\n");
        return 2;
    }
    return Odds(battles, verbose, std::move(only)).run();
}
