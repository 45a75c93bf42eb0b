#pragma once
// What the odds programs (amber_isle_odds, road_odds) share to play a story battle as a
// newcomer would: the deity and team raised to a band of levels, the player's casting
// until the battle ends, and the team printed for a verbose run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Battle.h"
#include "BattleRenderer.h"
#include "Deity.h"
#include "Follower.h"
#include "FollowerRenderer.h"
#include "FollowerType.h"
#include "Main.h"
#include "SpellButtons.h"
#include "frame/FrameHarness.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"

namespace story_battle {

constexpr int CONVERT = 0;
constexpr int START_LEVEL = 5;  // of a new game's deity
constexpr int FRAME_LIMIT = 200000;  // far beyond the 1024 ticks after which a battle is drawn

// The deity as a new game makes it, raised one level at a time as battles raise it, its
// points spent on `attack`; the team of `kinds` grown from the first level, every other
// follower at `low`, the rest at `high` (levels as the player sees them).
inline void raiseNewcomer(int alignment, const std::vector<int>& kinds, int low, int high, int attack) {
    Deity& deity = *Main::player;
    const Deity fresh(alignment, START_LEVEL);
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
        int level = low - 1 + static_cast<int>(k % 2) * (high - low);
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
    const auto& spell = skill::Spell::list[attack];
    while (deity.spellsAvailable() > 0 && deity.spell_lvls[attack] < spell.max_level) ++deity.spell_lvls[attack];
}

// The player's choice, as the computer weighs its own spells: the best-scoring spell the
// deity can pay, cast on the follower that score aims at.
inline void castLikeAPlayer(Battle& battle) {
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

// A line a follower of the team, led by "<side>: " when a side is named.
inline void printTeam(const std::vector<std::shared_ptr<Follower>>& team, const char* side = nullptr) {
    for (const auto& f : team) {
        std::printf("  ");
        if (side) std::printf("%s: ", side);
        std::printf("%s level %d, hp %.1f, skl %.1f, def %.1f\n", f->type->name.c_str(), f->level + 1, f->max_hp(),
                    f->skl(), f->def());
    }
}

// Plays the battle on show to its result, casting as a player would; the result, or -1
// when it never came.
inline int playOut(FrameHarness& harness, Battle& battle) {
    for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
        if (battle.result != Battle::IN_PROGRESS) return battle.result;
        castLikeAPlayer(battle);
        harness.steps(1);
    }
    return -1;
}

} // namespace story_battle
