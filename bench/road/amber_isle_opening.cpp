// What the rival's opening spell does on Amber Isle, weighed apart from the rest of the
// fight: for every alignment, every first follower it offers and every three other kinds
// its island offers up to the point's announced low level (LVL 4), a team of those four at
// LVL 4, lined up as a newcomer lines it up (short reaches in front), meets the rival's
// first attack spell as its deity chooses it (the spell and the target it weighs highest),
// and again and again with other rolls. It counts the followers that fall to that cast
// alone, and to the first two casts (a one-target spell such as Smite takes at most one a
// cast, and comes again before a person's second action). Run from a build's run folder,
// where the game's data lies; not part of the test suite.
//
//   amber_isle_opening [rolls a team, 20 by default] [Good, Neutral or Evil ...] [-v: the
//                      teams that lose more than one follower to the first cast]
//
// Prints a line an alignment: "<alignment> player, <rival's spell> L<n>: first cast takes
// more than one of four in <teams>/<all> teams (<share>% of casts), on average <n> fall;
// two casts: <n> fall on average", and with -v the worst teams.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AreaFights.h"
#include "Newcomer.h"
#include "StoryBattle.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "frame/FrameHarness.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"

namespace {

constexpr int DEFAULT_ROLLS = 20;
constexpr int ANNOUNCED_LOW = 4;  // shown: the point's "4-6" begins here
constexpr int CONVERT = 0;
constexpr uint64_t FIRST_SEED = 7000;

int fail(const char* what) {
    std::fprintf(stderr, "amber_isle_opening: %s\n", what);
    return 1;
}

// The rival's attack spell it weighs highest now, and its target; -1 for none.
int chooseAttack(Deity& rival, Battle& battle, Follower*& target) {
    int best = -1;
    double weight = 0;
    for (size_t s = CONVERT + 1; s < rival.spell_lvls.size() && s < skill::Spell::list.size(); ++s) {
        if (rival.spell_lvls[s] <= 0) continue;
        const double w = skill::Spell::list[s].getPriority(rival, battle);
        if (w > weight) weight = w, best = static_cast<int>(s), target = skill::SpellPriority::target;
    }
    return best;
}

// The followers of the team that have fallen.
size_t fallen(const Battle& battle) {
    return static_cast<size_t>(std::count_if(battle.team1.begin(), battle.team1.end(), [](const auto& f) { return f->hp() <= 0; }));
}

struct Weighed {
    std::string team;
    double firstShare;  // share of rolls in which the first cast takes more than one
    double first, two;  // followers fallen on average to the first cast and to two
};

class Opening {
public:
    Opening(int rolls, bool verbose) : rolls_(rolls), verbose_(verbose) {}

    int run(const std::vector<std::string>& only) {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("Every team: a first follower and three other kinds of its island, all at LVL %d, lined up\n"
                    "by reach; %d rolls a team of the rival's first attack spell on its chosen target.\n",
                    ANNOUNCED_LOW, rolls_);
        for (const auto& plan : newcomer::plans()) {
            if (!only.empty() && std::find(only.begin(), only.end(), plan.name) == only.end()) continue;
            if (int r = alignment(plan)) return r;
        }
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    int rolls_;
    bool verbose_;

    int alignment(const newcomer::Plan& plan) {
        std::vector<Weighed> all;
        std::string spell;
        for (int starter : plan.starters) {
            Main::instance->initPlayer("Opening", 0, plan.alignment, starter);
            if (!harness_.until(Main::isMap)) return fail("the world map never came");
            std::vector<int> others;
            for (const auto& r : newcomer::kindsMet(area_fights::openPlaces(), starter, ANNOUNCED_LOW))
                if (r.kind != starter) others.push_back(r.kind);
            Main::player_team = {follower(starter)};
            map::MapConfrontation::amber_isle_fight([] {});
            if (!Main::isBattle()) return fail("the fight never began");
            auto battle = Main::getBattle().battle;  // kept alive while the casts are weighed
            for (size_t a = 0; a < others.size(); ++a)
                for (size_t b = a + 1; b < others.size(); ++b)
                    for (size_t c = b + 1; c < others.size(); ++c)
                        all.push_back(weigh(*battle, {starter, others[a], others[b], others[c]}, spell));
            Main::closeAll();
        }
        report(plan, spell, all);
        return 0;
    }

    static FollowerPtr follower(int kind) {
        return std::make_shared<Follower>(Main::player, FollowerType::list.at(static_cast<size_t>(kind)), newcomer::stored(ANNOUNCED_LOW));
    }

    // One team's rolls against the rival's opening casts.
    Weighed weigh(Battle& battle, const std::vector<int>& kinds, std::string& spellName) {
        Weighed w{"", 0, 0, 0};
        Deity& rival = *battle.enemy;
        for (int roll = 0; roll < rolls_; ++roll) {
            kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(roll));
            FollowerList team;
            for (int kind : kinds) team.push_back(follower(kind));
            battle.team1 = newcomer::lineUp(team);
            rival.fullHeal();
            size_t afterFirst = 0;
            for (int cast = 0; cast < 2; ++cast) {
                Follower* target = nullptr;
                const int s = chooseAttack(rival, battle, target);
                if (s < 0 || !target) break;
                const auto& spell = skill::Spell::list[static_cast<size_t>(s)];
                spellName = spell.name + " L" + std::to_string(rival.spell_lvls[static_cast<size_t>(s)]);
                if (spell.castSpell(rival, battle, target)) rival.mp_deity -= spell.mana;
                if (cast == 0) afterFirst = fallen(battle);
            }
            const size_t afterTwo = fallen(battle);
            w.firstShare += afterFirst > 1;
            w.first += static_cast<double>(afterFirst);
            w.two += static_cast<double>(afterTwo);
        }
        for (const auto& f : newcomer::lineUp([&] {
                 FollowerList t;
                 for (int kind : kinds) t.push_back(follower(kind));
                 return t;
             }()))
            w.team += (w.team.empty() ? "" : ", ") + f->type->name;
        w.firstShare /= rolls_;
        w.first /= rolls_;
        w.two /= rolls_;
        return w;
    }

    void report(const newcomer::Plan& plan, const std::string& spell, std::vector<Weighed>& all) const {
        int over = 0;
        double share = 0, first = 0, two = 0;
        for (const auto& w : all) {
            over += w.firstShare > 0;
            share += w.firstShare;
            first += w.first;
            two += w.two;
        }
        const double n = std::max<size_t>(all.size(), 1);
        std::printf("%s player, %s: first cast takes more than one of four in %d/%zu teams (%.1f%% of casts), "
                    "on average %.2f fall; two casts: %.2f fall on average\n",
                    plan.name, spell.c_str(), over, all.size(), 100 * share / n, first / n, two / n);
        if (!verbose_) return;
        std::stable_sort(all.begin(), all.end(), [](const Weighed& a, const Weighed& b) { return a.firstShare > b.firstShare; });
        for (const auto& w : all) {
            if (w.firstShare <= 0) break;
            std::printf("  %s: more than one in %.0f%%, %.2f fall, two casts %.2f\n", w.team.c_str(), 100 * w.firstShare, w.first, w.two);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    int rolls = DEFAULT_ROLLS;
    bool verbose = false;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-v") verbose = true;
        else if (arg[0] >= 'A' && arg[0] <= 'Z') only.push_back(arg);
        else rolls = std::atoi(arg.c_str());
    }
    if (rolls <= 0) {
        std::fprintf(stderr, "usage: amber_isle_opening [rolls] [Good|Neutral|Evil ...] [-v]\n");
        return 2;
    }
    return Opening(rolls, verbose).run(only);
}
