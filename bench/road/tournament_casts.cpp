// The tournament fought again and again from one saved game (whole_road's save before
// it), both rounds as the road meets them (StoryHands.h), telling for each round how
// often it was won, how long it lasted, what the team and the deity had left at its
// end, and how often each side's deity cast each spell: to see where a round is lost.
// Run from a release build's run folder; not part of the suite.
//
// With -drained, the second round alone, fought by the saved team at full health with
// the deity's own pool emptied, as the first round leaves it: what the first round's
// losses cost. With -rested as well, the deity's pool is left full: what the first
// round's spending costs.
//
// With -forget=<spell id>, the deity first forgets that spell (its points are not spent
// again): what a spell the deity holds at a low level costs it. With -log, the battle
// log of the first second round fought.
//
//   tournament_casts <saved game file> [fights, 100 by default] [-drained [-rested]]
//                    [-forget=<spell id>] [-log]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "NewcomerWalk.h"
#include "SavedGameFile.h"
#include "StoryBattle.h"
#include "StoryHands.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/GameOver.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"

namespace {

constexpr uint64_t FIRST_SEED = 5000;

struct Round {
    int fought = 0, won = 0;
    long ticks = 0;
    double hpLeft = 0;  // the team's share of its hit points left at the end, summed over fights
    long manaLeft = 0;
    std::map<std::string, int> casts;     // "<side>: <spell>" -> casts
    std::map<std::string, double> dealt;  // "<who>" -> damage its entries dealt, summed over fights
};

// The damage each entry of the log dealt, by the name before " uses ".
void countDamage(Round& round) {
    if (!skill::BattleLog::log) return;
    for (const auto& entry : *skill::BattleLog::log) {
        const size_t uses = entry.title.find(" uses ");
        if (uses == std::string::npos) continue;
        for (const auto& line : entry.children) {
            const size_t at = line.find(" is dealt ");
            if (at != std::string::npos) round.dealt[entry.title.substr(0, uses)] += std::atof(line.c_str() + at + 10);
        }
    }
}

// Counts the spells each deity cast in the battle's log, by the side's name.
void countCasts(const Battle& battle, Round& round) {
    if (!skill::BattleLog::log) return;
    const std::string mine = battle.player->name + " uses ", theirs = battle.enemy->name + " uses ";
    for (const auto& entry : *skill::BattleLog::log) {
        for (const auto* who : {&mine, &theirs}) {
            if (entry.title.rfind(*who, 0) != 0) continue;
            std::string spell = entry.title.substr(who->size());
            spell = spell.substr(0, spell.find_first_of(".")).substr(0, spell.find(" on "));
            ++round.casts[(who == &mine ? "player: " : "foe: ") + spell];
        }
    }
}

bool logSecondRound = false;  // -log: the first second round's log is printed
bool rested = false;          // -rested: the second round alone begins with the deity's pool full

// A round's end counted; the log of the first second round printed when asked.
void settle(const Battle& battle, Round& round, bool second) {
    if (second && logSecondRound && round.fought == 0) story_battle::printLog(4);
    ++round.fought;
    round.won += battle.result == Battle::TEAM1_VICTORY;
    round.ticks += battle.ct;
    double hp = 0, most = 0;
    for (const auto& f : battle.team1) hp += f->hp(), most += f->max_hp();
    round.hpLeft += most > 0 ? hp / most : 0;
    round.manaLeft += battle.player->mp_deity;
    countCasts(battle, round);
    countDamage(round);
}

// The second round alone, the deity's own pool emptied first unless rested; settled as it ends.
bool playDrained(FrameHarness& harness, Round& round) {
    if (!rested) Main::player->mp_deity = 0;
    map::MapConfrontation::rival_fight([] {});
    if (!Main::isBattle()) return false;
    auto battle = Main::getBattle().battle;
    const int result = story_battle::playOut(harness, *battle, {.apples = true});
    if (result < 0) return false;
    settle(*battle, round, true);
    return true;
}

// One tournament played by the road's hands; each round settled as it ends.
bool play(FrameHarness& harness, Round (&rounds)[2]) {
    story_hands::StoryHands hands{harness, [] { return size_t{0}; }};
    map::MapConfrontation::tournament();
    std::shared_ptr<Battle> last;
    int round = -1;
    bool settled = false;
    for (int f = 0; f < story_hands::TOURNAMENT_FRAMES; ++f) {
        if (Main::isBattle() && Main::getBattle().battle != last) last = Main::getBattle().battle, ++round, settled = false;
        if (last && !settled && last->result != Battle::IN_PROGRESS && round < 2) {
            settle(*last, rounds[round], round == 1);
            settled = true;
            if (last->result != Battle::TEAM1_VICTORY || round == 1) return true;
        }
        if (dynamic_cast<GameOver*>(Main::instance->getView())) return true;
        hands.frame({});
    }
    return false;
}

void report(const Round& r, int n) {
    if (r.fought == 0) return;
    std::printf("round %d: won %d of %d fought, %.0f ticks, team's hit points left %.0f%%, deity's mana left %.1f\n", n,
                r.won, r.fought, double(r.ticks) / r.fought, 100 * r.hpLeft / r.fought, double(r.manaLeft) / r.fought);
    for (const auto& [spell, count] : r.casts) std::printf("    %-34s %.2f a fight\n", spell.c_str(), double(count) / r.fought);
    for (const auto& [who, dealt] : r.dealt) std::printf("    %-34s dealt %.0f a fight\n", who.c_str(), dealt / r.fought);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tournament_casts <saved game file> [fights] [-drained [-rested]] [-forget=<spell id>] [-log]\n");
        return 1;
    }
    const int fights = argc > 2 ? std::atoi(argv[2]) : 100;
    bool drained = false;
    int forget = -1;
    for (int a = 3; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "-drained") drained = true;
        else if (arg == "-log") logSecondRound = true;
        else if (arg == "-rested") rested = true;
        else if (arg.rfind("-forget=", 0) == 0) forget = std::atoi(arg.c_str() + 8);
    }
    kit::ByteArray file;
    if (std::string error; !saved_game_file::read(argv[1], file, error)) {
        std::fprintf(stderr, "tournament_casts: %s\n", error.c_str());
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FrameHarness harness{640, 448};
    if (!harness.toTitle()) return 1;
    Main::SHOW_HELP = 999;
    story_battle::fastestSpeed();
    Round rounds[2];
    for (int i = 0; i < fights; ++i) {
        kit::ByteArray bytes = file;
        Main::uncompress(bytes);
        if (!newcomer_walk::loadOnMap(harness, bytes)) return 1;
        if (forget > 0 && static_cast<size_t>(forget) < Main::player->spell_lvls.size())
            Main::player->spell_lvls[static_cast<size_t>(forget)] = 0;
        kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(i));
        if (drained ? !playDrained(harness, rounds[1]) : !play(harness, rounds)) return 1;
    }
    std::printf("tournament from %s:\n", argv[1]);
    report(rounds[0], 1);
    report(rounds[1], 2);
    return 0;
}
