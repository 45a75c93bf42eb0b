// How a newcomer fares on its island and in the first story battle, the rival's fight
// on Amber Isle, walked as a new game really goes (NewcomerWalk.h): for each alignment
// and each of its three first followers in turn, a new game is played through the
// island's battles as they come until its team of four first stands at LVL 4; the rival
// is fought there with that team and deity (the game saved before and loaded after, as
// if the player had not gone); the walk goes on to LVL 5 and fights again. Run from a
// build's run folder, where the game's data lies; not part of the test suite.
//
//   amber_isle_walk [new games an alignment, 200 by default] [Good, Neutral or Evil ...]
//                   [-v: a line for every new game] [-place=<a place's name>: the walks kept
//                   to that place] [-starter=<a first follower's name>: every new game's]
//                   [-keep=<folder>: the game saved there, in the run folder, the moment each
//                   walk's team first stands at LVL 4 and at LVL 5, as "<alignment>-<first
//                   follower>-<game>-lvl<n>", a file the title's Load Game takes from saves/]
//
// Every level here is the level the game shows the player (stored level + 1).
//
// It reports, for each alignment: the first area battle (the first follower alone, as
// a new game's team is) by first follower; the won battles of the road to LVL 4 and to
// LVL 5, the battles lost on the way, and each band's share and wins; the experience
// each follower gains in a won battle of band 0, and how many of those give none; and
// the rival's fight at LVL 4 and LVL 5, by first follower, with the deity's level and
// spells as they stood.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AmberIsleFight.h"
#include "BenchFolder.h"
#include "Newcomer.h"
#include "NewcomerWalk.h"
#include "StoryBattle.h"
#include "kit/Random.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "skill/Spell.h"

namespace {

constexpr int DEFAULT_GAMES = 200;
constexpr uint64_t FIRST_SEED = 1000;
constexpr int LABEL_LOW = 4, LABEL_MID = 5;  // the lowest and middle levels of the point's "4-6"
constexpr std::array<int, 2> GOALS{LABEL_LOW, LABEL_MID};
constexpr int BANDS = 4;

struct Tally {
    int tried = 0, won = 0, drawn = 0;
};

// What an alignment's walks gathered.
struct Gathered {
    std::map<int, Tally> first;                        // first area battle by first follower
    std::array<std::map<int, Tally>, GOALS.size()> amber;  // the rival's fight by goal and first follower
    std::array<std::vector<int>, GOALS.size()> roads;  // won battles to each goal
    std::array<int, GOALS.size()> never{};             // walks that never got there
    std::array<Tally, BANDS + 1> bands;                // area battles by band (the last: others)
    std::map<int, std::vector<int>> shares;            // experience a follower, won band-0 battles, by place
    int lost = 0, chests = 0, unique = 0, weapons = 0, stuck = 0, games = 0;
    std::array<int, GOALS.size()> deityLevel{};
    std::string spells;
};

// Which newcomers the walks make: every place and the first followers in turn unless
// kept to one place or one first follower.
struct Newcomers {
    std::string place, starter, keep;  // keep: the folder of -keep, none when empty
};

class Walks {
public:
    Walks(int games, bool verbose, std::vector<std::string> only, Newcomers newcomers)
        : games_(games), verbose_(verbose), only_(std::move(only)), newcomers_(std::move(newcomers)) {}

    int run() {
        if (!harness_.toTitle()) return fail("the title screen never came");
        if (!newcomers_.starter.empty() && starterKind() < 0) return fail("no follower kind has that name");
        Main::SHOW_HELP = 999;  // the tutorial turned off in the options
        story_battle::fastestSpeed();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("Levels are the levels the game shows the player (stored level + 1); %d new games an alignment,\n"
                    "the first followers in turn. Each new game is walked as NewcomerWalk.h says; where the bench\n"
                    "stands in for the player's hands (spells bought in a plan's order, converts put in the team,\n"
                    "weapons handed out, leaving to heal, reloading after a loss) it calls what the game's menus call.\n",
                    games_);
        for (const auto& plan : newcomer::plans()) {
            if (!only_.empty() && std::find(only_.begin(), only_.end(), plan.name) == only_.end()) continue;
            Gathered g;
            for (int i = std::getenv("WALK_FROM") ? std::atoi(std::getenv("WALK_FROM")) : 0; i < games_; ++i)
                if (int r = game(plan, i, g)) return r;
            print(plan, g);
        }
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    int games_;
    bool verbose_;
    std::vector<std::string> only_;
    Newcomers newcomers_;

    // The kind the first follower is kept to, -1 for none of that name.
    int starterKind() const {
        for (size_t k = 0; k < FollowerType::list.size(); ++k)
            if (FollowerType::list[k] && FollowerType::list[k]->name == newcomers_.starter) return static_cast<int>(k);
        return -1;
    }

    static int fail(const char* what) {
        std::fprintf(stderr, "amber_isle_walk: %s\n", what);
        return 1;
    }

    int game(const newcomer::Plan& plan, int i, Gathered& g) {
        const int starter = newcomers_.starter.empty() ? plan.starters[static_cast<size_t>(i) % plan.starters.size()] : starterKind();
        kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
        newcomer_walk::NewcomerWalk walk(harness_, plan, starter, static_cast<size_t>(i));
        walk.stayIn(newcomers_.place);
        if (!walk.start())
            return fail(newcomers_.place.empty() ? "the world map never came"
                                                 : "the world map never came, or no place of the island has that name");
        ++g.games;
        if (verbose_) std::printf("  %s, %s:", plan.name, FollowerType::list.at(starter)->name.c_str());
        for (size_t k = 0; k < GOALS.size(); ++k) {
            if (!walk.until(GOALS[k])) {
                ++g.never[k];
                if (verbose_) std::printf(" never at LVL %d (%d won)", GOALS[k], walk.won());
                break;
            }
            g.roads[k].push_back(walk.won());
            keep(plan, starter, i, GOALS[k]);
            int result = amberIsle();
            if (result < 0) return fail("the rival's fight never ended");
            Tally& t = g.amber[k][starter];
            ++t.tried;
            t.won += result == Battle::TEAM1_VICTORY;
            t.drawn += result == Battle::DRAW;
            g.deityLevel[k] = newcomer::shown(Main::player->level);
            if (verbose_) std::printf(" LVL %d after %d won: %s;", GOALS[k], walk.won(), result == Battle::TEAM1_VICTORY ? "won" : "lost");
            if (!back()) return fail("the saved game did not load");
        }
        if (verbose_) std::printf("\n");
        g.spells.clear();
        for (size_t s = 1; s < Main::player->spell_lvls.size() && s < skill::Spell::list.size(); ++s)
            if (Main::player->spell_lvls[s] > 0)
                g.spells += (g.spells.empty() ? "" : ", ") + skill::Spell::list[s].name + " L" + std::to_string(Main::player->spell_lvls[s]);
        gather(walk, starter, g);
        return 0;
    }

    void gather(const newcomer_walk::NewcomerWalk& walk, int starter, Gathered& g) {
        if (walk.firstBattle() >= 0) {
            ++g.first[starter].tried;
            g.first[starter].won += walk.firstBattle();
        }
        for (const auto& b : walk.battles()) {
            Tally& t = g.bands[b.band >= 0 && b.band < BANDS ? static_cast<size_t>(b.band) : BANDS];
            ++t.tried;
            t.won += b.won;
            g.lost += !b.won;
            if (b.won && b.band == 0 && b.share >= 0) g.shares[b.place].push_back(b.share);
        }
        g.chests += walk.chestsOpened();
        g.unique += walk.uniqueOpened();
        g.weapons += walk.weaponsGiven();
        g.stuck += walk.stuck();
    }

    AmberIsleFight amber_{harness_};

    // The game as it stands, written as a save file into the folder named by -keep, if any.
    void keep(const newcomer::Plan& plan, int starter, int i, int level) const {
        if (newcomers_.keep.empty()) return;
        kit::ByteArray bytes;
        Main::save(bytes);
        Main::compress(bytes);
        const std::filesystem::path folder = BenchFolder::runFolder() / newcomers_.keep;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string name = std::string(plan.name) + "-" + FollowerType::list.at(starter)->name + "-" + std::to_string(i) + "-lvl" + std::to_string(level);
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.length()));
        if (!out) std::fprintf(stderr, "amber_isle_walk: %s not written\n", (folder / name).c_str());
    }

    // The rival's fight on Amber Isle with the team and deity as they stand, played by the
    // newcomer's hands of StoryBattle.h; the result, or -1 when it never came.
    int amberIsle() {
        return amber_.fight([this](Battle& battle) {
            const bool trace = std::getenv("WALK_TRACE") != nullptr;
            if (trace) {
                story_battle::printTeam(battle.team1, "player"), story_battle::printTeam(battle.team2, "rival");
                std::printf("  deity mp %d/%d + %d/%d, ", Main::player->mp_deity, Main::player->max_deity, Main::player->mp_follower, Main::player->max_follower);
                story_battle::printSpells(*Main::player);
                std::printf("\n");
            }
            int result = story_battle::playOut(harness_, battle, {.wanted = 0, .apples = true});
            if (std::getenv("WALK_TEAMS")) {
                std::printf("TEAM %d", result);
                for (const auto& f : Main::player_team) std::printf(" %d", f->type->id);
                std::printf("\n");
            }
            if (trace) story_battle::printLog(4);
            return result;
        });
    }

    // The game as it was saved before the fight, on the world map.
    bool back() { return amber_.back(); }

    static void printTally(const char* what, const std::map<int, Tally>& byStarter) {
        Tally all;
        for (const auto& [kind, t] : byStarter) all.tried += t.tried, all.won += t.won, all.drawn += t.drawn;
        std::printf("  %s: %d/%d won (%d drawn) —", what, all.won, all.tried, all.drawn);
        for (const auto& [kind, t] : byStarter) std::printf(" %s %d/%d", FollowerType::list.at(kind)->name.c_str(), t.won, t.tried);
        std::printf("\n");
    }

    // "<where> 1.05 (none in 7%)": the mean and the share of battles that gave nothing.
    static void printShares(const char* where, const std::vector<int>& shares) {
        if (shares.empty()) return;
        double mean = 0;
        int none = 0;
        for (int s : shares) mean += s, none += s == 0;
        const double n = static_cast<double>(shares.size());
        std::printf(" %s %.2f (none in %.0f%%);", where, mean / n, 100 * none / n);
    }

    void print(const newcomer::Plan& plan, Gathered& g) const {
        std::printf("\n%s player, %d new games (a real walk: the new game's first follower at LVL 4, converts at their\n"
                    "foe's level, the game's experience, weapons only from chests the walk opened)", plan.name, g.games);
        if (!newcomers_.place.empty()) std::printf(", every walk in %s alone", newcomers_.place.c_str());
        std::printf(":\n");
        printTally("first area battle, the first follower alone", g.first);
        for (size_t k = 0; k < GOALS.size(); ++k) {
            auto& road = g.roads[k];
            std::sort(road.begin(), road.end());
            std::printf("  the road to a team of four at LVL %d: %d won battles (10th-90th percentile %d-%d), never there %d\n",
                        GOALS[k], newcomer::percentile(road, 50), newcomer::percentile(road, 10), newcomer::percentile(road, 90), g.never[k]);
        }
        const double games = std::max(g.games, 1);
        std::printf("  area battles on the way: %d lost; walks stuck %d\n", g.lost, g.stuck);
        std::printf("  a walk to LVL %d opened %.1f treasure chests and %.1f unique chests, and handed out %.1f weapons\n",
                    GOALS.back(), g.chests / games, g.unique / games, g.weapons / games);
        for (size_t b = 0; b <= BANDS; ++b)
            if (g.bands[b].tried > 0)
                std::printf("    %s: %d fought, %d won\n", b < BANDS ? ("band " + std::to_string(b)).c_str() : "other", g.bands[b].tried, g.bands[b].won);
        std::printf("  experience a follower gains in a won band-0 battle:");
        std::vector<int> all;
        for (const auto& [place, shares] : g.shares) {
            printShares(place >= 0 ? map::MapPoint::list[static_cast<size_t>(place)]->name.c_str() : "elsewhere", shares);
            all.insert(all.end(), shares.begin(), shares.end());
        }
        printShares("in all", all);
        std::printf("\n");
        for (size_t k = 0; k < GOALS.size(); ++k) {
            std::string what = "Amber Isle, team at LVL " + std::to_string(GOALS[k]) + ", deity LVL " + std::to_string(g.deityLevel[k]);
            printTally(what.c_str(), g.amber[k]);
        }
        std::printf("  the last walk's spells: %s\n", g.spells.empty() ? "none" : g.spells.c_str());
    }
};

} // namespace

int main(int argc, char** argv) {
    int games = DEFAULT_GAMES;
    bool verbose = false;
    std::vector<std::string> only;
    Newcomers newcomers;
    const std::string PLACE = "-place=", STARTER = "-starter=", KEEP = "-keep=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-v")
            verbose = true;
        else if (arg.starts_with(PLACE))
            newcomers.place = arg.substr(PLACE.size());
        else if (arg.starts_with(STARTER))
            newcomers.starter = arg.substr(STARTER.size());
        else if (arg.starts_with(KEEP))
            newcomers.keep = arg.substr(KEEP.size());
        else if (argv[i][0] >= 'A' && argv[i][0] <= 'Z')
            only.emplace_back(argv[i]);
        else
            games = std::atoi(argv[i]);
    }
    if (games <= 0) {
        std::fprintf(stderr, "usage: amber_isle_walk [new games] [-v] [Good|Neutral|Evil ...] [-place=NAME] [-starter=NAME] [-keep=FOLDER]\n");
        return 2;
    }
    return Walks(games, verbose, std::move(only), std::move(newcomers)).run();
}
