// How often a newcomer's team wins each battle the story requires after Amber Isle: the
// island deities, the rival on the road, the goddesses' duels, the rival again, Aia and
// the tournament's two rounds. Seeded battles played headlessly through the real game,
// as amber_isle_odds plays the first one. Run from a build's run folder, where the
// game's data lies; not part of the test suite.
//
//   road_odds [battles, 50 by default] [-v: the first battle's teams of each fight]
//
// The player's team is what the road can have given a newcomer by then: six of the
// hardiest kinds in the enemy groups of the places the story has opened (quests'
// guards and bosses included), at the levels the point's window announces for the
// enemies, grown from the first level with the weapons every follower is born with
// (no weapon found or bought on the way). The deity has
// risen with them and spent every spell point on its own wing's attack.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StoryBattle.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "world/Events.h"

namespace {

constexpr int DEFAULT_BATTLES = 50;
constexpr int TEAM = 6;
constexpr int CONQUERED = 7;
constexpr uint64_t FIRST_SEED = 1000;

struct Newcomer {
    const char* alignmentName;
    int alignment;
    int firstKind;
    int attack;  // the spell its points go to
};
const Newcomer NEWCOMERS[] = {{"Good", 2, 2, 11}, {"Neutral", 1, 8, 3}, {"Evil", 0, 3, 19}};

// A story flag's value, placed where the progress integer keeps it.
int flag(int i, int v) {
    int shift = 4;
    for (int k = 0; k < i; ++k) shift += map::MapPoint::flag_size[k];
    return v << shift;
}

struct Fight {
    const char* name;
    int progress;            // the story state in which the player meets it
    int low, high;           // the enemies' levels as the point's window shows them
    void (*start)(map::MapConfrontation::Continuation);
};
const Fight FIGHTS[] = {
    {"Lindi", 1, 7, 9, &map::MapConfrontation::lindi_fight},
    {"Tak", 1, 7, 9, &map::MapConfrontation::tak_fight},
    {"Mainland Road", 3 | flag(0, CONQUERED), 12, 14, &map::MapConfrontation::mainland_road_fight},
    {"Ell", 4 | flag(0, CONQUERED), 15, 17, &map::MapConfrontation::ell_fight},
    {"Vysara", 4 | flag(0, CONQUERED), 15, 17, &map::MapConfrontation::vysara_fight},
    {"Cooperation", 5 | flag(0, CONQUERED) | flag(2, CONQUERED), 17, 19, &map::MapConfrontation::cooperation_fight},
    {"Case Closed", 9 | flag(0, CONQUERED) | flag(2, CONQUERED), 24, 26, &map::MapConfrontation::case_closed_fight},
    {"Aia", 10 | flag(0, CONQUERED) | flag(2, CONQUERED), 27, 29, &map::MapConfrontation::aia_fight},
    {"Boudri", 13 | flag(0, CONQUERED) | flag(2, CONQUERED), 31, 34, &map::MapConfrontation::boudri_fight},
    {"Showdown", 13 | flag(0, CONQUERED) | flag(2, CONQUERED), 31, 34, &map::MapConfrontation::rival_fight},
};

// The kinds of the enemy groups of the places open at the story state (and the first
// follower's).
std::vector<int> kindsMet(int firstKind) {
    std::set<int> kinds{firstKind};
    for (const auto& p : map::MapPoint::list) {
        auto* place = dynamic_cast<map::MapLocation*>(p.get());
        if (!place || !place->isVisible()) continue;
        auto events = place->makeEvents();
        if (!events) continue;
        for (const auto& group : events->enemy_groups)
            for (const auto& f : group->team) kinds.insert(f->type->id);
    }
    return {kinds.begin(), kinds.end()};
}

class Odds {
public:
    Odds(int battles, bool verbose) : battles_(battles), verbose_(verbose) {}

    int run() {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        for (const Fight& fight : FIGHTS)
            for (const Newcomer& who : NEWCOMERS) {
                Main::instance->initPlayer("Odds", 0, who.alignment, who.firstKind);
                if (!harness_.until(Main::isMap)) return fail("the world map never came");
                map::MapPoint::setProgress(fight.progress);
                auto kinds = hardiest(kindsMet(who.firstKind), fight.low);
                int wins = 0, draws = 0;
                for (int i = 0; i < battles_; ++i) {
                    kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
                    story_battle::raiseNewcomer(who.alignment, kinds, fight.low, fight.high, who.attack);
                    if (verbose_ && i == 0) story_battle::printTeam(Main::player_team);
                    int result = play(fight);
                    if (result < 0) return fail("a battle never ended");
                    wins += result == Battle::TEAM1_VICTORY;
                    draws += result == Battle::DRAW;
                }
                std::printf("%-13s %-7s player, team at levels %d-%d, deity level %d: %d/%d won (%d drawn)\n",
                            fight.name, who.alignmentName, fight.low, fight.high, Main::player->level + 1, wins,
                            battles_, draws);
            }
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    int battles_;
    bool verbose_;

    static int fail(const char* what) {
        std::fprintf(stderr, "road_odds: %s\n", what);
        return 1;
    }

    // The six kinds of the most hit points times skill and defence at that level.
    static std::vector<int> hardiest(std::vector<int> kinds, int level) {
        auto might = [level](int k) {
            Follower f(Main::player, FollowerType::list.at(k), level - 1);
            return f.max_hp() * (f.skl() + f.def());
        };
        std::stable_sort(kinds.begin(), kinds.end(), [&](int a, int b) { return might(a) > might(b); });
        if (kinds.size() > TEAM) kinds.resize(TEAM);
        return kinds;
    }

    int play(const Fight& fight) {
        fight.start([] {});
        if (!Main::isBattle()) return -1;
        auto battle = Main::getBattle().battle;  // kept alive while it is played
        return story_battle::playOut(harness_, *battle);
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
        std::fprintf(stderr, "usage: road_odds [battles] [-v]\n");
        return 2;
    }
    return Odds(battles, verbose).run();
}
