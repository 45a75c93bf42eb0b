/*
 * Tests what happens to a follower in battle: damage, evading and blocking, poison, stun, mana,
 * and the return to its normal state. Followers are built on kinds with known numbers, and random
 * draws come from a script, so results can be computed by hand. Counting the draws also shows when
 * a skill was not rolled for at all. Several tests change the owner deity as well, since its mode
 * and mana pool affect its followers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.h"
#include "battle/Battle.h"
#include "skill/BattleLog.h"

using namespace core_test;

namespace {

class FollowerBattleTest : public CoreTest {
protected:
    // A follower with exactly these skills (slots fixed, not grown by level).
    Follower with(std::vector<int> skills, double skl = 40, Deity::Ptr owner = nullptr) {
        // The kind gives 20 hp, the starting point for the expected values below. Skills and skill
        // value are set after construction, so they replace what the kind and level supplied.
        Follower f(owner ? owner : deity(), kind(3, {STRIKE}, 20), 0);
        f.skills = std::move(skills);
        f.set_skl(skl);
        return f;
    }
};

TEST_F(FollowerBattleTest, DamageUnderPassiveSkillsAndModes) {
    // With skl 40 and level 1: e = 2 * 20 * 0.015 = 0.6, so 0.5^e = 0.6598 and the
    // Block share of a roll r is r^0.6.
    const double evadeBar = std::pow(0.5, 0.6);
    struct Case {
        const char* what;
        std::vector<int> skills;
        int mode;
        std::initializer_list<double> draws;
        double hit;
        // Given before rounding; the check applies the same rounding the follower uses for its hp.
        double hpAfter;
        bool reflected;
        bool evaded;
    };
    // In defensive mode 5 damage becomes 3, leaving 17. A block roll of 0.25 lets through 0.25^0.6
    // = 0.435 of the hit, so 8 becomes about 3.48. An evade roll has to be strictly above the bar,
    // and an evaded hit leaves nothing to reflect.
    const Case cases[] = {
        {"plain hit", {STRIKE}, Deity::ATTACK, {}, 5, 15, false, false},
        {"defensive mode takes 60%", {STRIKE}, Deity::DEFEND, {}, 5, 17, false, false},
        {"evade roll above the bar", {EVADE}, Deity::ATTACK, {evadeBar + 0.01}, 5, 20, false, true},
        {"evade roll at the bar lands", {EVADE}, Deity::ATTACK, {evadeBar}, 5, 15, false, false},
        {"block keeps r^e", {BLOCK}, Deity::ATTACK, {0.25}, 8, 20 - 8 * std::pow(0.25, 0.6), false, false},
        {"block and reflect", {BLOCK, REFLECT}, Deity::ATTACK, {0.25}, 8, 20 - 8 * std::pow(0.25, 0.6), true, false},
        {"evaded hit reflects nothing", {EVADE, REFLECT}, Deity::ATTACK, {0.99}, 5, 20, false, true},
        {"block in defensive mode", {BLOCK}, Deity::DEFEND, {0.25}, 8, 20 - 8 * 0.6 * std::pow(0.25, 0.6), false, false},
        {"a hit beyond hp leaves 0", {STRIKE}, Deity::ATTACK, {}, 500, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = deity();
        owner->mode = c.mode;
        Follower f = with(c.skills, 40, owner);
        // Installed after the follower is built, so the draw count covers the hit alone.
        ScriptedRandom::install(c.draws);
        EXPECT_EQ(f.dealDamage(c.hit, 2.0), c.reflected);
        EXPECT_DOUBLE_EQ(f.hp(), Follower::round(c.hpAfter));
        EXPECT_EQ(f.evaded, c.evaded);
        // The critical factor passed in is 2, but an evaded hit falls back to 1.
        EXPECT_EQ(f.crit, c.evaded ? 1.0 : 2.0);
        EXPECT_EQ(ScriptedRandom::draws, static_cast<int>(c.draws.size()));
    }
}

TEST_F(FollowerBattleTest, SecondLevelEvadeAndZeroSkill) {
    Follower f = with({EVADE}, 40);
    f.skill_l2 = 1;  // level 2: e = 3 * 20 * 0.015 = 0.9
    // At the second level the bar drops from 0.660 to about 0.536, so a roll barely above that is
    // enough to evade.
    ScriptedRandom::install({std::pow(0.5, 0.9) + 1e-9});
    EXPECT_FALSE(f.dealDamage(5, 1));
    EXPECT_TRUE(f.evaded);
    Follower clumsy = with({EVADE}, 0);  // 0.5^0 = 1: no roll is above it
    ScriptedRandom::install({0.999999});
    clumsy.dealDamage(5, 1);
    EXPECT_FALSE(clumsy.evaded);
}

TEST_F(FollowerBattleTest, FallenFollowerIgnoresHits) {
    Follower f = with({EVADE, BLOCK});
    f.set_hp(0);
    // A follower at 0 hp returns before any roll, and the critical factor of 2 is not taken over.
    EXPECT_FALSE(f.dealDamage(5, 2));
    EXPECT_EQ(ScriptedRandom::draws, 0);
    EXPECT_EQ(f.crit, 1.0);
    f.unblockableDamage(3);
    EXPECT_EQ(f.hp(), 0);
    f.heal(2);  // healing raises even a fallen follower
    EXPECT_EQ(f.hp(), 2);
    EXPECT_FALSE(f.isDead());
}

TEST_F(FollowerBattleTest, UnblockableDamageIgnoresModeAndSkills) {
    auto owner = deity();
    owner->mode = Deity::DEFEND;
    Follower f = with({EVADE, BLOCK}, 40, owner);
    // The full 5 + 1 points are lost, 20 to 14: the 60% of defensive mode does not apply and
    // neither skill is rolled for.
    f.unblockableDamage(5);
    f.decay(1);
    EXPECT_EQ(f.hp(), 14);
    EXPECT_EQ(ScriptedRandom::draws, 0);
}

TEST_F(FollowerBattleTest, PoisonTicksAndWearsOff) {
    Follower f = with({STRIKE});
    skill::BattleLog::newLog();
    // The first number counts the remaining ticks and the second is the damage of a tick. Both
    // poisons act at once, so the first tick costs 2.5 + 1 = 3.5.
    f.addDamageOverTime(DamageOverTime(1, 2.5));
    f.addDamageOverTime(DamageOverTime(3, 1));
    EXPECT_TRUE(f.isPoisoned());
    f.damageOverTime();
    EXPECT_EQ(f.hp(), 16.5);
    ASSERT_EQ(f.damage_over_time.size(), 1u);
    EXPECT_EQ(f.damage_over_time[0].ct, 2);
    // One poison has run out but the other is still active, so the message must wait until the
    // last one ends.
    EXPECT_TRUE(skill::BattleLog::log->empty());
    f.damageOverTime();
    f.damageOverTime();
    EXPECT_FALSE(f.isPoisoned());
    EXPECT_EQ(f.hp(), 14.5);
    ASSERT_EQ(skill::BattleLog::log->size(), 1u);
    EXPECT_EQ(skill::BattleLog::log->back().title, f.name + " is no longer poisoned.");
    EXPECT_EQ(skill::BattleLog::log->back().color, 0xffaa00);
}

TEST_F(FollowerBattleTest, StunLogsUnderTheLastEntry) {
    Follower f = with({STRIKE});
    f.stun(2);  // no log: nothing written, still stunned
    EXPECT_EQ(f.stunned, 2);
    skill::BattleLog::newLog();
    skill::BattleLog::addString("Something happens.");
    // Stun adds up: 2 + 0 + 1 = 3. A stun of 0 writes no message, which is why the last entry has
    // a single child line.
    f.stun(0);
    f.stun(1);
    EXPECT_EQ(f.stunned, 3);
    EXPECT_EQ(skill::BattleLog::log->back().children, std::vector<std::string>{f.name + " is stunned."});
}

TEST_F(FollowerBattleTest, ManaComesFromThePowerOfTheKind) {
    auto evil = deity(FollowerType::EVIL, 10);  // followers' pool 10
    // An arcane follower pays from its own mana, a divine one from its owner's follower pool, and
    // a martial one pays nothing.
    Follower arcane(evil, kind(3, {STRIKE}, 10, 3, 8, 4, 1, FollowerType::ARCANE), 0);
    EXPECT_EQ(arcane.mp, 3);
    EXPECT_TRUE(arcane.canUseMana(3));
    EXPECT_FALSE(arcane.canUseMana(4));
    arcane.useMana(3);
    EXPECT_EQ(arcane.mp, 0);

    Follower divine(evil, kind(4, {STRIKE}, 10, 0, 8, 4, FollowerType::GOOD, FollowerType::DIVINE), 0);
    evil->mp_follower = 4;
    EXPECT_TRUE(divine.canUseMana(3));   // 3 + 1 for the opposite alignment
    evil->mp_follower = 3;
    EXPECT_FALSE(divine.canUseMana(3));
    // The surcharge is paid as well as checked: 3 + 1 empties the pool of 4.
    evil->mp_follower = 4;
    divine.useMana(3);
    EXPECT_EQ(evil->mp_follower, 0);

    Follower martial(evil, kind(5, {STRIKE}), 0);
    EXPECT_TRUE(martial.canUseMana(99));
    martial.useMana(99);
    EXPECT_EQ(evil->mp_follower, 0);
    EXPECT_TRUE(arcane.canUseMana(0));
}

TEST_F(FollowerBattleTest, DamageTypesPackBothTypes) {
    Follower target = with({STRIKE});
    Follower attacker(deity(), kind(4, {STRIKE}), 0, SWORD);
    attacker.type->types = {1, 6};
    // -1 takes the attacker's own types, -2 those of its weapon, or of the stones when the last
    // argument is true. Another number, such as 12, is used directly.
    target.damageTypes(-1, attacker, false);
    // The second type is stored one higher in the next byte: (6 + 1) * 256 + 1 = 1793. A missing
    // second type, -1, thus adds 0 and leaves just the first.
    EXPECT_EQ(target.type_hit, 1 + 7 * 256);
    attacker.type->types = {1, -1};
    target.damageTypes(-1, attacker, false);
    EXPECT_EQ(target.type_hit, 1);
    target.damageTypes(-2, attacker, false);
    EXPECT_EQ(target.type_hit, 10);  // the sword
    target.damageTypes(-2, attacker, true);
    EXPECT_EQ(target.type_hit, 3);   // the stones
    target.damageTypes(12, attacker, true);
    EXPECT_EQ(target.type_hit, 12);
}

TEST_F(FollowerBattleTest, IdleCountdownIsHalfTheMeanRecharge) {
    Follower f = with({EVADE, FIREBALL});  // recharges 4 and 6
    // The mean of 4 and 6 is 5, and its half, 2.5, rounds up to 3.
    EXPECT_EQ(f.getPriority(), 3);
    Follower g(deity(), kind(3, {STRIKE}), 0, SWORD);  // sword recharge 8: ceil(2 * 4) = 8
    // Strike uses the weapon, so the sword's recharge counts instead of the 4 in the skill's row.
    g.skills = {STRIKE, EVADE};
    EXPECT_EQ(g.getPriority(), 3);  // floor(0.5 + 12 * 0.5 / 2)
}

TEST_F(FollowerBattleTest, ResetsUndoBattleChanges) {
    auto own = kind(3, {STRIKE, SHOOT}, 20, 0, 8, 4);
    auto sheep = kind(FollowerType::SHEEP, {NOTHING}, 5, 0, 1, 1);
    Follower f(deity(), own, 5);
    double baseSkl = f.skl(), baseDef = f.def();

    // resetNeg: the lowered value returns, the boosted one stays, and so does hiding.
    f.set_skl(baseSkl - 3);
    f.set_def(baseDef + 2);
    f.hidden = 2;
    f.stunned = 4;
    f.addDamageOverTime(DamageOverTime(3, 1));
    // The value is what a reset would win back: 3 lost skill, less 2 gained defense, plus an
    // eighth for each of 4 stun turns, plus 3 poison ticks of 1, which makes 4.5. Hiding does not
    // count.
    EXPECT_DOUBLE_EQ(f.resetValue(), 3 - 2 + 0.125 * 4 + 3);
    f.resetNeg();
    EXPECT_EQ(f.skl(), baseSkl);
    EXPECT_EQ(f.def(), baseDef + 2);
    EXPECT_EQ(f.hidden, 2);
    EXPECT_EQ(f.stunned, 0);
    EXPECT_FALSE(f.isPoisoned());

    // A transformation keeps experience and own skills; reset(false) keeps it.
    f.set_hp(3);
    f.setType(sheep);
    EXPECT_TRUE(f.isChanged());
    // The number of slots stays the same, but each now holds the sheep's skill. The follower's own
    // skills wait in orig_skills until a full reset copies them back.
    EXPECT_EQ(f.skills, std::vector<int>(f.skills.size(), NOTHING));
    EXPECT_EQ(f.orig_skills, (std::vector<int>{STRIKE, SHOOT}));
    EXPECT_LE(f.hp(), f.max_hp());
    // Passing false clears battle effects but leaves the follower in its new kind; the call
    // without an argument also restores the old one.
    f.reset(false);
    EXPECT_TRUE(f.isChanged());
    f.reset();
    EXPECT_FALSE(f.isChanged());
    EXPECT_EQ(f.skills, (std::vector<int>{STRIKE, SHOOT}));
    EXPECT_EQ(f.skl(), baseSkl);
}

TEST_F(FollowerBattleTest, HiddenAndSummonedKinds) {
    struct Case { int id; bool summon, hidden; };
    // 127 and 131 sit just outside the special ids 128 to 130. 128 is hidden without being a
    // summon.
    for (Case c : {Case{128, false, true}, {129, true, true}, {130, true, true}, {127, false, false}, {131, false, false}}) {
        // 131 is one past the end of the table, so that kind is built directly and not looked up.
        auto k = c.id < 131 ? FollowerType::list[c.id] : makeKind(c.id, "Designed", {STRIKE});
        Follower f(deity(), k);
        EXPECT_EQ(f.isSummon(), c.summon) << c.id;
        EXPECT_EQ(f.isHidden(), c.hidden) << c.id;
    }
    Follower hidden(deity(), makeKind(1000, "Boss", {STRIKE}));
    EXPECT_TRUE(hidden.isHidden());
}

TEST_F(FollowerBattleTest, HealRechargeAndRegenerate) {
    Follower f(deity(), kind(3, {STRIKE}, 10, 5, 8, 4, 1, FollowerType::ARCANE), 0);
    f.set_hp(4);
    f.mp = 1;
    // Both gains are far above the missing amount, so they have to stop at the maximum.
    f.heal(100);
    f.recharge(100);
    EXPECT_EQ(f.hp(), f.max_hp());
    EXPECT_EQ(f.mp, f.max_mp);
    EXPECT_FALSE(f.hasRegenerate());
    // The check reads the current skill list, so a skill added there counts at once.
    f.skills.push_back(REGENERATE);
    EXPECT_TRUE(f.hasRegenerate());
}

}  // namespace
