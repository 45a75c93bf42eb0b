#include "PersonsHands.h"

#include "StoryBattle.h"
#include "battlescreen/BattleRenderer.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/Spell.h"

void PersonsHands::act(Battle& battle) {
    if (!battle_.is(&battle)) begin(battle);
    ++frame_;
    if (frame_ < next_ || battle.result != Battle::IN_PROGRESS || !Main::menus.empty()) return;
    if (choose(battle)) next_ = frame_ + frames(BETWEEN_ACTIONS);
}

long PersonsHands::frames(double seconds) {
    return static_cast<long>(seconds * FrameHarness::GAME_FPS * BattleRenderer::FRAME_RATE / BattleRenderer::DEFAULT_FR + 0.5);
}

void PersonsHands::begin(Battle& battle) {
    battle_.see(Main::getBattle().battle);
    frame_ = 0;
    next_ = frames(FIRST_ACTION);
    sliderTaught_ = false;
}

bool PersonsHands::choose(Battle& battle) {
    if (sliderTaught_ && story_battle::moveManaLikeAPlayer(harness_, battle)) return true;
    if (story_battle::feedApple(hurtFront(battle))) return true;
    if (wanted_ > 0 && story_battle::convertLikeAPlayer(battle, wanted_)) return true;
    return dragSpell(battle);
}

Follower* PersonsHands::hurtFront(const Battle& battle) {
    if (battle.team1.empty()) return nullptr;
    Follower* front = battle.team1.front().get();
    return front->hp() > 0 && front->hp() < 0.5 * front->max_hp() ? front : nullptr;
}

bool PersonsHands::dragSpell(Battle& battle) {
    Deity& deity = *Main::player;
    if (deity.recharge > 0) return false;
    const story_battle::Choice chosen = story_battle::bestSpell(deity, battle, deity.hotbar(), false);
    if (chosen.spell < 0) return false;
    if (deity.mp_deity < skill::Spell::list[static_cast<size_t>(chosen.spell)].mana) {
        sliderTaught_ = true;
        return true;
    }
    return story_battle::castOn(chosen);
}
