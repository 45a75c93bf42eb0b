#pragma once
// One follower: a creature of the player's team, reserves or an enemy side. Made
// from a kind at a level; carries its values, skills, weapons and battle state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/DamageOverTime.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"

namespace kit { class ByteArray; }
class FollowerRenderer;

class Follower;
using FollowerPtr = std::shared_ptr<Follower>;
// A side of a battle, a team or a reserve list: position 0 is the front.
using FollowerList = std::vector<FollowerPtr>;

class Follower {
public:
    static constexpr int OUT_OF_RANGE = 1;
    static constexpr int NO_MANA = 2;
    static constexpr int NOTHING_ENABLED = 3;
    static constexpr int add_mul = 20;
    static constexpr double BLOCK_MOD = 0.015;
    // Version of the saved game being read; readers set it and put back 15.
    static int32_t saveVer;

    Deity::Ptr owner;
    std::string name;
    FollowerType::Ptr type;
    std::vector<Equipment::Ptr> melee;
    std::vector<Equipment::Ptr> ranged;
    int32_t sel_melee = 0;
    int32_t sel_ranged = 0;
    int32_t mp = 0;
    int32_t max_mp = 0;
    int32_t exp = 0;
    int32_t level = 0;
    std::vector<int32_t> skills;
    int32_t nextTurn = 0;
    int32_t skill_l2 = 0;
    int32_t hidden = 0;
    int32_t stunned = 0;
    int32_t swarm = 0;
    double crit = 1.0;
    bool evaded = false;
    FollowerRenderer* renderer = nullptr;  // stored only; the battle view owns it
    int32_t type_hit = -1;
    std::vector<DamageOverTime> damage_over_time;
    FollowerType::Ptr orig_type;
    std::vector<int32_t> orig_skills;
    int32_t skills_enabled = 15;
    int32_t maxNextTurn = 0;
    int32_t notification = 0;
    double convert = 0.0;
    int32_t add_hp = 0, add_mp = 0, add_skl = 0, add_def = 0;

    // Level -1 skips the level set-up (for the record readers).
    Follower(Deity::Ptr owner, FollowerType::Ptr kind, int32_t level = 0,
             int32_t meleeId = 0, int32_t rangedId = 21);

    // The four values kept on the 1/65536 grid; the setters return what they stored.
    double hp() const { return hp_; }
    double max_hp() const { return max_hp_; }
    double skl() const { return skl_; }
    double def() const { return def_; }
    double set_hp(double x) { return hp_ = round(x); }
    double set_max_hp(double x) { return max_hp_ = round(x); }
    double set_skl(double x) { return skl_ = round(x); }
    double set_def(double x) { return def_ = round(x); }

    // Levels, owner and permanent gains.
    void setOwner(Deity::Ptr deity);
    void increaseMaxHP(int32_t n);
    void increaseMaxMP(int32_t n);
    void increaseSKL(int32_t n);
    void increaseDEF(int32_t n);
    void set(const Follower& f);
    bool gainExp(int32_t amount, bool grow = true);
    void updateLevel();
    // Above its deity's level a follower will not fight for it.
    bool refusesToFight() const;
    double convertPar() const;
    double convertCost(int32_t alignment) const;
    void _setExp(int32_t e) { exp = e; }
    void _setOwner(Deity::Ptr deity) { owner = std::move(deity); }
    bool equals(const Follower& f) const;

    // Weapons and reach (kind 1 melee, anything else ranged).
    bool canEquip(int32_t kind, const Equipment::Ptr& w) const;
    Equipment::Ptr getEquip(int32_t kind) const;
    std::vector<Equipment::Ptr>& getEquipment(int32_t kind) { return kind == 1 ? melee : ranged; }
    void addMeleeWeapon(Equipment::Ptr w);
    void addRangedWeapon(Equipment::Ptr w);
    void setMelee(int32_t i) { sel_melee = i; }
    void setRanged(int32_t i) { sel_ranged = i; }
    int32_t getRange() const;

    // Battle.
    void setNextTurn(int32_t n) { nextTurn = n; maxNextTurn = n; }
    void stun(int32_t n);
    bool isPoisoned() const { return !damage_over_time.empty(); }
    bool isChanged() const { return type != orig_type; }
    bool isSummon() const;
    bool isHidden() const;
    int32_t getPriority() const;
    void damageType(int32_t t) { type_hit = t; }
    void damageTypes(int32_t t, const Follower& attacker, bool ranged);
    bool canUseMana(int32_t n) const;
    void useMana(int32_t n);
    bool hasRegenerate() const;
    void heal(double a);
    void recharge(int32_t n);
    void addDamageOverTime(const DamageOverTime& e) { damage_over_time.push_back(e); }
    void damageOverTime();
    void destroy() { set_hp(0); }
    bool isDead() const { return hp_ <= 0; }
    void unblockableDamage(double a);
    void decay(double a) { unblockableDamage(a); }
    // Takes a hit; returns true when the attacker is to be hit back (Reflect).
    bool dealDamage(double amount, double modifier);
    void setType(FollowerType::Ptr kind);
    void resetNeg();
    void reset(bool changeBack = true);
    double resetValue() const;
    void fullHeal();
    void resetInner();

    // Records (saved games and enemy groups).
    void write(kit::ByteArray& bytes, bool withHP = true) const;
    void writeFull(kit::ByteArray& bytes) const;
    // Read a follower record at Follower::saveVer. A record cut short throws
    // kit::EOFError; a kind or skill id outside its catalogue throws RecordError.
    static FollowerPtr read(kit::ByteArray& bytes, Deity::Ptr owner, FollowerType::Ptr kind = nullptr);
    static FollowerPtr readFull(kit::ByteArray& bytes, Deity::Ptr owner, FollowerType::Ptr kind = nullptr);
    static int32_t readEquipment(kit::ByteArray& bytes, std::vector<Equipment::Ptr>& list);
    static int32_t readAdd(kit::ByteArray& bytes);

    static double round(double x);
    static double difficultyMod(int32_t a, int32_t b);
    static bool arrayEq(const std::vector<Equipment::Ptr>& a, const std::vector<Equipment::Ptr>& b);
    static bool arrayEq2(const std::vector<DamageOverTime>& a, const std::vector<DamageOverTime>& b);
    static int32_t indexOfEq(const std::vector<Equipment::Ptr>& list, const Equipment::Ptr& x);

private:
    int skillLevel(int32_t skillId) const;
    double hp_ = 0, max_hp_ = 0, skl_ = 0, def_ = 0;
};
