// The shared operations of the skill effects: the damage formula and its log lines,
// healing, the spread roll and the stat changes.
#include "skill/SkillFunc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/BattleState.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Helpers.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"

namespace skill {

namespace {

// How far a stat's distance from its kind's own value may weigh a boost or a reduction:
// each point below it adds a quarter to a boost (above it, to a reduction), but no more
// than this in all. Unbounded, a long battle's Hardens and Curses on one follower fed each
// other: a Curse on a defence hardened far above its own value threw it down to the
// floor, the next Harden from there raised it to thousands of millions, and the next
// Curse threw it down again.
constexpr double GAP_WEIGHS_AT_MOST = 8;
// What a boost lifts a stat to at most: this many times the kind's own value.
constexpr double BOOSTED_AT_MOST = 2;

double gapWeight(double gap) { return std::min(GAP_WEIGHS_AT_MOST, std::pow(1.25, gap)); }

// What a boost of `gain` adds to `stat`: no more than lifts it to BOOSTED_AT_MOST times
// `base`, and nothing to a stat already above that.
double boostWithin(double stat, double gain, double base) {
    return std::min(gain, std::max(0.0, BOOSTED_AT_MOST * base - stat));
}

} // namespace

double SkillFunc::spreadRoll(double v) {
    const double hi = v * 1.2;
    const double lo = std::max(0.0, v - (hi - v));
    return lo + Skill::random() * (hi - lo);
}

double SkillFunc::getSKL(const Skill& skill, const Follower& f) { return Skill::getSKL(skill, f); }

double SkillFunc::diminishSKL(double x) { return 8 * std::pow(x * 0.125, 0.75); }

FollowerList& SkillFunc::opposing(BattleState& battle, FollowerList& team) {
    return &team == &battle.team1 ? battle.team2 : battle.team1;
}

double SkillFunc::damage(const Skill& skill, double value, int32_t weapon, int32_t type,
                         Follower& attacker, Follower& target) {
    if (attacker.owner && attacker.owner->alignment == 0) value *= 1.5;
    const double hpBefore = target.hp();
    const double hi = value * 1.2;
    const double lo = std::max(0.0, value - (hi - value));
    const bool ranged = weapon == Skill::RANGED_WEAPON;
    const double modifier = EType::getModifier(type, attacker, *target.type, ranged);
    const double roll = lo + Skill::random() * (hi - lo);
    if (modifier != 1) target.damageTypes(type, attacker, ranged);
    const double power = (0.5 * attacker.skl()) * (Skill::getSkillLevel(skill, attacker) + 1);
    const double hit = modifier * (roll * (power / target.def()));
    const bool reflected = target.dealDamage(hit, modifier);
    logDamage(target, hpBefore, modifier);
    if (reflected) {
        const double r2 = Skill::random();
        const Skill* reflect = Skill::get(Skill::REFLECT);
        const int level = reflect ? Skill::getSkillLevel(*reflect, target) : 1;
        const double t = (0.5 * target.skl()) * (level + 1);
        const double fraction = 1 - std::pow(r2, t * 0.015);
        const double back = roll * fraction;
        const double m = EType::getModifier(type, attacker, *attacker.type, ranged);
        if (m != 1) attacker.damageTypes(type, attacker, ranged);
        const double hpA = attacker.hp();
        const double p = (0.5 * attacker.skl()) * (Skill::getSkillLevel(skill, attacker) + 1);
        attacker.dealDamage(m * (back * (p / attacker.def())), m);
        BattleLog::addItem(target.name + " reflected " +
                           std::to_string(static_cast<long long>(std::floor(fraction * 100))) +
                           "% of the damage back at " + attacker.name + ".");
        logDamage(attacker, hpA, m);
    }
    return hpBefore - target.hp();
}

void SkillFunc::logDamage(const Follower& target, double hpBefore, double modifier) {
    if (hpBefore <= 0) return;
    if (target.hp() == hpBefore) {
        BattleLog::addItem(target.name + " evaded.");
        return;
    }
    if (modifier > 1)
        BattleLog::addItem("The attack is very effective against " + target.name + "!");
    else if (modifier < 1)
        BattleLog::addItem("The attack is not very effective against " + target.name + ".");
    BattleLog::addItem(target.name + " is dealt " + oneDecimal(hpBefore - target.hp()) + " damage.");
    if (target.hp() == 0) BattleLog::addItem(target.name + " has been defeated!");
}

void SkillFunc::heal(double amount, double power, Follower& target) {
    const double roll = spreadRoll(amount);
    const double healed = diminishSKL(power) * roll;
    BattleLog::addItem(target.name + " healed " + oneDecimal(healed) + " health.");
    target.heal(healed);
}

double SkillFunc::boost_skl(double amount, double power, Follower& target) {
    const double x = spreadRoll(amount) * power / target.skl();
    const double base = target.type->getSKL(target);
    const double before = target.skl();
    const double gain = boostWithin(before, x * gapWeight(base - before), base);
    target.set_skl(gain + before);  // set_skl keeps it on the grid
    BattleLog::addItem(target.name + " SKL boosted by " + oneDecimal(gain) + ".");
    return gain;
}

double SkillFunc::boost_def(double amount, double power, Follower& target) {
    const double x = spreadRoll(amount) * power / target.def();
    const double base = target.type->getDEF(target);
    const double before = target.def();
    const double gain = boostWithin(before, x * gapWeight(base - before), base);
    target.set_def(gain + before);
    BattleLog::addItem(target.name + " DEF boosted by " + oneDecimal(gain) + ".");
    return gain;
}

double SkillFunc::lower_skl(double amount, double power, Follower& target) {
    const double before = target.skl();
    const double x = spreadRoll(amount) * power / target.def();
    const double base = target.type->getSKL(target);
    const double cut = x * gapWeight(target.skl() - base);
    target.set_skl(std::max(2.0, target.skl() - cut));
    BattleLog::addItem(target.name + " SKL lowered by " + oneDecimal(before - target.skl()) + ".");
    return before - target.skl();
}

double SkillFunc::lower_def(double amount, double power, Follower& target) {
    const double before = target.def();
    const double x = spreadRoll(amount) * power / target.def();
    const double base = target.type->getDEF(target);
    const double cut = x * gapWeight(target.def() - base);
    target.set_def(std::max(2.0, target.def() - cut));
    BattleLog::addItem(target.name + " DEF lowered by " + oneDecimal(before - target.def()) + ".");
    return before - target.def();
}

void SkillFunc::moveToFront(Follower& f, FollowerList& team) {
    const int at = BattleState::getIndex(team, &f);
    if (at < 0) return; // not in this team: nothing to move
    std::rotate(team.begin(), team.begin() + at, team.begin() + at + 1);
    BattleLog::addItem(f.name + " moves to the front.");
}

} // namespace skill
