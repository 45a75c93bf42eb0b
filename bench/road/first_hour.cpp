// How long a newcomer takes to bring the team to the levels the story fights announce: whole
// games (RoadPlayer, as whole_road plays them) from the title's New Game, at a person's pace
// (battles at the speed a new game plays them, the open places' battles fought by a person's
// hands, PersonsHands.h, and the places walked by what the screen has shown, NewcomerWalk's
// bySight), each stopped before a step of the story. For every
// announced low level on the way (4 for Amber Isle, 7 for Lindi's Stand and Tak's Pass, 12
// for the Mainland Road, ...) it tells when the team, as many as the fight takes, and the
// deity first all stood at it: the battles fought in the open places before (and those
// lost), the game time, the part of it spent in battle, the cells walked, the targets that
// stood on the screen beyond a click's short search (NewcomerWalk's Spent), and a person's
// time: the game time and READ_SECONDS a battle for the pages a person reads after it
// (the guard's words, the results, the levels and skills learnt), which the road's hands
// close at once. Run from a release build's run folder; not part of the test suite.
//
//   first_hour [Good|Neutral|Evil] [first follower: 1..3 or a kind's name] [-games=<a start's games, 3>]
//              [-seed=<the first game's seed, 1; the others follow it>]
//              [-until=<the step to stop before, 2: after the island's second fight>]
//              [-quick: at the road's own pace, the fastest battles, the program's hands and a
//               walk that knows the places]
//
// Each game prints whole_road's lines, then a line a level reached and where its battles
// were fought (a place's battles, their time and the experience each follower gained on
// average); the closing table gives, for each alignment and first follower, the median of
// its games and their range, and the places' battles a game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Newcomer.h"
#include "RoadPlayer.h"
#include "frame/FrameHarness.h"
#include "kit/SoundMixer.h"
#include "map/MapPoint.h"
#include "model/FollowerType.h"

namespace {

constexpr int DEFAULT_GAMES = 3;
constexpr int DEFAULT_UNTIL = 2;
constexpr size_t FIRST_SEED = 1;
constexpr double READ_SECONDS = 10;
// The low ends of the levels the story fights' points announce, in the story's order.
const std::vector<int> LOW_LEVELS{4, 7, 12, 15, 17, 24, 31};

struct Took {
    int battles, lost;
    double gameMinutes, battleMinutes, personMinutes;
    long cells, far;
};

// The battles fought in one place (a story fight's in none).
struct Place {
    int battles = 0;
    long frames = 0;
    int shares = 0;  // the experience each follower gained, added up over the battles won
};

// Where the first `count` battles of the walk were fought, by the place's name, "-" for none.
std::map<std::string, Place> byPlace(const std::vector<newcomer_walk::Fought>& fought, int count) {
    std::map<std::string, Place> places;
    for (int i = 0; i < count && i < static_cast<int>(fought.size()); ++i) {
        const auto& f = fought[static_cast<size_t>(i)];
        auto& p = places[f.place >= 0 ? map::MapPoint::list.at(static_cast<size_t>(f.place))->name : "-"];
        ++p.battles;
        p.frames += f.frames;
        p.shares += std::max(f.share, 0);
    }
    return places;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string clock(double minutes) { return road::RoadPlayer::clock(minutes); }

template <class Field>
std::vector<double> pick(const std::vector<Took>& took, Field Took::*field) {
    std::vector<double> v;
    for (const auto& t : took) v.push_back(static_cast<double>(t.*field));
    return v;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    road::RoadPlayer::Options options;
    options.until = DEFAULT_UNTIL;
    options.person = true;
    options.watch = LOW_LEVELS;
    int count = DEFAULT_GAMES;
    size_t firstSeed = FIRST_SEED;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-until=", 7) == 0) options.until = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "-games=", 7) == 0) count = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "-seed=", 6) == 0) firstSeed = std::strtoul(argv[i] + 6, nullptr, 10);
        else if (std::strcmp(argv[i], "-quick") == 0) options.person = false;
        else args.push_back(argv[i]);
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FrameHarness harness{640, 448};
    kit::SoundMixer::setClock([] { return Main::ct / static_cast<double>(road::FPS); });
    if (!harness.toTitle()) {
        std::fprintf(stderr, "first_hour: the title screen never came\n");
        return 1;
    }
    const auto games = newcomer::games(args.empty() ? nullptr : args[0], args.size() > 1 ? args[1] : nullptr);
    if (games.empty()) {
        std::fprintf(stderr, "usage: first_hour [Good|Neutral|Evil] [first follower] [-games=N] [-seed=N] [-until=step] [-quick]\n");
        return 2;
    }
    // By alignment and first follower, then by level: what each game took.
    std::map<std::string, std::map<int, std::vector<Took>>> table;
    std::map<std::string, std::map<int, std::map<std::string, Place>>> where;
    std::map<std::string, int> played;
    for (const auto& g : games) {
        const std::string who = std::string(g.plan->name) + " " +
                                FollowerType::list.at(static_cast<size_t>(g.plan->starters.at(static_cast<size_t>(g.starter))))->name;
        for (int i = 0; i < count; ++i) {
            road::RoadPlayer player(harness, *g.plan, g.starter, firstSeed + static_cast<size_t>(i));
            player.play(options);
            ++played[who];
            for (const auto& r : player.walk().reachedLevels()) {
                const double game = player.minutesAt(r.ct);
                const double battle = r.spent.battleFrames / (60.0 * road::FPS);
                const int battles = r.won + r.lost;
                const Took t{battles, r.lost, game, battle, game + battles * READ_SECONDS / 60, r.spent.cells, r.spent.farTargets};
                table[who][r.level].push_back(t);
                std::printf("  LVL %d: %d battles (%d lost), %s of game time (%s in battle), %ld cells walked, %ld targets "
                            "on the screen beyond a click's short search; a person's %s\n",
                            r.level, battles, r.lost, clock(game).c_str(), clock(battle).c_str(), r.spent.cells,
                            r.spent.farTargets, clock(t.personMinutes).c_str());
                std::printf("    where:");
                for (const auto& [name, p] : byPlace(player.walk().battles(), battles)) {
                    std::printf(" %s %d (%s, %.1f EXP each);", name.c_str(), p.battles,
                                clock(p.frames / (60.0 * road::FPS)).c_str(), static_cast<double>(p.shares) / p.battles);
                    auto& sum = where[who][r.level][name];
                    sum.battles += p.battles;
                    sum.frames += p.frames;
                    sum.shares += p.shares;
                }
                std::printf("\n");
            }
        }
    }
    std::printf("\n%s: the median of each start's games (and their range); a person's time is the game time and %.0f s a battle read\n",
                options.person ? "At a person's pace" : "At the road's pace", READ_SECONDS);
    for (const auto& [who, levels] : table) {
        for (const auto& [level, took] : levels) {
            auto battles = pick(took, &Took::battles), lost = pick(took, &Took::lost);
            auto person = pick(took, &Took::personMinutes), inBattle = pick(took, &Took::battleMinutes);
            auto far = pick(took, &Took::far);
            std::printf("  %-26s LVL %2d in %zu of %d games: %4.1f battles (%.0f-%.0f), %.1f lost, %s in battle, %.0f far "
                        "targets, a person's %s (%s-%s)\n",
                        who.c_str(), level, took.size(), played[who], median(battles),
                        *std::min_element(battles.begin(), battles.end()), *std::max_element(battles.begin(), battles.end()),
                        median(lost), clock(median(inBattle)).c_str(), median(far), clock(median(person)).c_str(),
                        clock(*std::min_element(person.begin(), person.end())).c_str(),
                        clock(*std::max_element(person.begin(), person.end())).c_str());
            std::printf("  %-26s         battles a game by place:", "");
            for (const auto& [name, p] : where[who][level])
                std::printf(" %s %.1f (%.0f s, %.1f EXP each);", name.c_str(), static_cast<double>(p.battles) / took.size(),
                            p.frames / static_cast<double>(road::FPS) / p.battles, static_cast<double>(p.shares) / p.battles);
            std::printf("\n");
        }
    }
    return 0;
}
