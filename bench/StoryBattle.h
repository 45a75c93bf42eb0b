#pragma once
// How the odds programs (amber_isle_odds, road_odds, area_odds) play a battle as a
// newcomer would, through the real battle screen: the player casts the best-scoring
// spell it can pay whenever its wait is over, and moves the mana slider with the mouse;
// the battle is played to its result. Also the team printed for a verbose run.
#include <cstdio>
#include <memory>
#include <vector>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/SpellButtons.h"
#include "frame/FrameHarness.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"

namespace story_battle {

constexpr int CONVERT = 0;
constexpr int FRAME_LIMIT = 200000;  // far beyond the 1024 ticks after which a battle is drawn

// The fastest battle speed the options offer: the same ticks, fewer frames to step.
inline void fastestSpeed() { BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR; }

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

// The mana slider as a player moves it: while no Divine follower of the team stands
// (nothing else draws on the followers' pool), the thumb is dragged to the far left, so
// that all the followers' mana goes to the deity's own pool and pays for spells.
inline void moveManaLikeAPlayer(FrameHarness& harness, Battle& battle) {
    Deity& deity = *Main::player;
    if (deity.mp_follower == 0 || !Main::menus.empty()) return;
    for (const auto& f : battle.team1)
        if (f->hp() > 0 && f->type->power == FollowerType::DIVINE) return;
    ManaSlider& slider = *Main::getBattle().slider;
    auto thumb = slider.localToGlobal({slider.thumbSprite().x, 4});
    auto left = slider.localToGlobal({-ManaSlider::DEFAULT_WIDTH, 4});
    harness.headless->mouseMove(thumb.x, thumb.y);
    harness.headless->mouseDown(thumb.x, thumb.y);
    harness.headless->mouseMove(left.x, left.y);
    harness.headless->mouseUp(left.x, left.y);
}

// A line a follower of the team, led by "<side>: " when a side is named; levels shown.
inline void printTeam(const std::vector<std::shared_ptr<Follower>>& team, const char* side = nullptr) {
    for (const auto& f : team) {
        std::printf("  ");
        if (side) std::printf("%s: ", side);
        std::printf("%s LVL %d, hp %.1f, skl %.1f, def %.1f, %s / %s\n", f->type->name.c_str(), f->level + 1,
                    f->max_hp(), f->skl(), f->def(), f->getEquip(1) ? f->getEquip(1)->name.c_str() : "-",
                    f->getEquip(2) ? f->getEquip(2)->name.c_str() : "-");
    }
}

// A line a follower of the team with the hit points it has left, led by "<side>: ".
inline void printStanding(const std::vector<std::shared_ptr<Follower>>& team, const char* side) {
    for (const auto& f : team)
        std::printf("  %s: %s LVL %d, hp %.1f of %.1f\n", side, f->type->name.c_str(), f->level + 1, f->hp(), f->max_hp());
}

// The spells the player's deity has learned, as "Smite L2, Heal L1".
inline void printSpells(const Deity& deity) {
    const char* sep = "";
    for (size_t s = CONVERT + 1; s < deity.spell_lvls.size() && s < skill::Spell::list.size(); ++s)
        if (deity.spell_lvls[s] > 0) std::printf("%s%s L%d", sep, skill::Spell::list[s].name.c_str(), deity.spell_lvls[s]), sep = ", ";
    if (!*sep) std::printf("no spell");
}

// Plays the battle on show to its result, as a player would; the result, or -1 when it
// never came.
inline int playOut(FrameHarness& harness, Battle& battle) {
    for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
        if (battle.result != Battle::IN_PROGRESS) return battle.result;
        moveManaLikeAPlayer(harness, battle);
        castLikeAPlayer(battle);
        harness.steps(1);
    }
    return -1;
}

} // namespace story_battle
