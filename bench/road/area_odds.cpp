// How often a fair newcomer's team wins the area battles of each band of the places the
// story opens, step by step (the starting island, then the places each story battle
// opens), for each alignment. Seeded battles played headlessly through the real game,
// as amber_isle_odds and road_odds play the story's. A band whose battles are nearly
// all won is no challenge; run from a build's run folder, not part of the test suite.
//
//   area_odds [battles a band, 50 by default] [-v: the first battle's teams of each band]
//
// Every level here is the level the game shows the player (one above the stored one).
//
// Each battle is against a group drawn from the band's groups of the step's new places
// (its enemy side as the area builds it). Beside the wins, the share of the team's hit
// points lost and the followers fallen tell how hard a won battle was. The team is what a fair newcomer brings at
// that step, at the band's own levels (from its lowest member's to its highest's): on
// the island the first follower (each of the three offered, in turn) and the three
// hardiest other kinds met there; later the six hardiest kinds met in the open places;
// armed and led as in road_odds (Newcomer.h, StoryBattle.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "AreaFights.h"
#include "Newcomer.h"
#include "StoryBattle.h"
#include "StoryRoad.h"
#include "kit/Random.h"
#include "shell/Main.h"

namespace {

constexpr int DEFAULT_BATTLES = 50;
constexpr uint64_t FIRST_SEED = 1000;
constexpr size_t ISLAND_TEAM = 4, ROAD_TEAM = 6;
constexpr int ISLAND = 0;  // the story state of a new game

struct Step {
    std::string name;
    int progress;
};

// The island, then one step for each story state the road's battles are met in.
std::vector<Step> steps() {
    std::vector<Step> all{{"Island", ISLAND}};
    for (const auto& fight : story_road::fights()) {
        if (all.back().progress == fight.progress) {
            all.back().name += std::string(", ") + fight.name;
            continue;
        }
        all.push_back({std::string("by ") + fight.name, fight.progress});
    }
    return all;
}

struct Drawn {
    world::EnemyGroup::Ptr group;
    int terrain;
};

class Odds {
public:
    Odds(int battles, bool verbose) : battles_(battles), verbose_(verbose) {}

    int run() {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;
        story_battle::fastestSpeed();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("Levels are the levels the game shows the player (stored level + 1); %d battles a band.\n"
                    "The team: the hardiest kinds the open places offer at the band's levels, each joining at the\n"
                    "level where the road first offers it and grown from there; the open places' chests' weapons.\n",
                    battles_);
        for (const auto& plan : newcomer::plans()) {
            std::set<int> seen;
            for (const auto& step : steps())
                if (int r = stepOdds(plan, step, seen)) return r;
        }
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    int battles_;
    bool verbose_;

    static int fail(const char* what) {
        std::fprintf(stderr, "area_odds: %s\n", what);
        return 1;
    }

    bool newGame(const newcomer::Plan& plan, int starter, int progress) {
        Main::instance->initPlayer("Odds", 0, plan.alignment, starter);
        if (!harness_.until(Main::isMap)) return false;
        if (progress != ISLAND) map::MapPoint::setProgress(progress);
        return true;
    }

    // The band's levels: from its lowest member's to its highest's.
    static std::pair<int, int> levels(const std::vector<Drawn>& groups) {
        int low = 1 << 30, high = 0;
        for (const auto& d : groups)
            for (const auto& f : d.group->team)
                low = std::min(low, newcomer::shown(f->level)), high = std::max(high, newcomer::shown(f->level));
        return {low, high};
    }

    int stepOdds(const newcomer::Plan& plan, const Step& step, std::set<int>& seen) {
        if (!newGame(plan, plan.starters.front(), step.progress)) return fail("the world map never came");
        kit::Random::seed(FIRST_SEED);
        auto places = area_fights::openPlaces();
        std::vector<area_fights::Place> fresh;
        std::string names;
        for (const auto& p : places)
            if (seen.insert(p.point).second) fresh.push_back(p), names += (names.empty() ? "" : ", ") + p.name;
        if (fresh.empty()) return 0;
        std::printf("%s %s: %s\n", plan.name, step.name.c_str(), names.c_str());
        for (int band = 0; band < area_fights::BANDS; ++band) {
            std::vector<Drawn> groups;
            for (const auto& p : fresh)
                for (const auto& g : p.band(band)) groups.push_back({g, p.terrain});
            if (groups.empty()) continue;
            if (int r = bandOdds(plan, step, band, groups)) return r;
        }
        return 0;
    }

    int bandOdds(const newcomer::Plan& plan, const Step& step, int band, const std::vector<Drawn>& groups) {
        auto [low, high] = levels(groups);
        const bool island = step.progress == ISLAND;
        // The team of each first follower (the island's newcomer brings its own).
        std::vector<std::vector<newcomer::Recruit>> teams;
        std::vector<int> chests;
        for (int starter : plan.starters) {
            kit::Random::seed(FIRST_SEED);
            auto places = area_fights::openPlaces();
            auto met = newcomer::kindsMet(places, starter, high);
            teams.push_back(island ? newcomer::hardiest(met, ISLAND_TEAM, low, starter)
                                   : newcomer::hardiest(met, ROAD_TEAM, low));
            chests = newcomer::chestWeapons(places);
            if (!island) break;
        }
        int wins = 0, draws = 0, fallen = 0;
        double lost = 0, ticks = 0;
        for (int i = 0; i < battles_; ++i) {
            kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
            newcomer::raiseTeam(plan, teams[static_cast<size_t>(i) % teams.size()], low, high, chests,
                               static_cast<size_t>(i));
            const Drawn& drawn = groups[static_cast<size_t>(kit::random() * groups.size())];
            auto battle = area_fights::startBattle(*drawn.group, drawn.terrain);
            if (verbose_ && i == 0)
                story_battle::printTeam(battle->team1, "player"), story_battle::printTeam(battle->team2, "enemy");
            int result = story_battle::playOut(harness_, *battle);
            if (result < 0) return fail("a battle never ended");
            wins += result == Battle::TEAM1_VICTORY;
            draws += result == Battle::DRAW;
            double hp = 0, max = 0;
            for (const auto& f : Main::player_team) {
                hp += f->hp(), max += f->max_hp();
                fallen += f->hp() <= 0;
            }
            lost += max > 0 ? 1 - hp / max : 0;
            ticks += battle->ct;
        }
        std::printf("  band %d, LVL %d-%d, deity LVL %d: %d/%d won (%d drawn); hit points lost %.0f%%, "
                    "%.2f followers fallen, %.0f ticks a battle\n",
                    band, low, high, newcomer::shown(Main::player->level), wins, battles_, draws, 100 * lost / battles_,
                    static_cast<double>(fallen) / battles_, ticks / battles_);
        return 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    int battles = DEFAULT_BATTLES;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) verbose = true;
        else battles = std::atoi(argv[i]);
    }
    if (battles <= 0) {
        std::fprintf(stderr, "usage: area_odds [battles] [-v]\n");
        return 2;
    }
    return Odds(battles, verbose).run();
}
