// How people fare in the first story battle, the rival's fight on Amber Isle: for every
// alignment and every first follower it offers, new games walked as newcomers play them
// (NewcomerWalk.h), every battle fought with a person's hands (PersonsHands.h: the first
// drop two and a half seconds in or later, then one every two seconds or slower, from what
// the hotbar shows, landing two seconds after the look where the figure stood then). The
// team is the one the island gave: the first follower and the first three
// converts, in the order they came. When it first stands at LVL 4 the rival is fought
// (the game saved before and loaded after, as if the player had not gone); the walk goes
// on to LVL 5 and fights again. Run from a build's run folder, where the game's data
// lies; not part of the test suite.
//
//   amber_isle_hands [new games a first follower, 200 by default] [-j<processes>, 3 by default]
//                    [Good, Neutral or Evil ...] [-starter=<a first follower's name>] [-v]
//
// Prints one line a cell, "<alignment> <first follower> LVL <n>: <won>/<games> won (<drawn>
// drawn)", where games counts the walks that reached the level; with -v also a line a
// fight, and with HANDS_TRACE set in the environment the log of every fight not won.
// Every level here is the level the game shows the player (stored level + 1).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AmberIsleFight.h"
#include "Newcomer.h"
#include "NewcomerWalk.h"
#include "PersonsHands.h"
#include "StoryBattle.h"
#include "WorkerProcesses.h"
#include "kit/Random.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "skill/Spell.h"
#include "shell/Main.h"

namespace {

constexpr int DEFAULT_GAMES = 200;
constexpr int DEFAULT_PROCESSES = 3;
constexpr uint64_t FIRST_SEED = 1000;
constexpr std::array<int, 2> GOALS{4, 5};  // the lowest and middle levels of the point's "4-6"
constexpr const char* RESULT = "FIGHT";    // a copy's line: FIGHT <alignment> <kind> <level> <result>

struct Options {
    int games = DEFAULT_GAMES;
    int processes = DEFAULT_PROCESSES;
    bool verbose = false;
    std::vector<std::string> only;  // alignments
    std::string starter;
    WorkerProcesses::Part part;
    bool isCopy = false;
    std::vector<std::string> args;  // as given, for the copies
};

int fail(const char* what) {
    std::fprintf(stderr, "amber_isle_hands: %s\n", what);
    return 1;
}

bool chosen(const Options& o, const newcomer::Plan& plan, int kind) {
    if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), plan.name) == o.only.end()) return false;
    return o.starter.empty() || FollowerType::list.at(static_cast<size_t>(kind))->name == o.starter;
}

// The team as it went in (line, kinds, levels, weapons), the deity's spells and the Apples:
// what -v tells beside each fight, to set against what a person brought.
std::string teamTold() {
    std::ostringstream out;
    const char* sep = "";
    for (const auto& f : Main::player_team) {
        out << sep << f->type->name << " L" << f->level + 1;
        if (auto m = f->getEquip(1); m && m->damage > 0) out << " " << m->name;
        if (auto r = f->getEquip(2); r && r->damage > 0) out << " " << r->name;
        sep = ", ";
    }
    out << "; spells";
    for (size_t s = 1; s < Main::player->spell_lvls.size() && s < skill::Spell::list.size(); ++s)
        if (Main::player->spell_lvls[s] > 0) out << " " << skill::Spell::list[s].name << " " << Main::player->spell_lvls[s];
    out << "; Apples " << Main::item_list[0];
    return out.str();
}

// A fight not won: who stood at its end, and its log (the copies' other lines, which the first
// process prints as they stand).
void trace(const Battle& battle, int result) {
    std::printf("  %s after %d ticks:\n", result == Battle::DRAW ? "drawn" : "lost", battle.ct);
    story_battle::printStanding(battle.team1, "player");
    story_battle::printStanding(battle.team2, "rival");
    story_battle::printLog(4);
}

// Plays this process's share of the games and writes a line a fight.
class Games {
public:
    explicit Games(const Options& options) : o_(options) {}

    int run() {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;  // the tutorial turned off in the options
        story_battle::fastestSpeed();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        for (int i = 0; i < o_.games; ++i) {
            if (!o_.part.mine(i)) continue;
            for (size_t a = 0; a < newcomer::plans().size(); ++a)
                for (size_t k = 0; k < newcomer_walk::STARTERS; ++k)
                    if (chosen(o_, newcomer::plans()[a], newcomer::plans()[a].starters[k]))
                        if (int r = game(a, k, i)) return r;
        }
        return 0;
    }

private:
    const Options& o_;
    FrameHarness harness_{640, 448};
    AmberIsleFight amber_{harness_};

    // Game i of a first follower, seeded as amber_isle_walk's game 3i + k, whose first follower
    // is the same.
    int game(size_t a, size_t k, int i) {
        const newcomer::Plan& plan = newcomer::plans()[a];
        const int starter = plan.starters[k];
        const size_t seed = static_cast<size_t>(i) * newcomer_walk::STARTERS + k;
        kit::Random::seed(FIRST_SEED + seed);
        newcomer_walk::NewcomerWalk walk(harness_, plan, starter, seed);
        walk.withPersonsHands();
        if (!walk.start()) return fail("the world map never came");
        for (int level : GOALS) {
            if (!walk.until(level)) break;
            PersonsHands hands(harness_, 0, (FIRST_SEED + seed) * GOALS.size() + static_cast<size_t>(level));
            const int result = amber_.fight([&](Battle& battle) {
                const int result = story_battle::playOutWith(harness_, battle, [&] { return hands.act(battle); });
                if (std::getenv("HANDS_TRACE") && result != Battle::TEAM1_VICTORY) trace(battle, result);
                return result;
            });
            if (result < 0) return fail("the rival's fight never ended");
            std::printf("%s %zu %d %d %d\n", RESULT, a, starter, level, result);
            if (o_.verbose)
                std::fprintf(stderr, "  %s, %s, game %d: LVL %d after %d won battles: %s; %s\n", plan.name,
                             FollowerType::list.at(static_cast<size_t>(starter))->name.c_str(), i, level, walk.won(),
                             result == Battle::TEAM1_VICTORY ? "won" : result == Battle::DRAW ? "drawn" : "lost",
                             teamTold().c_str());
            if (!amber_.back()) return fail("the saved game did not load");
        }
        return 0;
    }
};

struct Tally {
    int games = 0, won = 0, drawn = 0;
};

// The copies' results summed by alignment, first follower and level, their other lines
// printed; false for a result not understood.
bool tally(const std::vector<std::string>& lines, std::map<std::tuple<size_t, int, int>, Tally>& cells) {
    for (const auto& line : lines) {
        if (line.rfind(RESULT, 0) != 0) {
            std::printf("%s\n", line.c_str());
            continue;
        }
        std::istringstream in(line);
        std::string word;
        size_t a = 0;
        int kind = 0, level = 0, result = 0;
        if (!(in >> word >> a >> kind >> level >> result)) return false;
        Tally& t = cells[{a, kind, level}];
        ++t.games;
        t.won += result == Battle::TEAM1_VICTORY;
        t.drawn += result == Battle::DRAW;
    }
    return true;
}

// Whether some alignment asked for offers a first follower asked for.
bool anyChosen(const Options& o) {
    for (const auto& plan : newcomer::plans())
        for (int kind : plan.starters)
            if (chosen(o, plan, kind)) return true;
    return false;
}

int report(const Options& o) {
    if (!anyChosen(o)) return fail("no alignment asked for offers that first follower");
    WorkerProcesses workers("/proc/self/exe", o.args, o.processes);
    std::vector<std::string> lines;
    const bool ok = workers.gather(lines);
    std::map<std::tuple<size_t, int, int>, Tally> cells;
    if (!tally(lines, cells)) return fail("a copy wrote a result not understood");
    std::printf("Levels are the levels the game shows the player (stored level + 1); %d new games a first\n"
                "follower, walked and fought with a person's hands (PersonsHands.h); games: the walks that\n"
                "reached the level.\n",
                o.games);
    for (size_t a = 0; a < newcomer::plans().size(); ++a) {
        const newcomer::Plan& plan = newcomer::plans()[a];
        for (int kind : plan.starters)
            for (int level : GOALS) {
                if (!chosen(o, plan, kind)) continue;
                const Tally& t = cells[{a, kind, level}];
                std::printf("%s %s LVL %d: %d/%d won (%d drawn)\n", plan.name,
                            FollowerType::list.at(static_cast<size_t>(kind))->name.c_str(), level, t.won, t.games, t.drawn);
            }
    }
    return ok ? 0 : fail("a copy failed; the figures above are short of its games");
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    const std::string STARTER = "-starter=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (WorkerProcesses::parsePart(arg, o.part)) {
            o.isCopy = true;
            continue;
        }
        o.args.push_back(arg);
        if (arg == "-v")
            o.verbose = true;
        else if (arg.rfind("-j", 0) == 0)
            o.processes = std::atoi(arg.c_str() + 2);
        else if (arg.rfind(STARTER, 0) == 0)
            o.starter = arg.substr(STARTER.size());
        else if (arg[0] >= 'A' && arg[0] <= 'Z')
            o.only.push_back(arg);
        else
            o.games = std::atoi(arg.c_str());
    }
    if (o.games <= 0 || o.processes <= 0) {
        std::fprintf(stderr, "usage: amber_isle_hands [new games] [-j<processes>] [Good|Neutral|Evil ...] [-starter=NAME] [-v]\n");
        return 2;
    }
    if (o.isCopy) return Games(o).run();
    // The kinds' names are read with the game's catalogues, which a copy loads; the first
    // process only needs them for its lines.
    FrameHarness harness(640, 448);
    if (!harness.toTitle()) return fail("the title screen never came");
    return report(o);
}
