// The effects of the skill table: hits, drains, heals, stat changes, stuns,
// poisons, kills, hiding, summons and the other families.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "model/BattleState.h"
#include "model/CoreMath.h"
#include "model/DamageOverTime.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Helpers.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"

namespace skill {

using Team = FollowerList;

namespace {

// A hit with the skill's own weapon and type.
double dealHit(const Skill& s, double v, Follower& user, Follower& victim) {
    // The result matters as much as the hit: drain, drain_aoe and poisonHit use the value damage()
    // returns as the health taken from the victim.
    return SkillFunc::damage(s, v, s.weapon, s.type, user, victim);
}

// How many enemies from the front a user at index reaches; 0 when none.
int reachCount(int32_t reach, int index, const Team& enemies) {
    // The reach is counted from the front of the user's own team, so each place further back costs
    // one enemy. With reach 5, index 2 and four enemies, three are in range; with reach 100 the
    // size of the enemy team is the limit.
    const int n = std::min<int>(reach - index, static_cast<int>(enemies.size()));
    return std::max(0, n);
}

// Bounds of the spread roll of 2 × stun, fixed when a stun effect is made.
struct StunRoll {
    double lo, hi;
    // For stun 4 the centre s is 8, hi is 9.6 and lo is 8 - 1.6 = 6.4, a spread of 20% either way.
    explicit StunRoll(int32_t stun) {
        const double s = 2.0 * stun;
        hi = 1.2 * s;
        lo = std::max(0.0, s - (hi - s));
    }
};

// Stun-and-hit of one victim: the stun comes first and stands whatever the hit does.
void stunAndHit(const Skill& s, double value, const StunRoll& roll, Follower& user, Follower& victim) {
    // The bounds were fixed when the effect was made, but the draw is fresh for each victim, so an
    // area stun gives its victims different amounts.
    const double m = roll.lo + Skill::random() * (roll.hi - roll.lo);
    // Skill against defence scales the roll: power 12 against def 6 doubles it, so a roll of 8
    // becomes a stun of 16.
    const double power = SkillFunc::getSKL(s, user) / victim.def();
    victim.stun(roundHalfUp(power * m));
    // A value of 0 makes a pure stun, with no call to damage() at all.
    if (value > 0) dealHit(s, value, user, victim);
}

// Poisoning hit on one victim.
void poisonHit(const Skill& s, double value, double perTick, int32_t ticks, Follower& user, Follower& victim) {
    BattleLog::addItem(victim.name + " is poisoned.");
    const double lost = dealHit(s, value, user, victim);
    // The poison is a share of the health this hit really took, not of its nominal value. With
    // perTick 0.25 and 8 health lost, d is 2 for each tick.
    const double d = perTick * lost;
    // A hit that took nothing, or next to nothing, adds no entry to the victim.
    if (d > 0.01) victim.addDamageOverTime(DamageOverTime(ticks, d));
}

// The kill chance of decapitate and steal_soul; logs the failure.
bool killRoll(const Skill& s, double v, Follower& user, Follower& target) {
    // Current health is the exponent, so a wounded target is easier to kill. With p equal to def
    // the base is 0.5: at hp = v the chance is 0.5, at half of v about 0.71, and at twice v 0.25.
    const double e = target.hp() / v;
    const int level = Skill::getSkillLevel(s, user);
    // Level 0 counts half of skl, level 1 the whole of it, and each further level adds another
    // half. weap_stun weighs its attacker in the same way.
    const double p = (0.5 * user.skl()) * (level + 1);
    const double chance = std::pow(p / (p + target.def()), e);
    if (chance > Skill::random()) return true;
    BattleLog::addItem(s.name + " failed.");
    return false;
}

// Melee skills read equipment slot 1 and all others slot 2. The result may be null, so the weapon
// attacks pass it to the log as it is and test it before using its damage or stun.
Equipment::Ptr selectedWeapon(const Skill& s, const Follower& f) {
    return f.getEquip(s.weapon == Skill::MELEE_WEAPON ? 1 : 2);
}

// An id outside the catalogue gives nullptr instead of reading past the list, and callers must
// test for it.
FollowerType::Ptr summonKind(int32_t id) {
    return id >= 0 && id < static_cast<int32_t>(FollowerType::list.size()) ? FollowerType::list[id] : nullptr;
}

} // namespace

// --- Stat boosts and reductions ---

SkillEffect SkillFunc::boost_one(double skl, double def) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        // Without a target the boost falls on the user.
        Follower& t = target ? *target : user;
        // An amount of 0 skips the call altogether, so it costs no random draw and writes no line.
        // getSKL is called again for def, after the skl boost, which counts when the user boosts
        // itself.
        if (skl > 0) boost_skl(skl, getSKL(s, user), t);
        if (def > 0) boost_def(def, getSKL(s, user), t);
    };
}

SkillEffect SkillFunc::boost_all(double skl, double def) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower*) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        for (const FollowerPtr& m : team) {
            // The dead stay in the team list and must be passed over. The user is in the list too
            // and gets its share.
            if (m->hp() <= 0) continue;
            if (skl > 0) boost_skl(skl, getSKL(s, user), *m);
            if (def > 0) boost_def(def, getSKL(s, user), *m);
        }
    };
}

SkillEffect SkillFunc::lower_one(double skl, double def) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        // Unlike boost_one there is no fallback to the user: without a target only the log entry
        // is made.
        if (!target) return;
        if (skl > 0) lower_skl(skl, getSKL(s, user), *target);
        if (def > 0) lower_def(def, getSKL(s, user), *target);
    };
}

// With log false the battle entry is left out, for a caller such as song that has already written
// one for the same skill. The lines of the single stat changes are still logged.
SkillEffect SkillFunc::lower_all(double skl, double def, bool log) {
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower*) {
        Follower& user = *team[index];
        const Team& enemies = opposing(battle, team);
        if (log) BattleLog::addEntry(user, s, nullptr, nullptr);
        for (const FollowerPtr& e : enemies) {
            if (e->hp() <= 0) continue;
            if (skl > 0) lower_skl(skl, getSKL(s, user), *e);
            if (def > 0) lower_def(def, getSKL(s, user), *e);
        }
    };
}

// --- Damage, drain and healing ---

SkillEffect SkillFunc::direct_damage(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        if (target) dealHit(s, v, user, *target);
    };
}

SkillEffect SkillFunc::rage(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        // The less health the user has left, the harder the hit: 0.4 × v at full health, 1.4 × v
        // at half, and close to 2.4 × v near death. With v = 5 that is 2, 7 and nearly 12.
        if (target) dealHit(s, (1.2 - user.hp() / user.max_hp()) * (v * 2), user, *target);
    };
}

SkillEffect SkillFunc::chain_damage(double v) {
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        const Team& enemies = opposing(battle, team);
        // A target that is not among the enemies gives a negative index, and the loop below then
        // hits nobody.
        const int at = BattleState::getIndex(enemies, target);
        // The chain covers the target and the two places behind it, cut off at the end of the
        // team: from index 2 of four enemies it reaches 2 and 3. A dead enemy is skipped but still
        // uses up its place.
        for (int i = at; at >= 0 && i < at + 3 && i < static_cast<int>(enemies.size()); ++i)
            if (enemies[i]->hp() > 0) dealHit(s, v, user, *enemies[i]);
    };
}

SkillEffect SkillFunc::aoe_damage(double v, int32_t reach) {
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower*) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        const Team& enemies = opposing(battle, team);
        // The count is of places, not of living enemies, so a dead follower in front takes up
        // reach and nobody further back is hit in its stead.
        const int n = reachCount(reach, index, enemies);
        for (int i = 0; i < n; ++i)
            if (enemies[i]->hp() > 0) dealHit(s, v, user, *enemies[i]);
    };
}

SkillEffect SkillFunc::drain(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        if (!target) return;
        // What the victim lost is what the user is healed by, so a stronger defence also weakens
        // the healing.
        const double d = dealHit(s, v, user, *target);
        BattleLog::addItem(user.name + " healed " + oneDecimal(d) + " health.");
        user.heal(d);
    };
}

SkillEffect SkillFunc::drain_aoe(double v, int32_t reach) {
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower*) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        const Team& enemies = opposing(battle, team);
        const int n = reachCount(reach, index, enemies);
        // Healing is summed and given once after the last hit, so it cannot affect the hits
        // themselves and the log shows one figure for the whole drain.
        double total = 0;
        for (int i = 0; i < n; ++i)
            if (enemies[i]->hp() > 0) total += dealHit(s, v, user, *enemies[i]);
        if (total != 0) BattleLog::addItem(user.name + " healed " + oneDecimal(total) + " health.");
        user.heal(total);
    };
}

SkillEffect SkillFunc::heal_one(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        if (target) heal(v, getSKL(s, user), *target);
    };
}

SkillEffect SkillFunc::heal_all(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower*) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        // Dead allies get nothing here; bringing them back is left to revive and reanimate.
        for (const FollowerPtr& m : team)
            if (m->hp() > 0) heal(v, getSKL(s, user), *m);
    };
}

SkillEffect SkillFunc::mana_drain(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        if (!target) {
            BattleLog::addEntry(user, s, nullptr, nullptr);
            return;
        }
        const double roll = spreadRoll(v);
        const double amount = (getSKL(s, user) / target->def()) * roll;
        // The target cannot lose more than it has. With skill 12, def 6 and a roll of 5 the amount
        // is 10, but a target with 7 mana gives up 7.
        const double taken = amount > target->mp ? target->mp : amount;
        // Rounding comes before the transfer so that the log, the gain and the loss all use the
        // same whole number.
        const int32_t n = roundHalfUp(taken);
        BattleLog::addEntry(user, s, target, nullptr);
        BattleLog::addItem(user.name + " drained " + std::to_string(n) + " mana from " + target->name + ".");
        user.recharge(n);
        target->useMana(n);
    };
}

// --- Destroy, hide, summon and swarm ---

SkillEffect SkillFunc::decapitate(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        // killRoll logs its own failure, so nothing needs to be written here. The order of the
        // test matters, as killRoll takes the target by reference and must not run on null.
        if (!target || !killRoll(s, v, user, *target)) return;
        // Health is set directly, without damage(), so nothing but the roll stands between the
        // target and its death.
        target->set_hp(0);
        BattleLog::addItem(target->name + " is destroyed.");
    };
}

SkillEffect SkillFunc::steal_soul(double v) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        if (!target || !killRoll(s, v, user, *target)) return;
        // The type is taken over first, then the target's values, then health is filled. The
        // target is killed last, so everything is copied while it is still intact.
        user.setType(target->type);
        user.set(*target);
        user.fullHeal();
        target->set_hp(0);
        BattleLog::addItem(user.name + " is now a copy of " + target->name + ".");
        BattleLog::addItem(target->name + " is destroyed.");
    };
}

SkillEffect SkillFunc::hide(int32_t n) {
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        Follower& t = target ? *target : user;
        BattleLog::addItem(t.name + " is hidden.");
        // The recharge is read from the follower being hidden, while the level below is that of
        // the user casting the skill.
        const int32_t ticks = s.getRecharge(t);
        const int32_t level = Skill::getSkillLevel(s, user);
        // The time is added to any hiding still running. With recharge 5, n = 2 and level 0 it is
        // 3.5, rounded up to 4; level 1 doubles the product to 7.
        t.hidden += static_cast<int32_t>(std::ceil(((ticks + n) * (level + 1)) * 0.5));
    };
}

SkillEffect SkillFunc::summon(int32_t kind) {
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower*) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        const double p = getSKL(s, user);
        // Levels count from 0 here, and the log adds 1 for the player. With p = 32 the power is
        // about 11.3, so a user of level 5 gets 5.3, floored to 5. The clamp keeps weak users at 0
        // or above and strong ones at 39.
        const int32_t level = std::clamp(static_cast<int32_t>(std::floor(std::pow(p, 0.7) - 11 + user.level)), 0, 39);
        FollowerType::Ptr ft = summonKind(kind);
        if (!ft) return; // no such kind in the catalogue: nothing can answer
        auto f = std::make_shared<Follower>(user.owner, ft, level);
        // The newcomer takes the front place and pushes the user to index + 1, so index must not
        // be used after this line. The user reference stays good because it refers to the follower
        // and not to its slot in the list.
        team.insert(team.begin(), f);
        const int32_t w = f->getPriority();
        // Both the running wait and its full length start from the priority, so the summoned
        // follower waits its turn before it acts.
        f->nextTurn = f->maxNextTurn = w;
        BattleLog::addItem(user.name + " summoned a Lvl " + std::to_string(level + 1) + " " + f->name + ".");
    };
}

// The team list is left alone: the call only raises a counter on the user. A diminished skill of 6
// gives 3 + 4 = 7, added to what the counter already holds.
void SkillFunc::swarm(const Skill& s, BattleState&, Team& team, int index, Follower*) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, nullptr, nullptr);
    BattleLog::addItem("Two " + user.name + "s have answered the call!");
    user.swarm += roundHalfUp(0.5 * diminishSKL(getSKL(s, user))) + 4;
}

// Does nothing and logs nothing, yet has the signature of the other effects, so it can be called
// like them.
void SkillFunc::passive_skill(const Skill&, BattleState&, Team&, int, Follower*) {}

void SkillFunc::weap_stun(const Skill& s, Follower& attacker, Follower& target, int32_t stun) {
    const double roll = spreadRoll(2.0 * stun);
    // Same weighing as in killRoll, divided by defence. With skl 10, level 1 and def 5, q is 2, so
    // a roll of 6 stuns for 12.
    const double q = ((0.5 * attacker.skl()) * (Skill::getSkillLevel(s, attacker) + 1)) / target.def();
    const int32_t n = roundHalfUp(q * roll);
    // A stun that rounds to nothing is not announced. Otherwise it adds to the stun already on the
    // target.
    if (n > 0) {
        target.stunned += n;
        BattleLog::addItem(target.name + " is stunned.");
    }
}

// --- Weapon and special attacks ---

void SkillFunc::weapon_damage(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    const Equipment::Ptr w = selectedWeapon(s, user);
    // The entry is written before the checks, so an attempt without a weapon is still recorded,
    // with a null weapon.
    BattleLog::addEntry(user, s, target, w.get());
    if (!target || !w) return;
    dealHit(s, w->damage, user, *target);
    // The weapon's stun follows the hit, the reverse of stunAndHit, and is rolled apart from the
    // damage.
    if (w->stun > 0) weap_stun(s, user, *target, w->stun);
}

void SkillFunc::triple_weap_damage(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    const Equipment::Ptr w = selectedWeapon(s, user);
    BattleLog::addEntry(user, s, target, w.get());
    if (!target || !w) return;
    for (int i = 0; i < 3; ++i) {
        // Checked before each blow, so once the target falls the rest are neither rolled nor
        // logged. Every blow that lands has its own damage and stun.
        if (target->hp() <= 0) continue;
        dealHit(s, w->damage, user, *target);
        if (w->stun > 0) weap_stun(s, user, *target, w->stun);
    }
}

void SkillFunc::enchant_weapon_damage(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    const Equipment::Ptr w = selectedWeapon(s, user);
    BattleLog::addEntry(user, s, target, w.get());
    if (!target || !w) return;
    // The first blow is dealt as plain equipment damage, and the second, if the target survives,
    // repeats the weapon's full damage with the skill's own type. Each blow rolls the weapon's
    // stun separately.
    damage(s, w->damage, s.weapon, Skill::EQUIP, user, *target);
    if (w->stun > 0) weap_stun(s, user, *target, w->stun);
    if (target->hp() > 0) {
        BattleLog::addItem("The enchanted weapon deals additional " + EType::name(s.type) + " damage!");
        dealHit(s, w->damage, user, *target);
        if (w->stun > 0) weap_stun(s, user, *target, w->stun);
    }
}

void SkillFunc::fly(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    // Applied even without a target. With a recharge of 8 the user stays hidden for 5.
    user.hidden += s.getRecharge(user) - 3;
    if (target) dealHit(s, 2.8, user, *target);
    BattleLog::addItem(user.name + " is hidden.");
}

SkillEffect SkillFunc::topple(double value, int32_t stun) {
    const StunRoll roll(stun);
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        if (!target) return;
        const double m = roll.lo + Skill::random() * (roll.hi - roll.lo);
        // Works like the stun of stunAndHit but adds to the counter directly, so that it can log a
        // line only when the rounded stun is above 0.
        const int32_t n = roundHalfUp(m * getSKL(s, user) / target->def());
        if (n > 0) {
            target->stunned += n;
            BattleLog::addItem(target->name + " is stunned.");
        }
        // The hit grows with the target's full health, not its current health. A value of 2 stays
        // 2 at 14 max health and becomes 4 at 28, so large targets fall harder.
        dealHit(s, value * target->max_hp() / 14, user, *target);
    };
}

void SkillFunc::self_destruct(const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    // The blast must come before the user's death, so that it is dealt by a living user. It also
    // writes the battle entry, which is why none is made here.
    destruct_aoe()(s, battle, team, index, target);
    user.set_hp(0);
    BattleLog::addItem(user.name + " is destroyed.");
}

// --- Team order ---

void SkillFunc::lure(const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    if (!target) return;
    // From level 2 on, the lure also stuns.
    if (Skill::getSkillLevel(s, user) > 1) {
        // The range is 3.2 to 4.8, which is what StunRoll gives for a stun of 2.
        const double m = 3.2 + Skill::random() * 1.5999999999999996;
        const int32_t n = roundHalfUp((getSKL(s, user) / target->def()) * m);
        if (n > 0) {
            target->stunned += n;
            BattleLog::addItem(target->name + " is stunned.");
        }
    }
    // The target moves to the front of its own team, where skills of limited reach get to it
    // first.
    moveToFront(*target, opposing(battle, team));
}

void SkillFunc::roar(const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    if (!target) return;
    // From level 2 on, the roar also does a small hit of value 1, before any change of order.
    if (Skill::getSkillLevel(s, user) > 1) damage(s, 1, s.weapon, s.type, user, *target);
    // Not const, unlike in the damage effects, because the battle's own enemy list is reordered
    // here.
    Team& enemies = opposing(battle, team);
    // Only the front follower goes to the back; any other target keeps its place.
    if (enemies.empty() || enemies.front().get() != target) return;
    // Everyone else moves up one place and keeps their order: A, B, C becomes B, C, A.
    std::rotate(enemies.begin(), enemies.begin() + 1, enemies.end());
    BattleLog::addItem(target->name + " moves to the back.");
}

void SkillFunc::shuffle(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    if (!target) return;
    // From level 2 on, both followers also get a small heal, each with its own roll.
    if (Skill::getSkillLevel(s, user) > 1) {
        heal(0.1, getSKL(s, user), user);
        heal(0.1, getSKL(s, user), *target);
    }
    const int j = BattleState::getIndex(team, target);
    if (j < 0) return; // not an ally: nothing to swap
    // The list entries are swapped, not the followers, so user and target still refer to the same
    // two for the log line. Afterwards the user stands at j.
    std::swap(team[j], team[index]);
    BattleLog::addItem(user.name + " swaps places with " + target->name + ".");
}

// --- Transforming and restoring ---

void SkillFunc::polymorph(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    if (!target) return;
    const double p = getSKL(s, user);
    // The chance is the skill's share of skill plus defence: p = 12 against def 4 gives 0.75. The
    // target's health plays no part, unlike in killRoll.
    const double c = p / (p + target->def());
    if (c > Skill::random()) {
        if (FollowerType::Ptr sheep = summonKind(FollowerType::SHEEP)) target->setType(sheep);
        // Healing comes after the change of type, so it fills the health of the new form.
        target->fullHeal();
        BattleLog::addItem(target->name + " is turned into a sheep!");
    } else {
        BattleLog::addItem(s.name + " failed.");
    }
}

void SkillFunc::reanimate(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    if (!target) return;
    // Only level 1 brings the target back as a zombie; at other levels it keeps its own type.
    const bool zombie = Skill::getSkillLevel(s, user) == 1;
    // Logged before the change, so the line carries the name the follower had until now.
    BattleLog::addItem(target->name + " is revived" + (zombie ? " as a zombie" : "") + ".");
    // The order counts: the reset clears the old state first, the new type goes on top, and health
    // is filled last for the final form.
    target->reset();
    if (zombie)
        if (FollowerType::Ptr z = summonKind(FollowerType::ZOMBIE)) target->setType(z);
    target->fullHeal();
    moveToFront(*target, team);
}

void SkillFunc::recharge(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    if (!target) return;
    // The gift is the skill's own mana figure plus one for each level: mana 5 at level 2 restores
    // 7.
    const int32_t n = s.mana + Skill::getSkillLevel(s, user);
    target->recharge(n);
    BattleLog::addItem(target->name + " recharged " + std::to_string(n) + " mana.");
}

void SkillFunc::revive(const Skill& s, BattleState&, Team& team, int index, Follower* target) {
    Follower& user = *team[index];
    BattleLog::addEntry(user, s, target, nullptr);
    if (!target) return;
    target->reset(true);
    BattleLog::addItem(target->name + " is revived.");
    // The revived follower gets an ordinary rolled heal instead of the full health that reanimate
    // gives, so a stronger user brings it back in better shape. It must follow the reset, or the
    // reset would work on a follower already healed.
    heal(1, getSKL(s, user), *target);
}

// --- Stun, area and chain ---

SkillEffect SkillFunc::stun_damage(double value, int32_t stun) {
    // Worked out once here and copied into the effect, so each use costs one draw and no new
    // bounds.
    const StunRoll roll(stun);
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        if (target) stunAndHit(s, value, roll, user, *target);
    };
}

SkillEffect SkillFunc::chain_stun_damage(double value, int32_t stun) {
    const StunRoll roll(stun);
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        const Team& enemies = opposing(battle, team);
        const int at = BattleState::getIndex(enemies, target);
        // Same three places as chain_damage, with stun and hit completed on one victim before the
        // next.
        for (int i = at; at >= 0 && i < at + 3 && i < static_cast<int>(enemies.size()); ++i)
            if (enemies[i]->hp() > 0) stunAndHit(s, value, roll, user, *enemies[i]);
    };
}

SkillEffect SkillFunc::aoe_stun_damage(double value, int32_t stun, int32_t reach) {
    const StunRoll roll(stun);
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower*) {
        // A user too far back leaves no trace in the log, while aoe_damage still writes its entry.
        // With reach 3 this is the case from index 3 on.
        if (reach - index <= 0) return;
        Follower& user = *team[index];
        const Team& enemies = opposing(battle, team);
        BattleLog::addEntry(user, s, nullptr, nullptr);
        const int n = reachCount(reach, index, enemies);
        for (int i = 0; i < n; ++i)
            if (enemies[i]->hp() > 0) stunAndHit(s, value, roll, user, *enemies[i]);
    };
}

SkillEffect SkillFunc::charge(double value, int32_t stun) {
    SkillEffect inner = stun_damage(value, stun);
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
        inner(s, battle, team, index, target);
        // Moving comes last because it changes the order of the team: done first, index would
        // point at another follower when the attack runs. The user moves up even if there was no
        // target.
        moveToFront(*team[index], team);
    };
}

SkillEffect SkillFunc::song(double skl, double def) {
    SkillEffect up = boost_all(skl, def);
    // The enemies lose at four fifths of the strength of the boost: song(5, 0) raises skl by 5 and
    // lowers it by 4, both before their rolls, and leaves def alone. No second entry is logged.
    SkillEffect down = lower_all(0.8 * skl, 0.8 * def, false);
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
        // The boost goes first, so the user's own gain in skill already counts when the enemies
        // are weakened.
        up(s, battle, team, index, target);
        down(s, battle, team, index, target);
    };
}

// --- Damage over time and decay ---

SkillEffect SkillFunc::damage_over_time(double value, double fraction, int32_t ticks) {
    // Dividing by value keeps a strong hit from also bringing a strong poison. With fraction 0.4 a
    // value of 3 gives 0.2 of the lost health per tick, and a value of 6 gives 0.1. The value must
    // not be 0.
    const double perTick = (1.5 / value) * fraction;
    return [=](const Skill& s, BattleState&, Team& team, int index, Follower* target) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, target, nullptr);
        if (target) poisonHit(s, value, perTick, ticks, user, *target);
    };
}

SkillEffect SkillFunc::aoe_damage_over_time(double value, int32_t reach, double fraction, int32_t ticks) {
    const double perTick = (1.5 / value) * fraction;
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower*) {
        Follower& user = *team[index];
        BattleLog::addEntry(user, s, nullptr, nullptr);
        const Team& enemies = opposing(battle, team);
        const int n = reachCount(reach, index, enemies);
        // Each victim's poison comes from its own loss, so a well defended one gets a weaker
        // poison from the same cast.
        for (int i = 0; i < n; ++i)
            if (enemies[i]->hp() > 0) poisonHit(s, value, perTick, ticks, user, *enemies[i]);
    };
}

namespace {
// The two health that a decaying attack costs its user, past every defence; the log
// counts it on the scale of every other figure the player reads (20).
constexpr double DECAY_COST = 2;
void decayUser(Follower& user) {
    BattleLog::addItem(user.name + " loses " + oneDecimal(DECAY_COST) + " health.");
    // The cost can kill: a user with 1.5 health ends at 0, never below. One already at 0 is not
    // written again.
    if (user.hp() > 0) user.set_hp(std::max(0.0, user.hp() - DECAY_COST));
}
} // namespace

SkillEffect SkillFunc::decay_damage(double value) {
    SkillEffect inner = direct_damage(value);
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
        // The attack runs at the health the user had before paying, and it also writes the battle
        // entry. It does not reorder the team, so index still names the user afterwards.
        inner(s, battle, team, index, target);
        decayUser(*team[index]);
    };
}

SkillEffect SkillFunc::decay_stun_damage(double value, int32_t stun) {
    SkillEffect inner = stun_damage(value, stun);
    return [=](const Skill& s, BattleState& battle, Team& team, int index, Follower* target) {
        // The cost is paid whether or not there was a target to stun.
        inner(s, battle, team, index, target);
        decayUser(*team[index]);
    };
}

} // namespace skill
