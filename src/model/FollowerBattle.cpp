// The follower's operations in battle: hits, healing, stun, poison, kind changes,
// resets, mana and turn countdowns.
#include <algorithm>
#include <cmath>

#include "model/CoreMath.h"
#include "model/Follower.h"
#include "model/SkillRecord.h"
#include "model/SkillServices.h"

// Stuns add up rather than replace one another.
void Follower::stun(int32_t n) {
    if (n <= 0) return;
    stunned += n;
    SkillServices::get().logUnderLast(name + " is stunned.");
}

// Looks at the original kind, so a summon that has been changed into something else still counts.
bool Follower::isSummon() const {
    if (!orig_type) return false;
    int32_t id = orig_type->id;
    return id == FollowerType::WALL || id == FollowerType::GOLEM;
}

// Decided by the original kind, which must be set; the hidden counter plays no part.
bool Follower::isHidden() const {
    int32_t id = orig_type->id;
    return id == FollowerType::SHEEP || id == FollowerType::WALL || id == FollowerType::GOLEM || id >= 1000;
}

// Half the average recharge of the skills, rounded to the nearest whole: recharges 4 and 7 without
// weapons give 2.75, so 3. A weapon's recharge is in quarters, so 6 makes its skill 1.5 times as
// slow, and no weapon counts as 4, or unchanged. Ids without a record add nothing but still count
// in the average.
int32_t Follower::getPriority() const {
    if (skills.empty()) return 0;  // every follower has a slot; nothing to average otherwise
    int64_t sum = 0;
    for (int32_t id : skills) {
        const SkillRecord* s = SkillRecord::get(id);
        if (!s) continue;
        double m = 1;
        if (s->weapon != 0) {
            Equipment::Ptr w = getEquip(s->weapon == 1 ? 1 : 2);
            m = 0.25 * (w ? w->recharge : 4);
        }
        sum += toInt32(std::ceil(m * s->recharge));
    }
    return floorToInt32(0.5 + (sum * 0.5) / static_cast<double>(skills.size()));
}

// Packs two types into one number: the first in the low 8 bits, the second plus one above them.
// Fire and Ice give 1 + 14 * 256 = 3585.
void Follower::damageTypes(int32_t t, const Follower& attacker, bool rangedHit) {
    if (t == -1) {
        const auto& T = attacker.type->types;
        type_hit = T.empty() ? 0 : T[0];
        if (T.size() < 2) type_hit |= 1 << 8;
        else if (T[1] != -1) type_hit |= (T[1] + 1) << 8;
    } else if (t == -2) {
        Equipment::Ptr w = attacker.getEquip(rangedHit ? 2 : 1);
        type_hit = w ? w->type : 0;
    } else {
        type_hit = t;
    }
}

// ---- mana ----

namespace {
// One more point when the kind and the owner stand at opposite ends (Evil and Good).
int32_t alignmentSurcharge(const FollowerType& kind, const Deity& owner) {
    return std::abs(kind.alignment - owner.alignment) == 2 ? 1 : 0;
}
}  // namespace

// Arcane kinds pay from their own mp, Divine ones from the owner's follower pool, so those need an
// owner; others pay nothing. A zero cost returns first and thus escapes the surcharge.
bool Follower::canUseMana(int32_t n) const {
    if (n == 0) return true;
    switch (type->power) {
    case FollowerType::ARCANE: return mp >= n;
    case FollowerType::DIVINE: return owner->canUseMana(n + alignmentSurcharge(*type, *owner), true);
    default: return true;
    }
}

// Takes the mana without checking, so ask canUseMana first with the same n.
void Follower::useMana(int32_t n) {
    if (n == 0) return;
    if (type->power == FollowerType::ARCANE) mp -= n;
    else if (type->power == FollowerType::DIVINE) owner->useMana(n + alignmentSurcharge(*type, *owner), true);
}

bool Follower::hasRegenerate() const {
    return std::find(skills.begin(), skills.end(), SkillRecord::REGENERATE) != skills.end();
}

// ---- hit points ----

void Follower::heal(double a) {
    set_hp(hp_ + a);
    if (hp_ > max_hp_) set_hp(max_hp_);
}

void Follower::fullHeal() {
    set_hp(max_hp_);
    mp = max_mp;
}

void Follower::recharge(int32_t n) { mp = std::min(mp + n, max_mp); }

// At 0 hp nothing changes any more, and hp never ends below 0.
void Follower::unblockableDamage(double a) {
    if (hp_ <= 0) return;
    set_hp(hp_ - a);
    if (hp_ < 0) set_hp(0);
}

void Follower::damageOverTime() {
    if (damage_over_time.empty()) return;
    std::vector<DamageOverTime> remaining;
    for (DamageOverTime e : damage_over_time) {
        // The count drops even once the follower is dead, and the effect hurts before it expires:
        // a ct of 3 hits three times.
        e.ct -= 1;
        if (hp_ > 0) {
            set_hp(hp_ - e.dmg);
            if (hp_ < 0) set_hp(0);
        }
        if (e.ct >= 1) remaining.push_back(e);
    }
    damage_over_time = std::move(remaining);
    if (damage_over_time.empty()) SkillServices::get().logStatus(name + " is no longer poisoned.");
}

bool Follower::dealDamage(double amount, double modifier) {
    if (hp_ == 0) return false;
    // Defending cuts the damage before any skill acts on it.
    if (owner && owner->mode == Deity::DEFEND) amount *= 0.6;
    bool reflect = false;
    // Skills act in list order. A successful evade returns at once, so hp and crit stay as they
    // were and a reflect found earlier is lost.
    for (int32_t id : skills) {
        if (id == SkillRecord::EVADE) {
            double r = SkillRecord::random();
            // At skill level 1 with skl 20, e is 2 * 10 * 0.015 = 0.3, so a roll above about 0.81
            // evades. Higher skl lowers that bar.
            double e = (skillLevel(id) + 1) * (0.5 * skl_) * BLOCK_MOD;
            if (r > std::pow(0.5, e)) {
                evaded = true;
                return false;
            }
        } else if (id == SkillRecord::BLOCK) {
            double r = SkillRecord::random();
            double e = (skillLevel(id) + 1) * (0.5 * skl_) * BLOCK_MOD;
            // The roll itself sets the cut: with e at 0.3, a roll of 0.5 lets about 81% through,
            // and a lower roll lets less through.
            amount *= std::pow(r, e);
        } else if (id == SkillRecord::REFLECT) {
            reflect = true;
        }
    }
    set_hp(hp_ - amount);
    if (hp_ < 0) set_hp(0);
    // Modifiers multiply over successive hits: two hits at 2 turn a crit of 1 into 4.
    crit = modifier * crit;
    return reflect;
}

// ---- kind changes and resets ----

void Follower::setType(FollowerType::Ptr kind) {
    if (kind == type) return;
    type = std::move(kind);
    // Experience stays, but the new kind may place it at another level. updateLevel then also
    // clears stun and poison.
    level = type->levelFromExperience(exp, owner.get());
    updateLevel();
}

void Follower::resetInner() {
    set_skl(type->getSKL(*this));
    set_def(type->getDEF(*this));
    hidden = stunned = swarm = 0;
    damage_over_time.clear();
}

// Returns to the original kind if asked, otherwise brings the level in line with experience. Each
// path ends in resetInner; none of them heals.
void Follower::reset(bool changeBack) {
    int32_t L = type->levelFromExperience(exp, owner.get());
    if (changeBack && isChanged()) {
        level = L;
        setType(orig_type);
        return;
    }
    if (L == level) {
        resetInner();
    } else {
        level = L;
        updateLevel();
    }
}

// Undoes the harm and keeps the benefits: stun, poison, a changed kind and lowered skl or def go,
// while hidden, swarm and raised values are put back after the reset has wiped them.
void Follower::resetNeg() {
    int32_t keptHidden = hidden, keptSwarm = swarm;
    double keptSkl = skl_, keptDef = def_;
    reset(true);
    hidden = keptHidden;
    swarm = keptSwarm;
    if (keptSkl > skl_) set_skl(keptSkl);
    if (keptDef > def_) set_def(keptDef);
}

// Scores how much a reset would gain. Losing 2 skl, a stun of 8 and poison of 4 for 3 more turns
// give 2 + 1 + 12 = 15; raised skl or def lowers the score.
double Follower::resetValue() const {
    double v = (isChanged() ? 10 : 0) + (type->getSKL(*this) - skl_) + (type->getDEF(*this) - def_) +
               0.125 * stunned;
    for (const DamageOverTime& e : damage_over_time) v += e.ct * e.dmg;
    return v;
}
