#include "StoryBattle.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "BattleItems.h"
#include "RoarHands.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/SpellButtons.h"
#include "kit/Keyboard.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"
#include "ui/items/ItemList.h"

namespace story_battle {

namespace {

constexpr int CONVERT = 0;
constexpr int FRAME_LIMIT = 200000;  // far beyond the 1024 ticks after which a battle is drawn

// Whether the spell strikes foes for damage (the computer weighs it as a strike).
bool strikes(int32_t spell) {
    using Score = double (*)(const skill::Spell&, Deity&, BattleState&);
    const skill::SpellScore* score = skill::SpellPriority::function(spell);
    const Score* f = score ? score->target<Score>() : nullptr;
    return f && (*f == &skill::SpellPriority::damage || *f == &skill::SpellPriority::aoe_damage ||
                 *f == &skill::SpellPriority::chain_damage);
}

// What a strike's level makes of it beside the deity's other strikes, as a player reads
// it off the spell window's "LVL": each level adds its first level's damage again, so a
// strike at level L hits (L + 1) / (M + 1) as hard as it would at the level M of the
// deity's highest strike. Other spells keep their score.
double levelWeight(const Deity& deity, int32_t spell) {
    if (!strikes(spell)) return 1;
    int32_t top = 0;
    for (size_t s = CONVERT + 1; s < deity.spell_lvls.size(); ++s)
        if (strikes(static_cast<int32_t>(s))) top = std::max(top, deity.spell_lvls[s]);
    return (deity.spell_lvls[static_cast<size_t>(spell)] + 1.0) / (top + 1.0);
}

constexpr int32_t MASS_DAZE = 7;  // the spell that stuns every foe
constexpr size_t FOES_TO_DAZE = 2;  // fewer standing foes are better struck than dazed

// Whether a daze for all foes would keep them all from acting: at least FOES_TO_DAZE
// foes stand and none of them is still dazed (the battle screen shows who is).
bool foesAllFree(const Battle& battle) {
    size_t standing = 0;
    for (const auto& f : battle.team2) {
        if (f->hp() <= 0) continue;
        if (f->stunned > 0) return false;
        ++standing;
    }
    return standing >= FOES_TO_DAZE;
}

// Whether the spell leaves the deity's pool at `keep` or above.
bool leaves(const Deity& deity, int32_t spell, int keep) {
    return deity.mp_deity - skill::Spell::list.at(static_cast<size_t>(spell)).mana >= keep;
}

// The player's choice: the daze for all foes while they are all free to act and the
// deity can pay it, else the best-scoring spell the deity can pay (bestSpell) that does
// not only weaken the weakened again (bestSpellAnew), cast on the follower that score aims at;
// only spells that leave `keep` of the pool for a wave to come.
void castLikeAPlayer(Battle& battle, int keep) {
    Deity& deity = *Main::player;
    if (deity.recharge > 0 || !Main::menus.empty()) return;
    if (foesAllFree(battle) && leaves(deity, MASS_DAZE, keep)) {
        const Choice daze = bestSpell(deity, battle, {MASS_DAZE}, true);
        if (daze.spell >= 0 && castOn(daze)) return;
    }
    std::vector<int32_t> learned;
    for (size_t s = CONVERT + 1; s < skill::Spell::list.size() && s < deity.spell_lvls.size(); ++s)
        if (leaves(deity, static_cast<int32_t>(s), keep)) learned.push_back(static_cast<int32_t>(s));
    const Choice chosen = bestSpellAnew(deity, battle, std::move(learned));
    if (chosen.spell >= 0) castOn(chosen);
}

constexpr double STRONGER = 1.1;  // a foe this much stronger than the team's weakest is worth converting
constexpr size_t FEW_RESERVES = 6;

// The strength of the team's weakest follower; 0 for no team.
double weakestOfTeam() {
    double weakest = 0;
    for (size_t i = 0; i < Main::player_team.size(); ++i)
        if (i == 0 || strength(*Main::player_team[i]) < weakest) weakest = strength(*Main::player_team[i]);
    return weakest;
}

constexpr double LOW_HEALTH = 1.0 / 3;  // a follower this far down gets an Apple
constexpr int APPLE = 0;                // the item a new game puts on the hotbar

// Feeds an Apple from the hotbar to the team's lowest follower below a third of its hit
// points; whether one was eaten.
bool eatLikeAPlayer(Battle& battle) {
    Follower* lowest = nullptr;
    for (const auto& f : battle.team1)
        if (f->hp() > 0 && f->hp() < LOW_HEALTH * f->max_hp() && (!lowest || f->hp() / f->max_hp() < lowest->hp() / lowest->max_hp()))
            lowest = f.get();
    return feedApple(lowest);
}

// Whether one of the follower's skills in use costs mana.
bool paysMana(const Follower& f) {
    for (size_t i = 0; i < f.skills.size(); ++i) {
        const auto* s = skill::Skill::get(f.skills[i]);
        if (s && s->mana > 0 && (f.skills_enabled & (1 << i))) return true;
    }
    return false;
}

constexpr int READ_FRAMES = 6;  // frames a player takes to read and close a box

constexpr int32_t CURSE = 18, PLAGUE = 20;  // the spells that lower foes' skill and defence

// Whether the battle screen shows the follower weakened (its lowered mark).
bool showsWeakened(const Follower& f) {
    const FollowerRenderer* r = pictureOf(&f);
    return r && r->stat_down && r->stat_down->visible;
}

// Whether a spell that weakens foes would weaken one that does not show it yet: Curse on
// a target whose mark does not show, Plague while at most half the standing foes show
// theirs. Every other spell is worth its score.
bool weakensAnew(const Choice& choice, const Battle& battle) {
    if (choice.spell == CURSE) return choice.target && !showsWeakened(*choice.target);
    if (choice.spell != PLAGUE) return true;
    size_t standing = 0, weakened = 0;
    for (const auto& f : battle.team2)
        if (f->hp() > 0) ++standing, weakened += showsWeakened(*f);
    return 2 * weakened <= standing;
}

} // namespace

void fastestSpeed() {
    BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
}

void printLog(int indent, size_t most) {
    if (!skill::BattleLog::log) return;
    const auto& log = *skill::BattleLog::log;
    for (size_t e = 0; e < log.size() && e < most; ++e) {
        std::printf("%*s%s\n", indent, "", log[e].title.c_str());
        for (const auto& line : log[e].children) std::printf("%*s%s\n", indent + 4, "", line.c_str());
    }
}

FollowerRenderer* pictureOf(const Follower* follower) {
    BattleRenderer& screen = Main::getBattle();
    for (auto* side : {screen.team1.get(), screen.team2.get()})
        for (int i = 0; i < side->numChildren(); ++i)
            if (auto* r = dynamic_cast<FollowerRenderer*>(side->getChildAt(i)); r && r->follower.get() == follower) return r;
    return nullptr;
}

Choice bestSpell(Deity& deity, Battle& battle, const std::vector<int32_t>& spells, bool payable) {
    double best = 0;
    Choice chosen;
    for (int32_t s : spells) {
        if (s <= CONVERT || s >= static_cast<int32_t>(skill::Spell::list.size()) ||
            s >= static_cast<int32_t>(deity.spell_lvls.size()) || deity.spell_lvls[static_cast<size_t>(s)] == 0)
            continue;
        const skill::Spell& spell = skill::Spell::list[static_cast<size_t>(s)];
        skill::SpellPriority::target = nullptr;
        double w = payable ? spell.getPriority(deity, battle) : (*skill::SpellPriority::function(s))(spell, deity, battle);
        w *= levelWeight(deity, s);
        if (w > best) best = w, chosen = {s, skill::SpellPriority::target};
    }
    return chosen;
}

Choice bestSpellAnew(Deity& deity, Battle& battle, std::vector<int32_t> spells) {
    Choice chosen = bestSpell(deity, battle, spells, true);
    while (chosen.spell >= 0 && !weakensAnew(chosen, battle)) {
        std::erase(spells, chosen.spell);
        chosen = bestSpell(deity, battle, spells, true);
    }
    return chosen;
}

bool castOn(const Choice& choice) {
    FollowerRenderer* aim = pictureOf(choice.target);
    if (choice.target && !aim) return false;
    SpellButtons::doCast(choice.spell, aim);
    return true;
}

double strength(const Follower& f) {
    return battle_items::strength(f);
}

bool feedApple(Follower* follower) {
    Deity& deity = *Main::player;
    const auto& bar = deity.hotbar();
    if (!follower || deity.recharge > 0 || !Main::menus.empty() || Main::item_list.at(APPLE) <= 0 ||
        std::find(bar.begin(), bar.end(), ~APPLE) == bar.end())
        return false;
    FollowerRenderer* aim = pictureOf(follower);
    if (!aim) return false;
    ui::ItemList::useItemBattle(~APPLE, aim);
    return true;
}

Follower* convertTarget(const Battle& battle, size_t wanted, bool stronger) {
    const bool shortOf = Main::player_team.size() + Main::player_reserves.size() + battle.converted.size() < wanted;
    if (!shortOf && (!stronger || Main::player_reserves.size() + battle.converted.size() >= FEW_RESERVES)) return nullptr;
    const double floor = shortOf ? 0 : STRONGER * weakestOfTeam();
    auto share = [](const Follower& f) { return f.hp() / f.max_hp(); };
    Follower* best = nullptr;
    for (const auto& f : battle.team2) {
        bool taken = std::any_of(battle.converted.begin(), battle.converted.end(),
                                 [&](const auto& c) { return c->type == f->type; });
        if (f->hp() <= 0 || f->isSummon() || f->convertPar() <= 0 || taken || Main::getOwnFollower(f->type->id) > 0 ||
            strength(*f) <= floor)
            continue;
        if (!best || f->level > best->level || (f->level == best->level && share(*f) < share(*best))) best = f.get();
    }
    return best;
}

bool convertLikeAPlayer(Battle& battle, size_t wanted, bool stronger) {
    Deity& deity = *Main::player;
    if (deity.recharge > 0 || !Main::menus.empty() || !SpellButtons::isEnabled(CONVERT, Main::getBattle())) return false;
    Follower* best = convertTarget(battle, wanted, stronger);
    FollowerRenderer* aim = best ? pictureOf(best) : nullptr;
    if (!aim) return false;
    SpellButtons::doCast(CONVERT, aim);
    return true;
}

bool moveManaLikeAPlayer(FrameHarness& harness, Battle& battle) {
    Deity& deity = *Main::player;
    if (!Main::menus.empty()) return false;
    const bool divine = std::any_of(battle.team1.begin(), battle.team1.end(), [](const auto& f) {
        return f->hp() > 0 && f->type->power == FollowerType::DIVINE && paysMana(*f);
    });
    const int total = deity.max_deity + deity.max_follower;
    const int want = divine ? total / 2 : 0;
    if (total <= 0 || (divine ? deity.max_follower >= want || deity.mp_deity == 0 : deity.mp_follower == 0)) return false;
    ManaSlider& slider = *Main::getBattle().slider;
    auto thumb = slider.localToGlobal({slider.thumbSprite().x, 4});
    // The middle of the wanted unit's place on the bar, or far left of the bar.
    auto to = slider.localToGlobal({divine ? (want + 0.25) * ManaSlider::DEFAULT_WIDTH / total : -ManaSlider::DEFAULT_WIDTH, 4});
    harness.headless->mouseMove(thumb.x, thumb.y);
    harness.headless->mouseDown(thumb.x, thumb.y);
    harness.headless->mouseMove(to.x, to.y);
    harness.headless->mouseUp(to.x, to.y);
    return true;
}

// Its skills, those switched off in brackets.
void printSkills(const Follower& f) {
    std::printf("    skills:");
    for (size_t i = 0; i < f.skills.size(); ++i) {
        const SkillRecord* s = SkillRecord::get(f.skills[i]);
        const bool on = i < 32 && (static_cast<uint32_t>(f.skills_enabled) & (1u << i));
        std::printf(on ? " %s" : " (%s)", s ? s->name.c_str() : "?");
    }
    std::printf("\n");
}

void printTeam(const std::vector<std::shared_ptr<Follower>>& team, const char* side) {
    for (const auto& f : team) {
        std::printf("  ");
        if (side) std::printf("%s: ", side);
        std::printf("%s LVL %d, hp %.1f, skl %.1f, def %.1f, %s / %s, range %d\n", f->type->name.c_str(), f->level + 1,
                    f->max_hp(), f->skl(), f->def(), f->getEquip(1) ? f->getEquip(1)->name.c_str() : "-",
                    f->getEquip(2) ? f->getEquip(2)->name.c_str() : "-", f->getRange());
        printSkills(*f);
    }
}

void printStanding(const std::vector<std::shared_ptr<Follower>>& team, const char* side) {
    for (const auto& f : team)
        std::printf("  %s: %s LVL %d, hp %.1f of %.1f\n", side, f->type->name.c_str(), f->level + 1, f->hp(), f->max_hp());
}

void printSpells(const Deity& deity) {
    const char* sep = "";
    for (size_t s = CONVERT + 1; s < deity.spell_lvls.size() && s < skill::Spell::list.size(); ++s)
        if (deity.spell_lvls[s] > 0) std::printf("%s%s L%d", sep, skill::Spell::list[s].name.c_str(), deity.spell_lvls[s]), sep = ", ";
    if (!*sep) std::printf("no spell");
}

void actLikeAPlayer(FrameHarness& harness, Battle& battle, const Hands& hands) {
    moveManaLikeAPlayer(harness, battle);
    if (hands.apples && eatLikeAPlayer(battle)) return;
    if (hands.items && (roar_hands::steer(harness, battle) || battle_items::useLikeAPlayer(battle, &pictureOf, foesAllFree(battle))))
        return;
    if (hands.wanted > 0 && convertLikeAPlayer(battle, hands.wanted, hands.stronger)) return;
    castLikeAPlayer(battle, hands.keep);
}

int playOutWith(FrameHarness& harness, Battle& battle, const std::function<bool()>& act) {
    bool inOwnWindow = false;
    for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
        if (battle.result != Battle::IN_PROGRESS) return battle.result;
        if (!inOwnWindow && !Main::menus.empty() && frame % READ_FRAMES == READ_FRAMES - 1)
            harness.headless->typeKey(kit::Keyboard::ESCAPE);
        inOwnWindow = act();
        harness.steps(1);
    }
    return -1;
}

int playOut(FrameHarness& harness, Battle& battle, const Hands& hands) {
    return playOutWith(harness, battle, [&] {
        actLikeAPlayer(harness, battle, hands);
        return false;
    });
}

} // namespace story_battle
