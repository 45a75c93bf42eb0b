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

#include "Battle.h"
#include "BattleRenderer.h"
#include "Deity.h"
#include "Follower.h"
#include "FollowerRenderer.h"
#include "FollowerType.h"
#include "SpellButtons.h"
#include "frame/FrameHarness.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"
#include "world/Events.h"

namespace {

constexpr int DEFAULT_BATTLES = 50;
constexpr int FRAME_LIMIT = 200000;
constexpr int CONVERT = 0;
constexpr int START_LEVEL = 5;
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

// As amber_isle_odds: the best-scoring spell the deity can pay, on the follower it aims at.
void castLikeAPlayer(Battle& battle) {
    Deity& deity = *Main::player;
    if (deity.recharge > 0 || !Main::menus.empty()) return;
    double best = 0;
    int chosen = -1;
    Follower* target = nullptr;
    for (size_t s = CONVERT + 1; s < skill::Spell::list.size() && s < deity.spell_lvls.size(); ++s) {
        if (deity.spell_lvls[s] == 0) continue;
        double w = skill::Spell::list[s].getPriority(deity, battle);
        if (w > best) best = w, chosen = static_cast<int>(s), target = skill::SpellPriority::target;
    }
    if (chosen < 0) return;
    BattleRenderer& screen = Main::getBattle();
    FollowerRenderer* aim = nullptr;
    for (auto* side : {screen.team1.get(), screen.team2.get()})
        for (int i = 0; i < side->numChildren(); ++i)
            if (auto* r = dynamic_cast<FollowerRenderer*>(side->getChildAt(i)); r && r->follower.get() == target) aim = r;
    if (target && !aim) return;
    SpellButtons::doCast(chosen, aim);
}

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
                    prepare(who, kinds, fight);
                    if (verbose_ && i == 0) printTeam();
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

    static void printTeam() {
        for (const auto& f : Main::player_team)
            std::printf("  %s level %d, hp %.1f, skl %.1f, def %.1f\n", f->type->name.c_str(), f->level + 1,
                        f->max_hp(), f->skl(), f->def());
    }

    // The deity as a new game makes it, raised as battles raise it, its points spent;
    // the team grown from the first level to the band's levels.
    static void prepare(const Newcomer& who, const std::vector<int>& kinds, const Fight& fight) {
        Deity& deity = *Main::player;
        const Deity fresh(who.alignment, START_LEVEL);
        deity.level = fresh.level;
        deity.exp = fresh.exp;
        deity.skl = fresh.skl;
        deity.max_deity = fresh.max_deity;
        deity.max_follower = fresh.max_follower;
        deity.mode = Deity::ATTACK;
        Main::player_team.clear();
        int32_t gathered = 0;
        for (size_t k = 0; k < kinds.size(); ++k) {
            auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(kinds[k]), 0);
            int level = fight.low - 1 + static_cast<int>(k % 2) * (fight.high - fight.low);
            while (f->level < level) f->gainExp(f->type->experienceToNextLevel(f->level, &deity) - f->exp);
            gathered = std::max(gathered, f->exp);
            Main::player_team.push_back(f);
        }
        const int32_t exp = deity.exp + gathered;
        while (deity.levelFromExperience(exp) > deity.level) deity.gainExp(deity.experienceToNextLevel(deity.level) - deity.exp);
        deity.gainExp(exp - deity.exp);
        deity.fullHeal();
        std::fill(deity.spell_lvls.begin(), deity.spell_lvls.end(), 0);
        deity.spell_lvls[CONVERT] = 1;
        const auto& attack = skill::Spell::list[who.attack];
        while (deity.spellsAvailable() > 0 && deity.spell_lvls[who.attack] < attack.max_level) ++deity.spell_lvls[who.attack];
    }

    int play(const Fight& fight) {
        fight.start([] {});
        if (!Main::isBattle()) return -1;
        auto battle = Main::getBattle().battle;
        for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
            if (battle->result != Battle::IN_PROGRESS) return battle->result;
            castLikeAPlayer(*battle);
            harness_.steps(1);
        }
        return -1;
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
