/*
 * Builds a follower from its kind and keeps its level-dependent values, skills, weapons and reach
 * consistent. Control centres on updateLevel: the constructor, gainExp and setOwner first settle
 * level and experience, then call it to recompute maxima and skills, and it finishes with
 * resetInner, which clears temporary battle effects. It lowers hp and mp to new maxima but never
 * raises them, so those callers refill both afterwards.
 */
#include "model/Follower.h"

#include <algorithm>
#include <cmath>

#include "model/CoreMath.h"
#include "model/Helpers.h"
#include "model/SkillRecord.h"

int32_t Follower::saveVer = 15;

Follower::Follower(Deity::Ptr owner, FollowerType::Ptr kind, int32_t level, int32_t meleeId, int32_t rangedId)
    : owner(std::move(owner)), type(kind) {
    name = type->name;
    // Entries 0 and 21 are the starting weapons in slot 0, so the tests below skip those ids to
    // avoid holding them twice. The catalogue must be loaded before followers are made.
    melee = {Equipment::at(0)};
    ranged = {Equipment::at(21)};
    // A weapon id outside the catalogue adds nothing: no empty entry is ever held.
    if (meleeId != 0 && Equipment::at(meleeId)) {
        melee.push_back(Equipment::at(meleeId));
        sel_melee = 1;
    }
    if (rangedId != 21 && Equipment::at(rangedId)) {
        ranged.push_back(Equipment::at(rangedId));
        sel_ranged = 1;
    }
    // Must be set before updateLevel runs, which compares type with orig_type to choose the skill
    // source.
    orig_type = kind;
    if (level != -1) {
        // Starts at the experience where this level begins. The field is named through this->
        // because the parameter has already been moved from.
        exp = level > 0 ? type->experienceToNextLevel(level - 1, this->owner.get()) : 0;
        this->level = level;
        updateLevel();
        set_hp(max_hp_);
        mp = max_mp;
    }
}

// ---- grid and helpers ----

double Follower::round(double x) {
    // Rounds to the nearest 1/65536, halves upward: 1.3 becomes 85197 / 65536. The scaled number
    // must fit 32 bits, so values have to stay between -32768 and just under 32768.
    int32_t n = toInt32(std::floor(x * 65536 + 0.5));
    return n * (1.0 / 65536);
}

// Two alignments one step apart give 1.5, two steps 2.25.
double Follower::difficultyMod(int32_t a, int32_t b) { return std::pow(1.5, std::abs(a - b)); }

bool Follower::arrayEq(const std::vector<Equipment::Ptr>& a, const std::vector<Equipment::Ptr>& b) {
    return a == b;  // same length and the same object at each position
}

bool Follower::arrayEq2(const std::vector<DamageOverTime>& a, const std::vector<DamageOverTime>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ct != b[i].ct || a[i].dmg != b[i].dmg) return false;
    return true;
}

int32_t Follower::indexOfEq(const std::vector<Equipment::Ptr>& list, const Equipment::Ptr& x) {
    auto it = std::find(list.begin(), list.end(), x);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// The first skill_l2 entries of skills are at level 2, the rest at level 1. NOTHING, the filler
// for a repeated skill, stays at 1 wherever it stands.
int Follower::skillLevel(int32_t skillId) const {
    if (skillId == SkillRecord::NOTHING) return 1;
    size_t n = std::min<size_t>(std::max(skill_l2, 0), skills.size());
    return std::find(skills.begin(), skills.begin() + n, skillId) != skills.begin() + n ? 2 : 1;
}

// ---- levels and growth ----

void Follower::updateLevel() {
    set_max_hp(type->getMaxHP(*this));
    max_mp = type->getMaxMP(*this);
    // Level 0 gives one skill slot, and levels 4, 9 and 14 add one up to four. From level 19,
    // every fifth level raises one more slot to skill level 2: q is 4 there, so skill_l2 is 1, and
    // it peaks at 4 from level 34.
    double q = (level + 1) / 5.0;
    int n = static_cast<int>(std::floor(std::min(q, 3.0))) + 1;
    skill_l2 = static_cast<int32_t>(std::floor(std::min(std::max(q, 3.0), 7.0))) - 3;
    skills.clear();
    auto kindSkill = [this](size_t j) -> int32_t { return j < type->skills.size() ? type->skills[j] : 0; };
    if (type == orig_type) {
        // Slots are added but never removed, so learnt skills survive a loss of level. A new slot
        // starts enabled, while the player's choices for older slots keep their bits. A repeat
        // becomes NOTHING instead of being dropped, so that slot and bit positions still match.
        uint32_t bit = 1u << std::min<size_t>(orig_skills.size(), 31);
        while (orig_skills.size() < static_cast<size_t>(n)) {
            int32_t s = kindSkill(orig_skills.size());
            orig_skills.push_back(containsInt(s, orig_skills) ? SkillRecord::NOTHING : s);
            skills_enabled = static_cast<int32_t>(static_cast<uint32_t>(skills_enabled) | bit);
            bit <<= 1;
        }
        skills = orig_skills;
    } else {
        // A changed kind lends its own skills and leaves orig_skills untouched for the change
        // back.
        for (int j = 0; j < n; ++j) skills.push_back(kindSkill(j));
    }
    if (hp_ > max_hp_) set_hp(max_hp_);
    if (mp > max_mp) mp = max_mp;
    resetInner();
}

// Experience and the growth bonuses saturate: a saved game may hold values near the
// ends of the 32-bit range.
bool Follower::gainExp(int32_t amount, bool grow) {
    // The level follows from total experience, so one gain may cross several levels. If the level
    // falls, d is negative and the growth is taken back. A true result also means a full heal and
    // cleared battle effects.
    exp = saturatingAdd(exp, amount);
    int32_t L = type->levelFromExperience(exp, owner.get());
    if (L == level) return false;
    if (grow) {
        int32_t d = L - level;
        add_hp = saturatingAdd(add_hp, saturatingMul(d, type->hp));
        add_mp = saturatingAdd(add_mp, saturatingMul(d, type->mp));
        add_skl = saturatingAdd(add_skl, saturatingMul(d, type->skl));
        add_def = saturatingAdd(add_def, saturatingMul(d, type->def));
    }
    level = L;
    updateLevel();
    fullHeal();
    return true;
}

// Keeps the level but drops progress within it, because the experience a level needs is worked out
// with the owner.
void Follower::setOwner(Deity::Ptr deity) {
    owner = std::move(deity);
    exp = level > 0 ? type->experienceToNextLevel(level - 1, owner.get()) : 0;
    updateLevel();
    set_hp(max_hp_);
    mp = max_mp;
}

// The add_ fields count in twentieths of a point: a gain of 2 stores 40. The current value rises
// along with the maximum.
void Follower::increaseMaxHP(int32_t n) {
    set_hp(hp_ + n);
    set_max_hp(max_hp_ + n);
    add_hp += 20 * n;
}

void Follower::increaseMaxMP(int32_t n) {
    mp += n;
    max_mp += n;
    add_mp += 20 * n;
}

void Follower::increaseSKL(int32_t n) {
    set_skl(skl_ + n);
    add_skl += 20 * n;
}

void Follower::increaseDEF(int32_t n) {
    set_def(def_ + n);
    add_def += 20 * n;
}

// Without an owner it never refuses.
bool Follower::refusesToFight() const { return owner && level > owner->level; }

double Follower::convertPar() const { return level * 0.5 + orig_type->difficulty - 1; }

// Full health gives a factor of 1.25 and near-death about 0.25, so wounding a follower cuts the
// cost to as little as a fifth. Level 10 with difficulty 3 has a par of 7; one alignment step
// away, at full health and with convert 0, it costs 7 * 1.5 * 1.25 = 13.125.
double Follower::convertCost(int32_t alignment) const {
    return convertPar() * difficultyMod(alignment, orig_type->alignment) * (hp_ / max_hp_ + 0.25) *
           (1 - convert);
}

// Copies weapons, selections, hp and mp without checking them against this follower's maxima.
void Follower::set(const Follower& f) {
    melee = f.melee;
    ranged = f.ranged;
    set_hp(f.hp_);
    mp = f.mp;
    sel_melee = f.sel_melee;
    sel_ranged = f.sel_ranged;
}

bool Follower::equals(const Follower& f) const {
    auto sameKind = [](const FollowerType::Ptr& a, const FollowerType::Ptr& b) {
        return a == b || (a && b && a->equals(*b));
    };
    return name == f.name && sameKind(type, f.type) && arrayEq(melee, f.melee) && arrayEq(ranged, f.ranged) &&
           sel_melee == f.sel_melee && sel_ranged == f.sel_ranged && hp_ == f.hp_ && mp == f.mp &&
           max_hp_ == f.max_hp_ && max_mp == f.max_mp && skl_ == f.skl_ && def_ == f.def_ && exp == f.exp &&
           level == f.level && nextTurn == f.nextTurn && skill_l2 == f.skill_l2 && hidden == f.hidden &&
           stunned == f.stunned && swarm == f.swarm && arrayEq2(damage_over_time, f.damage_over_time) &&
           sameKind(orig_type, f.orig_type) && maxNextTurn == f.maxNextTurn && convert == f.convert &&
           add_hp == f.add_hp && add_mp == f.add_mp && add_skl == f.add_skl && add_def == f.add_def;
}

// ---- weapons and reach ----

bool Follower::canEquip(int32_t kind, const Equipment::Ptr& w) const {
    // A null weapon asks merely whether some skill uses this kind of weapon; one already held is
    // refused.
    const auto& list = kind == 1 ? melee : ranged;
    if (w && std::find(list.begin(), list.end(), w) != list.end()) return false;
    for (int32_t id : skills) {
        const SkillRecord* s = SkillRecord::get(id);
        if (s && s->weapon == kind) return true;
    }
    return false;
}

Equipment::Ptr Follower::getEquip(int32_t kind) const {
    const auto& list = kind == 1 ? melee : ranged;
    int32_t i = kind == 1 ? sel_melee : sel_ranged;
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i] : nullptr;
}

namespace {
// The new weapon becomes the selected one. A list stops at eight: a ninth weapon replaces slot 0.
void addWeapon(std::vector<Equipment::Ptr>& list, int32_t& sel, Equipment::Ptr w) {
    sel = static_cast<int32_t>(list.size());
    if (sel >= 8) {
        sel = 0;
        list[0] = std::move(w);
    } else {
        list.push_back(std::move(w));
    }
}
}  // namespace

void Follower::addMeleeWeapon(Equipment::Ptr w) { addWeapon(melee, sel_melee, std::move(w)); }
void Follower::addRangedWeapon(Equipment::Ptr w) { addWeapon(ranged, sel_ranged, std::move(w)); }

// The reach is the longest among enabled skills, or 0 with none enabled. Weapon skills use the
// selected weapon's range, and a skill range of 8 or more counts as 100.
int32_t Follower::getRange() const {
    int32_t best = 0;
    for (size_t i = 0; i < skills.size() && i < 32; ++i) {
        if (!(static_cast<uint32_t>(skills_enabled) & (1u << i))) continue;
        const SkillRecord* s = SkillRecord::get(skills[i]);
        if (!s) continue;
        int32_t r;
        if (s->weapon == 1 || s->weapon == 2) {
            Equipment::Ptr w = getEquip(s->weapon);
            r = w ? w->range : 0;
        } else {
            r = s->range >= 8 ? 100 : s->range;
        }
        best = std::max(best, r);
    }
    return best;
}
