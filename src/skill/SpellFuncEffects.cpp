// The spells that are not plain strikes: mana, movement, hiding and retreat,
// healing and revival, raising and lowering, sacrifice, reinforcements and
// conversion, and the four spells usable outside battle.
#include <algorithm>
#include <cmath>
#include <string>

#include "kit/Random.h"
#include "model/BattleState.h"
#include "model/BattleView.h"
#include "model/Deity.h"
#include "model/FollowerType.h"
#include "model/GameServices.h"
#include "skill/BattleLog.h"
#include "skill/SkillFunc.h"
#include "skill/Spell.h"
#include "skill/SpellFunc.h"

namespace skill {

namespace {
// What healing sounds like outside battle, where no animation plays: the healing
// effect's own sound, played at once.
constexpr const char* HEAL_SOUND = "holy";

// Compares addresses, so team must refer to one of the battle's own lists; a copy would yield
// team1 whichever side it came from.
FollowerList& opposite(BattleState& battle, FollowerList& team) {
    return &team == &battle.team1 ? battle.team2 : battle.team1;
}

// Living members in team order; the effects below never reorder while they walk.
template <class Fn>
void eachLiving(const FollowerList& team, Fn fn) {
    for (const FollowerPtr& f : team)
        if (f->hp() > 0) fn(*f);
}

// Counts UTF-8 characters by skipping continuation bytes: "é" takes two bytes but counts once,
// which keeps captions with accented names centred.
size_t characters(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A spell's caption on the battle screen: centred on the line between the top and the
// middle rows of followers, clear of every level label.
constexpr double CAPTION_Y = 75, CAPTION_CHAR_W = 10;
// Takes each character as 10 wide: a 20-character text counts as 200, and half of the remaining
// screen width goes to its left.
double captionX(const std::string& text) { return (BattleView::SCREEN_WIDTH - CAPTION_CHAR_W * characters(text)) * 0.5; }
} // namespace

// Only lists the follower; it stays in its team here. The list needs the team's own FollowerPtr,
// which is why the follower is looked up by index first.
void SpellFunc::doRetreat(BattleState& battle, Follower& f) {
    FollowerList& list = f.owner == battle.player ? battle.escape1 : battle.escape2;
    if (BattleState::contains(&f, list)) return;
    FollowerList& team = teamOf(battle, f);
    const int i = BattleState::getIndex(team, &f);
    if (i >= 0) list.push_back(team[i]); // a follower off the field has nothing to leave
}

bool SpellFunc::recharge(const Spell& spell, Deity& deity, BattleState&, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    // Level 1 gives the spell's mana plus 1, any other level plus 2: a mana of 5 makes 6 or 7.
    // recharge_nb repeats this sum.
    const int32_t n = spell.mana + (level(spell, deity) == 1 ? 1 : 2);
    BattleLog::addItem(target->name + " recharged " + std::to_string(n) + " mana.");
    target->recharge(n);
    return true;
}

bool SpellFunc::advance(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    SkillFunc::moveToFront(*target, teamOf(battle, *target));
    return true;
}

bool SpellFunc::reveal(const Spell& spell, Deity& deity, BattleState&, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    BattleLog::addItem(target->name + " is no longer hidden.");
    target->hidden = 0;
    return true;
}

bool SpellFunc::retreat(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    BattleLog::addItem(target->name + " will retreat as soon as possible.");
    doRetreat(battle, *target);
    return true;
}

bool SpellFunc::levitate(const Spell& spell, Deity& deity, BattleState&, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    BattleLog::addItem(target->name + " is hidden.");
    // Adds to the count already there, so repeated casts pile up: level 0 adds 1, level 2 adds 3.
    // reveal drops the whole count to 0 at once.
    target->hidden += level(spell, deity) + 1;
    return true;
}

bool SpellFunc::smoke_screen(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    const int32_t m = level(spell, deity) + 1;
    BattleLog::addSpell(deity, spell, nullptr);
    // The target only names the side to cover; it is hidden along with the others if it is living.
    eachLiving(teamOf(battle, *target), [&](Follower& f) {
        f.hidden += m;
        BattleLog::addItem(f.name + " is hidden.");
    });
    return true;
}

bool SpellFunc::heal(const Spell& spell, Deity& deity, BattleState&, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    // The factor is 0.13 at level 0 and 0.26 at level 1. heal_nb repeats it, so a change here has
    // to be made there too.
    SkillFunc::heal(0.13 * (level(spell, deity) + 1), deity.skl, *target);
    return true;
}

bool SpellFunc::divine_strength(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    // Level 0 gives 0.5 and level 1 gives 1.0; the same strength goes to both stats.
    const double m = 0.5 * (level(spell, deity) + 1);
    BattleLog::addSpell(deity, spell, target);
    eachLiving(teamOf(battle, *target), [&](Follower& f) {
        SkillFunc::boost_skl(m, deity.skl, f);
        SkillFunc::boost_def(m, deity.skl, f);
    });
    return true;
}

bool SpellFunc::divine_blessing(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    const double m = 0.3 * (level(spell, deity) + 1);
    BattleLog::addSpell(deity, spell, nullptr);
    eachLiving(teamOf(battle, *target), [&](Follower& f) { SkillFunc::heal(m, deity.skl, f); });
    return true;
}

bool SpellFunc::restore(const Spell& spell, Deity& deity, BattleState&, Follower* target) {
    if (!target) return false;
    const int32_t L = level(spell, deity);
    BattleLog::addSpell(deity, spell, target);
    BattleLog::addItem("All negative modifiers are removed from " + target->name + ".");
    // Negative modifiers go first, so the boosts act on a follower already rid of them. Their
    // strength is the bare level, which is 0 at level 0.
    target->resetNeg();
    SkillFunc::boost_skl(L, deity.skl, *target);
    SkillFunc::boost_def(L, deity.skl, *target);
    return true;
}

bool SpellFunc::revive(const Spell& spell, Deity& deity, BattleState&, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    // The heal below acts on a follower already reset. Its strength is the bare level, without the
    // + 1 that heal uses.
    target->reset(true);
    BattleLog::addItem(target->name + " is revived.");
    SkillFunc::heal(level(spell, deity), deity.skl, *target);
    return true;
}

bool SpellFunc::curse(const Spell& spell, Deity& deity, BattleState&, Follower* target) {
    if (!target) return false;
    const double m = 0.9 * (level(spell, deity) + 1);
    BattleLog::addSpell(deity, spell, target);
    SkillFunc::lower_skl(m, deity.skl, *target);
    SkillFunc::lower_def(m, deity.skl, *target);
    return true;
}

bool SpellFunc::plague(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, nullptr);
    const double m = 0.6 * (level(spell, deity) + 1);
    eachLiving(teamOf(battle, *target), [&](Follower& f) {
        SkillFunc::lower_skl(m, deity.skl, f);
        SkillFunc::lower_def(m, deity.skl, f);
    });
    return true;
}

bool SpellFunc::sacrifice(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    // The target is the follower given up, so the blast goes to the opposite list. Its front
    // member only tells the blast which side to strike. The blast uses this spell's level: 8.8 at
    // level 0, 17.6 at level 1.
    FollowerList& enemies = opposite(battle, teamOf(battle, *target));
    BattleLog::addSpell(deity, spell, target);
    // With nobody on the other side there is nothing for the blast to strike.
    if (!enemies.empty()) destruct_aoe()(spell, deity, battle, enemies.front().get());
    target->set_hp(0);
    BattleLog::addItem(target->name + " is destroyed.");
    return true;
}

bool SpellFunc::reanimate(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    BattleLog::addSpell(deity, spell, target);
    target->reset(true);
    // Level 1 alone changes the follower's type; at other levels it returns as it was.
    const bool zombie = level(spell, deity) == 1;
    BattleLog::addItem(target->name + " is revived" + (zombie ? " as a zombie" : "") + ".");
    if (zombie && FollowerType::ZOMBIE < static_cast<int32_t>(FollowerType::list.size()))
        target->setType(FollowerType::list[FollowerType::ZOMBIE]);
    // Comes after the type change, so the follower is filled up as what it has become.
    target->fullHeal();
    SkillFunc::moveToFront(*target, teamOf(battle, *target));
    return true;
}

bool SpellFunc::reinforcements(const Spell& spell, Deity& deity, BattleState& battle, Follower*) {
    BattleView* view = battle.view;
    if (!view) return false; // only the battle screen can offer the reserves
    // The test is on team1, whoever casts, because that is the list the chosen reserve joins.
    if (battle.team1.size() == static_cast<size_t>(BattleState::MAX_SIZE)) {
        // Where a conversion's caption stands: a line at y 145 would cross the labels of
        // the bottom row.
        const std::string text = "Your active party is full!";
        view->showMessage(text, 0xFFFFFF, captionX(text), CAPTION_Y, 0);
        return false;
    }
    // The window may answer after this function has returned, so the callback holds pointers.
    // Spell, caster and battle must stay alive as long as it can still be called.
    const Spell* s = &spell;
    Deity* caster = &deity;
    BattleState* b = &battle;
    view->chooseReserve([s, caster, b](const FollowerPtr& f) {
        auto& reserves = GameServices::get().reserves();
        auto it = std::find(reserves.begin(), reserves.end(), f);
        // The battle may have ended, or the party filled up, while the window was open.
        if (!f || it == reserves.end() || b->result != BattleState::IN_PROGRESS ||
            b->team1.size() >= static_cast<size_t>(BattleState::MAX_SIZE))
            return;
        reserves.erase(it);
        f->reset(true);
        f->setNextTurn(f->getPriority());
        b->team1.push_back(f);
        // The cast is paid here in the same way as handleCost, with the frame rate as factor: 24
        // frames and a recharge of 5 make a wait of 120.
        caster->mp_deity -= s->mana;
        caster->recharge = caster->max_recharge = (b->view ? b->view->frameRate() : 24) * s->recharge;
        GameServices::get().playSFX("travel");
        BattleLog::addSpell(*caster, *s, nullptr);
        BattleLog::addItem(f->name + " has entered the battle.");
    });
    // False although the window is open: true would tell the caller to pay, while the callback
    // pays only once a reserve has entered.
    return false;
}

bool SpellFunc::convert(const Spell& spell, Deity& deity, BattleState& battle, Follower* target) {
    if (!target) return false;
    BattleView* view = battle.view;
    const double P = target->convertPar();
    // A parameter of 0 cannot be converted; one below 0 (a kind of difficulty 0)
    // would give mana back and undo progress, so it is refused the same way.
    if (P <= 0) {
        if (view) view->onConvert(target->convert);
        return false;
    }
    // Puts in half the parameter, rounded up and capped by the caster's mana: P = 7 gives 4, or 3
    // when only 3 mana are left.
    int32_t e = static_cast<int32_t>(std::ceil(P * 0.5));
    if (e > deity.mp_deity) e = deity.mp_deity;
    // Takes e - 1 rather than e, since the true result below has the caller pay the spell's own
    // cost as well. With 3 mana and e = 3, 1 is left.
    deity.mp_deity += 1 - e;
    const double hi = 1.2 * e;
    const double lo = std::max(0.0, e - (hi - e));
    BattleLog::addSpell(deity, spell, target);
    const double r = kit::random();
    const double R = target->convertCost(deity.alignment);
    // Progress is a fraction of R. For e = 4 the roll runs from 3.2 to 4.8, and a roll of 4
    // against R = 20 adds 0.2.
    target->convert += (lo + r * (hi - lo)) / R;
    if (target->convert > 1) {
        BattleLog::addItem(target->name + " is converted!");
        // Cut back to 1 so that the view is not told of progress beyond full.
        target->convert = 1;
        // A converted follower goes on two lists, its side's escape list and converted. Both are
        // checked first, so a second conversion adds no duplicate.
        doRetreat(battle, *target);
        if (!BattleState::contains(target, battle.converted)) {
            FollowerList& team = teamOf(battle, *target);
            const int i = BattleState::getIndex(team, target);
            if (i >= 0) battle.converted.push_back(team[i]);
        }
        if (view) {
            const std::string text = "Converted " + target->name;
            view->showMessage(text, 0xFFFFB0, captionX(text), CAPTION_Y, 24);
            if (view->tutorialRunning()) battle.endSnapshot(false);
        }
    } else {
        // Rounded down, so progress of 0.999 reads 99% and not 100%.
        BattleLog::addItem(target->name + " is " + std::to_string(static_cast<int64_t>(std::floor(100 * target->convert))) +
                           "% converted.");
    }
    if (view) view->onConvert(target->convert);
    return true;
}

// --- Outside battle ---

bool SpellFunc::recharge_nb(const Spell& spell, Deity& deity, Follower& f) {
    // Refused before anything changes, so a follower already full neither makes the sound nor
    // counts as recharged.
    if (f.mp == f.max_mp) return false;
    f.recharge(spell.mana + (level(spell, deity) == 1 ? 1 : 2));
    GameServices::get().playSFX("charge");
    return true;
}

bool SpellFunc::heal_nb(const Spell& spell, Deity& deity, Follower& f) {
    if (f.hp() == f.max_hp()) return false;
    GameServices::get().playSFX(HEAL_SOUND);
    SkillFunc::heal(0.13 * (level(spell, deity) + 1), deity.skl, f);
    return true;
}

bool SpellFunc::revive_nb(const Spell& spell, Deity& deity, Follower& f) {
    // Nothing is tested here, so choosing a fallen follower is up to the caller.
    f.reset(true);
    SkillFunc::heal(level(spell, deity), deity.skl, f);
    GameServices::get().playSFX(HEAL_SOUND);
    GameServices::get().teamChanged();
    return true;
}

bool SpellFunc::divine_blessing_nb(const Spell& spell, Deity& deity, Follower&) {
    // The follower passed in is ignored; the spell works on the whole team held by GameServices.
    const double m = 0.3 * (level(spell, deity) + 1);
    bool any = false;
    for (const FollowerPtr& f : GameServices::get().team()) {
        // Skips the dead and the unhurt. One wounded follower is enough for a true result, and the
        // sound plays once however many are healed.
        if (f->hp() > 0 && f->hp() != f->max_hp()) {
            SkillFunc::heal(m, deity.skl, *f);
            any = true;
        }
    }
    if (any) GameServices::get().playSFX(HEAL_SOUND);
    return any;
}

} // namespace skill
