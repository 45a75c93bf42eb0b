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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
#include "skill/BattleLog.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"

namespace {

constexpr int DEFAULT_BATTLES = 200;
constexpr int FRAME_LIMIT = 200000;  // far beyond the 1024 ticks after which a battle is drawn
constexpr int CONVERT = 0;
constexpr int START_LEVEL = 5;       // of a new game's deity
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

// The player's choice, as the computer weighs its own spells: the best-scoring spell the
// deity can pay, cast on the follower that score aims at.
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

void printTeam(const char* side, const std::vector<std::shared_ptr<Follower>>& team) {
    for (const auto& f : team)
        std::printf("  %s: %s level %d, hp %.1f, skl %.1f, def %.1f\n", side, f->type->name.c_str(), f->level + 1,
                    f->max_hp(), f->skl(), f->def());
}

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
                    prepare(who, band);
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

    // The deity as a new game makes it, raised one level at a time as battles raise it,
    // its points spent; the team grown from the first level.
    static void prepare(const Newcomer& who, const Band& band) {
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
        for (size_t k = 0; k < who.kinds.size(); ++k) {
            auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(who.kinds[k]), 0);
            int level = band.low - 1 + static_cast<int>(k % 2) * (band.high - band.low);
            while (f->level < level) f->gainExp(f->type->experienceToNextLevel(f->level, &deity) - f->exp);
            gathered = std::max(gathered, f->exp);
            Main::player_team.push_back(f);
        }
        // A won battle gives the deity a tenth of the enemies' worth and each of four
        // followers as much: the deity has gathered what its best follower has.
        const int32_t exp = deity.exp + gathered;
        while (deity.levelFromExperience(exp) > deity.level) deity.gainExp(deity.experienceToNextLevel(deity.level) - deity.exp);
        deity.gainExp(exp - deity.exp);
        deity.fullHeal();
        std::fill(deity.spell_lvls.begin(), deity.spell_lvls.end(), 0);
        deity.spell_lvls[CONVERT] = 1;
        const auto& attack = skill::Spell::list[who.attack];
        while (deity.spellsAvailable() > 0 && deity.spell_lvls[who.attack] < attack.max_level) ++deity.spell_lvls[who.attack];
    }

    // Plays the fight to its result; the result, or -1 when it never came.
    int fight(long& ticks, bool verbose) {
        map::MapConfrontation::amber_isle_fight([] {});
        if (!Main::isBattle()) return -1;
        auto battle = Main::getBattle().battle;
        if (verbose) printTeam("player", battle->team1), printTeam("rival", battle->team2);
        for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
            if (battle->result != Battle::IN_PROGRESS) {
                ticks += battle->ct;
                if (verbose) printLog();
                return battle->result;
            }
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
