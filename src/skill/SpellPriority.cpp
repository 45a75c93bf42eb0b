/*
 * Scores spells for the computer and leaves the follower to cast on in the shared static target.
 * The id picks a scoring function from a table, where several ids may share one. bestOver keeps
 * the follower of highest value, while sumOver adds the values up and takes the first follower
 * counted; advance and chain_damage run loops of their own. target should be null on entry, as
 * Spell::getPriority makes it, since sumOver leaves an existing one in place.
 */
#include "skill/SpellPriority.h"

#include <cmath>

#include "model/BattleState.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"
#include "skill/Spell.h"

namespace skill {

Follower* SpellPriority::target = nullptr;

bool SpellPriority::canTarget(const Follower& f) { return f.hp() > 0 && f.hidden == 0; }
bool SpellPriority::greater(double a, double b) { return SkillPriority::greater(a, b); }

namespace {

double spellValue(const Spell& s) { return s.value + 1.0; }
double hpRatio(const Follower& f) { return f.hp() / f.max_hp(); }
// Gives 0.5 at full health, 1 at half and close to 1.5 near death, so a wounded follower weighs up
// to three times an unhurt one.
double woundOf(const Follower& f) { return 1.5 - hpRatio(f); }
double skillOver(const Deity& d, const Follower& f) { return d.skl / f.def(); }
double typeMod(const Spell& s, const Follower& f) { return EType::getMod(s.type, *f.type); }
bool isLiving(const Follower& f) { return f.hp() != 0; }

// The caster is recognised by address, so d must be the battle's own player object and not a copy.
FollowerList& ownTeam(BattleState& b, const Deity& d) { return b.getTeam(&d == b.player.get()); }
FollowerList& foes(BattleState& b, const Deity& d) { return b.getTeam(&d != b.player.get()); }

// Best scan: the best value's follower becomes the target.
template <class Counts, class Value>
double bestOver(const FollowerList& list, Counts counts, Value value) {
    double top = 0;
    for (const FollowerPtr& f : list) {
        if (!counts(*f)) continue;
        const double x = value(*f);
        if (SpellPriority::greater(x, top)) {
            SpellPriority::target = f.get();
            top = x;
        }
    }
    return top;
}

// Sum scan: the first follower counted becomes the target.
template <class Counts, class Value>
double sumOver(const FollowerList& list, Counts counts, Value value) {
    double total = 0;
    for (const FollowerPtr& f : list) {
        if (!counts(*f)) continue;
        total += value(*f);
        if (!SpellPriority::target) SpellPriority::target = f.get();
    }
    return total;
}

bool lowerable(const Follower& f) { return SpellPriority::canTarget(f) && f.skl() > 2 && f.def() > 2; }
double curseValue(const Spell& s, const Deity& d, const Follower& f) {
    // Each point a stat stands above the type's own figure multiplies by 1.25, and each point
    // below divides: 2 above gives 1.5625. Boosted foes are thus worth more, already lowered ones
    // less.
    return spellValue(s) * (d.skl / f.def()) * std::pow(1.25, f.skl() - f.type->getSKL(f)) *
           std::pow(1.25, f.def() - f.type->getDEF(f));
}
double strengthValue(const Spell& s, const Deity& d, const Follower& f) {
    // The reverse of curseValue: a stat 2 below the type's figure counts 1.5625 times. Dividing by
    // the stat itself favours weak followers.
    return 0.5 * spellValue(s) * d.skl *
           (std::pow(1.25, f.type->getDEF(f) - f.def()) / f.def() + std::pow(1.25, f.type->getSKL(f) - f.skl()) / f.skl());
}

} // namespace

const std::array<SpellScore, SpellPriority::COUNT>& SpellPriority::priority_func() {
    using P = SpellPriority;
    // In id order, to match SpellFunc's table: ids 17 and 24, for example, both restore a fallen
    // follower and share revive.
    static const std::array<SpellScore, COUNT> table = {
        P::unavailable, P::recharge,        P::advance,         P::immobilize,   P::reveal,
        P::unavailable, P::levitate,        P::sleep,           P::unavailable,  P::smoke_screen,
        P::heal,        P::damage,          P::divine_strength, P::divine_blessing, P::aoe_damage,
        P::damage,      P::restore,         P::revive,          P::curse,        P::chain_damage,
        P::plague,      P::sacrifice,       P::aoe_damage,      P::chain_damage, P::revive,
        P::damage,
    };
    return table;
}

const SpellScore* SpellPriority::function(int32_t id) {
    return id >= 0 && id < COUNT ? &priority_func()[id] : nullptr;
}

// --- Best scans ---

double SpellPriority::recharge(const Spell& s, Deity& d, BattleState& b) {
    // The follower must lack at least the spell's mana, so a nearly full one is left out.
    return bestOver(ownTeam(b, d), [&](const Follower& f) { return isLiving(f) && f.max_mp - f.mp >= s.mana; },
                    [&](const Follower& f) {
                    // The caster's own share of mana scales the value: a half-empty follower and a
                    // half-full caster give 2 * 0.5 * 0.5, or half of spellValue.
                    return 2 * spellValue(s) * (1 - f.mp / static_cast<double>(f.max_mp)) *
                           (d.mp_deity / static_cast<double>(d.max_deity));
                });
}

double SpellPriority::damage(const Spell& s, Deity& d, BattleState& b) {
    return bestOver(foes(b, d), canTarget, [&](const Follower& f) {
        return 2 * spellValue(s) * typeMod(s, f) * skillOver(d, f) * woundOf(f);
    });
}

double SpellPriority::heal(const Spell& s, Deity& d, BattleState& b) {
    return bestOver(ownTeam(b, d), isLiving, [&](const Follower& f) { return 2 * spellValue(s) * (1 - hpRatio(f)); });
}

double SpellPriority::levitate(const Spell& s, Deity& d, BattleState& b) {
    return bestOver(ownTeam(b, d), isLiving,
                    [&](const Follower& f) { return spellValue(s) * woundOf(f) / (f.swarm + 1); });
}

double SpellPriority::reveal(const Spell& s, Deity& d, BattleState& b) {
    return bestOver(foes(b, d), [](const Follower& f) { return isLiving(f) && f.hidden != 0; },
                    [&](const Follower& f) { return spellValue(s) * f.hidden / 12; });
}

double SpellPriority::immobilize(const Spell& s, Deity& d, BattleState& b) {
    return bestOver(foes(b, d), canTarget, [&](const Follower& f) { return spellValue(s) * skillOver(d, f); });
}

double SpellPriority::curse(const Spell& s, Deity& d, BattleState& b) {
    return bestOver(foes(b, d), lowerable, [&](const Follower& f) { return curseValue(s, d, f); });
}

double SpellPriority::revive(const Spell& s, Deity& d, BattleState& b) {
    // Weighs the follower's level against the caster's: level 5 under level 10 gives twice
    // spellValue. Starting with 4.0 keeps the division in floating point.
    return bestOver(ownTeam(b, d), [](const Follower& f) { return !(f.hp() > 0); },
                    [&](const Follower& f) { return 4.0 * f.level / d.level * spellValue(s); });
}

double SpellPriority::restore(const Spell& s, Deity& d, BattleState& b) {
    return bestOver(ownTeam(b, d), isLiving, [&](const Follower& f) {
        // A negative resetValue counts as 0 instead of lowering the score.
        return strengthValue(s, d, f) + 0.5 * spellValue(s) * std::max(0.0, 0.25 * f.resetValue());
    });
}

// --- Sum scans ---

double SpellPriority::smoke_screen(const Spell& s, Deity& d, BattleState& b) {
    return sumOver(ownTeam(b, d), isLiving, [&](const Follower& f) { return 0.25 * spellValue(s) * woundOf(f); });
}

double SpellPriority::sleep(const Spell& s, Deity& d, BattleState& b) {
    return sumOver(foes(b, d), canTarget, [&](const Follower& f) { return 0.25 * spellValue(s) * skillOver(d, f); });
}

double SpellPriority::aoe_damage(const Spell& s, Deity& d, BattleState& b) {
    // Each foe has half the weight it has in damage, so two equal foes match a single strike and
    // three beat it.
    return sumOver(foes(b, d), canTarget,
                   [&](const Follower& f) { return spellValue(s) * typeMod(s, f) * skillOver(d, f) * woundOf(f); });
}

double SpellPriority::divine_blessing(const Spell& s, Deity& d, BattleState& b) {
    return sumOver(ownTeam(b, d), isLiving, [&](const Follower& f) { return spellValue(s) * (1 - hpRatio(f)); });
}

double SpellPriority::divine_strength(const Spell& s, Deity& d, BattleState& b) {
    return sumOver(ownTeam(b, d), isLiving, [&](const Follower& f) { return strengthValue(s, d, f); });
}

double SpellPriority::plague(const Spell& s, Deity& d, BattleState& b) {
    return sumOver(foes(b, d), lowerable, [&](const Follower& f) { return curseValue(s, d, f); });
}

// --- The rest ---

double SpellPriority::advance(const Spell& s, Deity& d, BattleState& b) {
    double top = 0;
    // Unlike in bestOver, an equal value replaces the earlier one, so the last of several ties
    // wins.
    auto offer = [&](double x, Follower* f) {
        if (x > 0 && x >= top) {
            target = f;
            top = x;
        }
    };
    // Both loops start at index 1, since the front member has nowhere to advance to. Among foes,
    // the wounded are worth more.
    const FollowerList& enemy = foes(b, d);
    if (enemy.size() >= 2)
        for (size_t i = 1; i < enemy.size(); ++i)
            if (canTarget(*enemy[i])) offer(spellValue(s) * woundOf(*enemy[i]), enemy[i].get());
    const FollowerList& mine = ownTeam(b, d);
    if (mine.size() > 1) {
        const Follower& front = *mine[0];
        // A dead front counts as ratio 0. The value below comes to the follower's ratio minus the
        // front's: 0.9 behind 0.3 gives 0.6 times spellValue, and a follower no healthier than the
        // front is refused.
        const double frontRatio = front.hp() > 0 ? hpRatio(front) : 0;
        for (size_t i = 1; i < mine.size(); ++i)
            if (isLiving(*mine[i])) offer(((1 - frontRatio) - (1 - hpRatio(*mine[i]))) * spellValue(s), mine[i].get());
    }
    return top;
}

double SpellPriority::chain_damage(const Spell& s, Deity& d, BattleState& b) {
    const FollowerList& enemy = foes(b, d);
    const int n = static_cast<int>(enemy.size());
    double top = 0;
    for (int c = 0; c < n; ++c) {
        double total = 0;
        // The window is the trio chain_stun_damage strikes, clipped to the list: with three foes,
        // c = 0 covers 0 and 1, and c = 1 covers all three.
        for (int j = std::max(c - 1, 0); j <= std::min(c + 1, n - 1); ++j)
            if (canTarget(*enemy[j]))
                total += spellValue(s) * typeMod(s, *enemy[j]) * skillOver(d, *enemy[j]) * woundOf(*enemy[j]);
        if (greater(total, top)) {
            target = enemy[c].get();
            top = total;
        }
    }
    return top;
}

double SpellPriority::sacrifice(const Spell& s, Deity& d, BattleState& b) {
    // Picks the follower to give up and sets target to it; the aoe_damage call below then keeps
    // that target and adds only the blast's worth. A follower at a quarter of its health gives a
    // factor of 1.
    const double top = bestOver(ownTeam(b, d), [](const Follower& f) { return isLiving(f) && hpRatio(f) < 0.75; },
                                [](const Follower& f) { return (0.75 - hpRatio(f)) * 2; });
    // Without this return, aoe_damage would find target empty and could put a foe there.
    if (top == 0) return 0;
    return aoe_damage(s, d, b) * top;
}

} // namespace skill
