/*
 * Checks how a follower is built from a kind and a deity, and how its level, health, bonuses,
 * conversion cost and weapons change afterwards. Level and experience hang together through the
 * kind's curve, which also depends on the owner's alignment, so a new owner means a new experience
 * total. Bonuses are stored in twentieths of a point and added when stats are computed from kind
 * and level. Weapons come from the shared Equipment::list and are compared by pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.h"

using namespace core_test;

namespace {

class FollowerTest : public CoreTest {};

TEST_F(FollowerTest, NewFollowerDefaults) {
    auto k = kind(3, {STRIKE, SHOOT, EVADE, FIREBALL}, 10, 4);
    Follower f(deity(), k);
    EXPECT_EQ(f.name, k->name);
    EXPECT_EQ(f.level, 0);
    EXPECT_EQ(f.exp, 0);
    EXPECT_EQ(f.melee, std::vector<Equipment::Ptr>{Equipment::list[0]});
    EXPECT_EQ(f.ranged, std::vector<Equipment::Ptr>{Equipment::list[21]});
    EXPECT_EQ(f.sel_melee, 0);
    EXPECT_EQ(f.sel_ranged, 0);
    EXPECT_EQ(f.hp(), f.max_hp());
    EXPECT_EQ(f.hp(), 10);
    EXPECT_EQ(f.mp, 4);
    EXPECT_EQ(f.skills, std::vector<int>{STRIKE});
    EXPECT_EQ(f.orig_skills, f.skills);
    EXPECT_EQ(f.skills_enabled, 15);
    EXPECT_EQ(f.crit, 1.0);
    EXPECT_EQ(f.type_hit, -1);
    EXPECT_EQ(f.orig_type, k);
}

TEST_F(FollowerTest, ExtraWeaponsAtCreation) {
    // The sword goes in after the default weapon and becomes the selected one. Id 21 is what the
    // ranged list already holds, so that list stays at one entry.
    Follower f(deity(), kind(3, {STRIKE}), 0, SWORD, 21);
    EXPECT_EQ(f.melee, (std::vector<Equipment::Ptr>{Equipment::list[0], Equipment::list[SWORD]}));
    EXPECT_EQ(f.sel_melee, 1);
    EXPECT_EQ(f.ranged.size(), 1u);
    EXPECT_EQ(f.sel_ranged, 0);
    // A weapon id outside the catalogue adds no empty entry.
    Follower g(deity(), kind(3, {STRIKE}), 0, 99, 300);
    EXPECT_EQ(g.melee.size(), 1u);
    EXPECT_EQ(g.ranged.size(), 1u);
    EXPECT_EQ(g.getEquip(1), Equipment::list[0]);
    EXPECT_EQ(g.getEquip(2), Equipment::list[21]);
}

TEST_F(FollowerTest, SkillSlotsAndSecondLevelsByLevel) {
    // Slots open at levels 4, 9 and 14. Second skill levels come at 19, 24, 29 and 34 and stop at
    // four, so 39 still gives 4. Rows such as 8 and 9 pin the exact level of a change.
    struct Case { int level, slots, l2; };
    const Case cases[] = {{0, 1, 0}, {3, 1, 0}, {4, 2, 0}, {8, 2, 0}, {9, 3, 0}, {13, 3, 0}, {14, 4, 0},
                          {18, 4, 0}, {19, 4, 1}, {24, 4, 2}, {29, 4, 3}, {34, 4, 4}, {39, 4, 4}};
    auto k = kind(3, {STRIKE, SHOOT, EVADE, FIREBALL});
    for (const Case& c : cases) {
        Follower f(deity(), k, c.level);
        EXPECT_EQ(f.skills.size(), static_cast<size_t>(c.slots)) << c.level;
        EXPECT_EQ(f.skill_l2, c.l2) << c.level;
        // A follower made at level L starts with the total that reaches L, which is the threshold
        // asked for with L - 1. Level 0 starts at 0.
        EXPECT_EQ(f.exp, c.level ? k->experienceToNextLevel(c.level - 1, f.owner.get()) : 0);
        EXPECT_EQ(f.level, k->levelFromExperience(f.exp, f.owner.get())) << c.level;
    }
}

TEST_F(FollowerTest, RepeatedKindSkillBecomesNothing) {
    // Level 4 opens two slots and the second kind skill repeats the first. That slot holds
    // NOTHING; EVADE is not moved forward to fill it.
    Follower f(deity(), kind(3, {STRIKE, STRIKE, EVADE, FIREBALL}), 4);
    EXPECT_EQ(f.skills, (std::vector<int>{STRIKE, NOTHING}));
}

TEST_F(FollowerTest, GainExpLevelsUpGrowsAndHeals) {
    auto k = kind(3, {STRIKE, SHOOT}, 10, 2, 8, 4);
    Follower f(deity(), k, 2);
    f.set_hp(3);
    f.mp = 0;
    int before = f.exp;
    EXPECT_FALSE(f.gainExp(1));
    EXPECT_EQ(f.exp, before + 1);
    EXPECT_EQ(f.hp(), 3);

    int need = k->experienceToNextLevel(4, f.owner.get()) - f.exp;  // reach level 5
    EXPECT_TRUE(f.gainExp(need));
    EXPECT_EQ(f.level, 5);
    EXPECT_EQ(f.add_hp, 3 * 10);
    EXPECT_EQ(f.add_mp, 3 * 2);
    EXPECT_EQ(f.add_skl, 3 * 8);
    EXPECT_EQ(f.add_def, 3 * 4);
    EXPECT_EQ(f.hp(), f.max_hp());
    EXPECT_EQ(f.mp, f.max_mp);
    // Base 10 grows by a tenth per level, giving 15 at level 5, and the bonus of 30 adds 30 / 20 =
    // 1.5.
    EXPECT_DOUBLE_EQ(f.max_hp(), 10 * 1.5 + 1.5);
    EXPECT_EQ(f.skills.size(), 2u);
    EXPECT_EQ(f.skills_enabled, 15);

    Follower g(deity(), k, 2);
    // With false the levels come without growth bonuses. need was measured after f had gained 1,
    // which the extra 50 more than covers.
    EXPECT_TRUE(g.gainExp(need + 50, false));
    EXPECT_EQ(g.add_hp, 0);
}

// A saved game may hold experience near the 32-bit limit or a huge old-form bonus: the
// next gain holds them at the limit instead of wrapping.
TEST_F(FollowerTest, GainsNearThe32BitLimitSaturate) {
    auto k = kind(3, {STRIKE, SHOOT}, 10, 2, 8, 4);
    Follower f(deity(), k, 2);
    f.exp = INT32_MAX - 5;
    f.add_hp = INT32_MAX - 1;
    f.add_def = INT32_MIN + 1;
    f.gainExp(100);
    EXPECT_EQ(f.exp, INT32_MAX);
    EXPECT_EQ(f.add_hp, INT32_MAX);
    EXPECT_GT(f.add_def, INT32_MIN);  // grew from the bottom, did not wrap
    EXPECT_FALSE(f.gainExp(INT32_MAX));
    EXPECT_EQ(f.exp, INT32_MAX);
    f.exp = INT32_MIN + 3;
    f.gainExp(-10);
    EXPECT_EQ(f.exp, INT32_MIN);
}

TEST_F(FollowerTest, PermanentBonusesSurviveRecomputation) {
    Follower f(deity(), kind(3, {STRIKE}), 0);
    f.set_hp(8);
    f.set_max_hp(12);
    f.set_hp(10);
    // Raises current and maximum health together, 10 to 12 and 12 to 14. The bonus records 2 * 20
    // = 40; set_max_hp left no trace in it.
    f.increaseMaxHP(2);
    EXPECT_EQ(f.hp(), 12);
    EXPECT_EQ(f.max_hp(), 14);
    EXPECT_EQ(f.add_hp, 40);
    f.increaseSKL(2);
    f.increaseDEF(1);
    f.increaseMaxMP(2);
    double skl = f.skl(), def = f.def();
    f.updateLevel();
    EXPECT_EQ(f.skl(), skl);
    EXPECT_EQ(f.def(), def);
    EXPECT_EQ(f.max_mp, 0);  // a kind without mana keeps none whatever its bonus
}

TEST_F(FollowerTest, GridRounding) {
    // Values snap to multiples of 1/65536: 0.1 * 65536 = 6553.6, which becomes 6554.
    EXPECT_EQ(Follower::round(0.1), 6554.0 / 65536);
    EXPECT_EQ(Follower::round(3.25), 3.25);
    EXPECT_EQ(Follower::round(0.5 / 65536), 1.0 / 65536);  // halves go up
    Follower f(deity(), kind(3, {STRIKE}));
    EXPECT_EQ(f.set_hp(0.1), 6554.0 / 65536);
}

TEST_F(FollowerTest, ConversionCost) {
    auto k = kind(3, {STRIKE}, 10, 0, 8, 4, FollowerType::GOOD, 0, 4);
    Follower f(deity(), k, 6);
    double par = 6 * 0.5 + 4 - 1;
    EXPECT_DOUBLE_EQ(f.convertPar(), par);
    f.convert = 0.5;
    // The last 0.5 is the share that convert leaves open: 6 * 2.25 * 1.25 * 0.5 = 8.4375. With
    // convert at 1 nothing is left to pay.
    EXPECT_DOUBLE_EQ(f.convertCost(FollowerType::EVIL), par * 2.25 * 1.25 * 0.5);
    f.convert = 1;
    EXPECT_EQ(f.convertCost(FollowerType::EVIL), 0);
}

TEST_F(FollowerTest, SetOwnerMovesToTheNewCurveAndHeals) {
    auto k = kind(3, {STRIKE}, 10, 0, 8, 4, FollowerType::GOOD, 0, 4);
    Follower f(deity(FollowerType::GOOD), k, 6);
    f.set_hp(1);
    auto evil = deity(FollowerType::EVIL);
    // The level is kept and the experience moves to fit it. At difficulty 4 a Good owner gives k =
    // 4, where level 6 starts at 104; an Evil owner gives k = floor(4 * 1.5) = 6, where it starts
    // at 156.
    f.setOwner(evil);
    EXPECT_EQ(f.level, 6);
    EXPECT_EQ(f.exp, k->experienceToNextLevel(5, evil.get()));
    EXPECT_EQ(f.hp(), f.max_hp());
}

TEST_F(FollowerTest, EqualityIgnoresOwnerAndSkillsAndCopyTakesWeaponsAndHealth) {
    auto k = kind(3, {STRIKE, SHOOT});
    Follower a(deity(0), k, 4), b(deity(0), k, 4);
    b.owner = deity(2);
    b.skills = {FIREBALL};
    EXPECT_TRUE(a.equals(b));
    b.add_def = 1;
    EXPECT_FALSE(a.equals(b));

    Follower c(deity(), k, 4);
    a.addMeleeWeapon(Equipment::list[SWORD]);
    a.set_hp(2.5);
    a.mp = 0;
    c.set(a);
    EXPECT_EQ(c.melee, a.melee);
    EXPECT_NE(&c.melee, &a.melee);
    EXPECT_EQ(c.sel_melee, 1);
    EXPECT_EQ(c.hp(), 2.5);
}

// ---- weapons and reach ----

TEST_F(FollowerTest, WeaponListsKeepAtMostEight) {
    Follower f(deity(), kind(3, {STRIKE, SHOOT}), 4);
    f.addMeleeWeapon(Equipment::list[SWORD]);
    EXPECT_EQ(f.melee.size(), 2u);
    EXPECT_EQ(f.sel_melee, 1);
    for (int i = 13; i < 20; ++i) f.addRangedWeapon(Equipment::list[i]);
    EXPECT_EQ(f.ranged.size(), 8u);
    EXPECT_EQ(f.sel_ranged, 7);
    // A full list does not grow: the bow takes the place of the entry at index 0 and is selected
    // there.
    f.addRangedWeapon(Equipment::list[BOW]);
    EXPECT_EQ(f.ranged.size(), 8u);
    EXPECT_EQ(f.ranged[0], Equipment::list[BOW]);
    EXPECT_EQ(f.sel_ranged, 0);
    f.setRanged(20);
    EXPECT_EQ(f.getEquip(2), nullptr);
}

TEST_F(FollowerTest, CanEquipOnlyWhatItsSkillsUse) {
    Follower melee(deity(), kind(3, {STRIKE, FIREBALL}), 4);
    EXPECT_TRUE(melee.canEquip(1, Equipment::list[SWORD]));
    EXPECT_FALSE(melee.canEquip(2, Equipment::list[BOW]));
    EXPECT_FALSE(melee.canEquip(1, Equipment::list[0]));  // the very same weapon is already held
    Follower archer(deity(), kind(4, {SHOOT}), 0);
    EXPECT_TRUE(archer.canEquip(2, Equipment::list[BOW]));
    EXPECT_FALSE(archer.canEquip(2, Equipment::list[21]));
    EXPECT_TRUE(archer.canEquip(2, nullptr));
}

TEST_F(FollowerTest, RangeIsTheFarthestEnabledReach) {
    // enabled is a bit mask over the skill slots, with 15 enabling four. In the Strike and Heal
    // rows, 2 leaves only slot 1, so Heal's reach counts and the sword's does not.
    struct Case { std::vector<int> skills; int enabled; int range; };
    const Case cases[] = {
        {{FIREBALL}, 15, 7},
        {{FAR_SIGHT}, 15, 100},               // 8 or more counts as unlimited
        {{STRIKE, HEAL}, 15, 3},              // the sword reaches 3, Heal 2
        {{STRIKE, HEAL}, 2, 2},               // the melee slot disabled
        {{STRIKE, HEAL}, 0, 0},
        {{SHOOT, NOTHING}, 15, 4},
    };
    for (const Case& c : cases) {
        Follower f(deity(), kind(3, {STRIKE}), 0, SWORD);
        f.skills = c.skills;
        f.skills_enabled = c.enabled;
        EXPECT_EQ(f.getRange(), c.range);
    }
}

}  // namespace
