// How a newcomer fares on the way to the first story battle, the rival's fight on Amber
// Isle, and in it, for each alignment, played headlessly through the real game, with a
// team put together rather than walked (amber_isle_walk walks a real new game). Run
// from a build's run folder, where the game's data lies; not part of the test suite.
//
//   amber_isle_odds [battles, 200 by default] [-v: the first battle's teams and log]
//                   [L<level> or <low>-<high> ...: the team's levels; L4 L5 L6 by default]
//                   [Good, Neutral or Evil ...: only those alignments]
//
// Every level here is the level the game shows the player (one above the stored one).
//
// The road: how many won area battles a new game needs before its team of four stands
// at LVL 4, and at LVL 5. A new game begins (its first follower at the level the game
// gives it); the newcomer fights the groups of its starting island nearest first (each
// battle a group drawn from the band as the area places them, sixteen a band in each of
// the three places, the places in turn) and, in each battle until it has four
// followers, converts the highest-levelled foe of a kind it does not own yet. Every
// battle is counted as won by the whole team and settled by the game's own rules. The
// island holds 3 x 64 groups; a team that needs more never gets there on the island.
//
// Amber Isle: seeded battles for each alignment and team level. The team is the best a
// newcomer could bring: the follower chosen at the start (each of the three offered, in
// turn) and the three hardiest other kinds its island's groups hold, each grown from the
// level at which the island first offers it; with the weapons of the island's unique
// chests, trapped ones too (its groups carry none);
// the deity risen with them has spent its spell points as newcomer::plans() says, and
// moves the mana slider as a player does (StoryBattle.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AreaFights.h"
#include "Newcomer.h"
#include "StoryBattle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace {

constexpr int DEFAULT_BATTLES = 200;
constexpr uint64_t FIRST_SEED = 1000;
constexpr int TEAM = 4;             // Amber Isle takes a team of exactly four
constexpr int ROAD_GAMES = 60;      // new games a first follower, for the road's count
constexpr int PER_BAND = 16;        // battles a band in each place
constexpr int ISLAND_GROUPS = 3 * 64;
constexpr int LABEL_LOW = 4, LABEL_MID = 5;  // the lowest and middle levels of the point's "4-6"
constexpr int ROAD_GOALS[] = {LABEL_LOW, LABEL_MID};

struct Band {
    int low, high;  // shown levels
};

int lowestLevel() {
    int lowest = 1 << 30;
    for (const auto& f : Main::player_team) lowest = std::min(lowest, newcomer::shown(f->level));
    return Main::player_team.size() < TEAM ? 0 : lowest;
}

class Odds {
public:
    Odds(int battles, bool verbose, std::vector<Band> bands, std::vector<std::string> only)
        : battles_(battles), verbose_(verbose), bands_(std::move(bands)), only_(std::move(only)) {}

    int run() {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;
        story_battle::fastestSpeed();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("Levels are the levels the game shows the player (stored level + 1).\n\n");
        std::printf("The road: won area battles before the team of four stands at LVL 4 and at LVL 5\n"
                    "(median, 10th-90th percentile, over %d new games; more than %d: never on the island)\n",
                    ROAD_GAMES * 3, ISLAND_GROUPS);
        for (const auto& plan : newcomer::plans())
            if (chosen(plan) && !road(plan)) return fail("the world map never came");
        std::printf("\nAmber Isle, %d battles a line. The team is put together, not walked: the first follower\n"
                    "and the three hardiest other kinds of its island, each grown from the level where the island\n"
                    "first offers it, with the island's chests' weapons (amber_isle_walk walks a real new game)\n",
                    battles_);
        for (const auto& plan : newcomer::plans())
            for (const Band& band : bands_)
                if (chosen(plan))
                if (int r = amber(plan, band)) return r;
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    int battles_;
    bool verbose_;
    std::vector<Band> bands_;
    std::vector<std::string> only_;

    bool chosen(const newcomer::Plan& plan) const {
        return only_.empty() || std::find(only_.begin(), only_.end(), plan.name) != only_.end();
    }

    static int fail(const char* what) {
        std::fprintf(stderr, "amber_isle_odds: %s\n", what);
        return 1;
    }

    bool newGame(const newcomer::Plan& plan, int starter) {
        Main::instance->initPlayer("Odds", 0, plan.alignment, starter);
        return harness_.until(Main::isMap);
    }

    // The first follower and the three hardiest kinds a newcomer converts on its island.
    static std::vector<newcomer::Recruit> teamOf(int starter, const std::vector<area_fights::Place>& island) {
        return newcomer::hardiest(newcomer::kindsMet(island, starter, LABEL_MID), TEAM, LABEL_LOW, starter);
    }

    // One new game's count of won battles to each goal (ISLAND_GROUPS + 1: never).
    std::vector<int> walk() {
        auto island = area_fights::openPlaces();
        std::vector<int> reached(std::size(ROAD_GOALS), ISLAND_GROUPS + 1);
        int won = 0;
        for (int band = 0; band < area_fights::BANDS; ++band)
            for (int n = 0; n < PER_BAND; ++n)
                for (const auto& place : island) {
                    auto groups = place.band(band);
                    if (groups.empty()) continue;
                    auto& group = *groups[static_cast<size_t>(kit::random() * groups.size())];
                    area_fights::settleWin(group, convertFrom(group));
                    fillTeam();
                    ++won;
                    for (size_t g = 0; g < std::size(ROAD_GOALS); ++g)
                        if (reached[g] > won && lowestLevel() >= ROAD_GOALS[g]) reached[g] = won;
                    if (reached.back() <= won) return reached;
                }
        return reached;
    }

    // The foe a newcomer converts while its team is short: the highest-levelled of a kind
    // it does not own yet; none when the team is full.
    static FollowerPtr convertFrom(const world::EnemyGroup& group) {
        if (Main::player_team.size() + Main::player_reserves.size() >= TEAM) return nullptr;
        FollowerPtr best;
        for (const auto& f : group.team)
            if (Main::getOwnFollower(f->type->id) == 0 && (!best || f->level > best->level)) best = f;
        return best;
    }

    // A convert waits among the reserves; the newcomer puts it in the team.
    static void fillTeam() {
        while (Main::player_team.size() < TEAM && !Main::player_reserves.empty()) {
            Main::player_team.push_back(Main::player_reserves.front());
            Main::player_reserves.erase(Main::player_reserves.begin());
        }
    }

    bool road(const newcomer::Plan& plan) {
        std::vector<std::vector<int>> counts(std::size(ROAD_GOALS));
        for (int starter : plan.starters)
            for (int game = 0; game < ROAD_GAMES; ++game) {
                kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(game));
                if (!newGame(plan, starter)) return false;
                auto reached = walk();
                for (size_t g = 0; g < reached.size(); ++g) counts[g].push_back(reached[g]);
            }
        std::printf("%-7s player:", plan.name);
        for (size_t g = 0; g < counts.size(); ++g) {
            std::sort(counts[g].begin(), counts[g].end());
            std::printf("  LVL %d after %d (%d-%d)", ROAD_GOALS[g], newcomer::percentile(counts[g], 50), newcomer::percentile(counts[g], 10),
                        newcomer::percentile(counts[g], 90));
        }
        std::printf("\n");
        return true;
    }

    int amber(const newcomer::Plan& plan, const Band& band) {
        int wins = 0, draws = 0;
        long ticks = 0;
        for (int i = 0; i < battles_; ++i) {
            const int starter = plan.starters[static_cast<size_t>(i) % plan.starters.size()];
            kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
            if (!newGame(plan, starter)) return fail("the world map never came");
            auto island = area_fights::openPlaces();
            newcomer::raiseTeam(plan, teamOf(starter, island), band.low, band.high,
                                newcomer::chestWeapons(island), static_cast<size_t>(i));
            bool verbose = verbose_ && i < static_cast<int>(plan.starters.size());
            int result = fight(ticks, verbose);
            if (result < 0) return fail("a battle never ended");
            wins += result == Battle::TEAM1_VICTORY;
            draws += result == Battle::DRAW;
        }
        const Deity& deity = *Main::player;
        std::printf("%-7s player, team at LVL %d-%d, deity LVL %d, last battle's spells ", plan.name, band.low, band.high,
                    newcomer::shown(deity.level));
        story_battle::printSpells(deity);
        std::printf(": %d/%d won (%d drawn), %.1f ticks a battle\n", wins, battles_, draws,
                    static_cast<double>(ticks) / battles_);
        return 0;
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
        if (verbose) {
            story_battle::printLog(2);
            std::printf("  mana split at the end, deity's pool / followers' pool: %d / %d\n", Main::player->max_deity,
                        Main::player->max_follower);
        }
        return result;
    }
};

} // namespace

int main(int argc, char** argv) {
    int battles = DEFAULT_BATTLES;
    bool verbose = false;
    std::vector<Band> bands;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        int low = 0, high = 0;
        if (std::strcmp(argv[i], "-v") == 0)
            verbose = true;
        else if (std::sscanf(argv[i], "%d-%d", &low, &high) == 2 && low >= 1 && high >= low)
            bands.push_back({low, high});
        else if (argv[i][0] == 'L' && std::sscanf(argv[i] + 1, "%d", &low) == 1 && low >= 1)
            bands.push_back({low, low});
        else if (argv[i][0] >= 'A' && argv[i][0] <= 'Z')
            only.emplace_back(argv[i]);
        else
            battles = std::atoi(argv[i]);
    }
    if (battles <= 0) {
        std::fprintf(stderr, "usage: amber_isle_odds [battles] [-v] [L<level> | <low>-<high> ...] [Good|Neutral|Evil ...]\n");
        return 2;
    }
    if (bands.empty()) bands = {{4, 4}, {5, 5}, {6, 6}};
    return Odds(battles, verbose, std::move(bands), std::move(only)).run();
}
