/*
 * Tests how a deity grows and spends: its level curve, its two mana pools, its spell points and
 * its two hotbars. Experience decides the level, and a new level enlarges a pool, refills mana and
 * raises skill. Most cases start from a fresh deity of a known level and check totals after each
 * call, so later checks in a test depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "skill/Spell.h"

using namespace core_test;

namespace {

class DeityTest : public CoreTest {
protected:
    void SetUp() override {
        // The base setup clears the spell list, so the three spells have to be added after it.
        // They give a new deity three spell levels.
        CoreTest::SetUp();
        skill::Spell::list.assign(3, skill::Spell());
    }
};

TEST_F(DeityTest, NewDeitySplitsItsManaAndStartsAtItsThreshold) {
    struct Case { int level, follower, own, exp; double skl; };
    // The pools share level + 10 points, and an odd point goes to the deity: level 5 gives 7 and
    // 8. Skill is 8 + 0.8 per level, and experience starts at the threshold just reached, 35 for
    // level 5.
    for (Case c : {Case{0, 5, 5, 0, 8}, {5, 7, 8, 35, 12}, {1, 5, 6, 3, 8.8}}) {
        Deity d(FollowerType::NEUTRAL, c.level);
        EXPECT_EQ(d.max_follower, c.follower);
        EXPECT_EQ(d.max_deity, c.own);
        EXPECT_EQ(d.mp_follower, c.follower);
        EXPECT_EQ(d.mp_deity, c.own);
        EXPECT_EQ(d.exp, c.exp);
        EXPECT_DOUBLE_EQ(d.skl, c.skl);
    }
    Deity d(1, 0);
    EXPECT_EQ(d.gender, Deity::UNKNOWN);
    EXPECT_EQ(d.name, "Unnamed");
    EXPECT_EQ(d.spell_lvls, std::vector<int>(3, 0));
    EXPECT_TRUE(d.isFirstHotbar());
    EXPECT_TRUE(d.hotbar1.empty() && d.hotbar2.empty());

    // Level -1 builds an empty deity without mana or skill, though its spell levels still match
    // the spell list.
    Deity bare(0, -1);
    EXPECT_EQ(bare.max_follower + bare.max_deity + bare.mp_deity + bare.exp + bare.level, 0);
    EXPECT_EQ(bare.skl, 0);
    EXPECT_EQ(bare.spell_lvls.size(), 3u);
}

TEST_F(DeityTest, LevelCurve) {
    Deity d(1, 0);
    struct Case { int level, threshold; };
    for (Case c : {Case{0, 3}, {1, 7}, {2, 13}, {3, 22}, {4, 35}, {5, 52}, {10, 315}, {20, 9362}})
        EXPECT_EQ(d.experienceToNextLevel(c.level), c.threshold) << c.level;
    // The two functions must be inverse at the boundary: 7 points give level 2, while 6 still give
    // level 1.
    for (int L = 0; L < 49; ++L) {
        int t = d.experienceToNextLevel(L);
        EXPECT_EQ(d.levelFromExperience(t), L + 1) << L;
        EXPECT_EQ(d.levelFromExperience(t - 1), L) << L;
    }
    EXPECT_EQ(d.levelFromExperience(2), 0);
    EXPECT_EQ(d.levelFromExperience(2000000000), Deity::MAX_LEVEL);
    EXPECT_EQ(d.levelFromExperience(-50), 0);
}

TEST_F(DeityTest, GainExpFeedsOnePoolAndRefillsBoth) {
    Deity d(1, 0);
    d.mp_deity = 1;
    EXPECT_FALSE(d.gainExp(2));
    EXPECT_EQ(d.mp_deity, 1);
    // Going from 2 to 7 points passes two levels at once, and both new points go to the deity's
    // pool: 5 and 5 become 5 and 7.
    EXPECT_TRUE(d.gainExp(5));   // 7: level 2
    EXPECT_EQ(d.level, 2);
    EXPECT_EQ(d.max_follower, 5);
    EXPECT_EQ(d.max_deity, 7);
    EXPECT_EQ(d.mp_deity, 7);
    EXPECT_DOUBLE_EQ(d.skl, 9.6);
    EXPECT_TRUE(d.gainExp(6));   // 13: level 3, the smaller pool grows
    EXPECT_EQ(d.max_follower, 6);
    EXPECT_EQ(d.max_follower + d.max_deity, d.level + 10);
}

TEST_F(DeityTest, ExperienceNearThe32BitLimitSaturates) {
    Deity d(1, 0);
    // Adding 100 here would overflow a 32-bit number, so the sum must stop at the maximum.
    d.exp = INT32_MAX - 5;
    d.gainExp(100);
    EXPECT_EQ(d.exp, INT32_MAX);
    EXPECT_EQ(d.level, Deity::MAX_LEVEL);
}

TEST_F(DeityTest, ManaPools) {
    Deity d(1, 5);  // followers 7, deity 8
    d.mp_deity = 6;
    d.mp_follower = 1;
    // The deity's pool fills first: it takes 2 of the 5 points, and the remaining 3 raise the
    // followers' pool from 1 to 4.
    d.rechargeMP(5);
    EXPECT_EQ(d.mp_deity, 8);
    EXPECT_EQ(d.mp_follower, 4);
    d.rechargeMP(20);
    EXPECT_EQ(d.mp_follower, 7);
    EXPECT_TRUE(d.hasFullMana());
    d.mp_deity = 0;
    d.mp_follower = 0;
    EXPECT_TRUE(d.canUseMana(0, true));
    EXPECT_FALSE(d.canUseMana(1, false));
    d.rechargeMP(3);
    EXPECT_EQ(d.mp_deity, 3);
    EXPECT_TRUE(d.canUseMana(3, false));
    d.useMana(3, false);
    EXPECT_EQ(d.mp_deity, 0);
    d.fullHeal();
    EXPECT_TRUE(d.hasFullMana());
}

TEST_F(DeityTest, SpellPointsAndHotbars) {
    auto shared = std::make_shared<Deity>(2, 0);
    Deity& d = *shared;
    EXPECT_EQ(d.nextAvailable(), 2);
    EXPECT_EQ(d.spellsAvailable(), -1);
    struct Case { int level, next, points; };
    // With no spell bought there is one point for every two levels above the first: level 49 gives
    // (49 - 1) / 2 = 24. Level 0 is one point short, hence -1 above.
    for (Case c : {Case{1, 4, 0}, {2, 4, 0}, {3, 6, 1}, {4, 6, 1}, {49, 52, 24}}) {
        d.level = c.level;
        EXPECT_EQ(d.nextAvailable(), c.next) << c.level;
        EXPECT_EQ(d.spellsAvailable(), c.points) << c.level;
    }

    d.spell_lvls = {1, 2, 1};
    d.hotbar1 = {0, 1, -1, 2};
    // Whoever shows the hotbar hears of every change to the active one.
    std::vector<std::vector<int>> heard;
    d.onHotbarChanged = [&] { heard.push_back(d.hotbar()); };
    // The first spell stays at level 1 and the others fall to 0. Spells 1 and 2 also leave the
    // hotbar, while the empty slot (-1) remains.
    d.resetSpells();
    EXPECT_EQ(d.spell_lvls, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(d.hotbar1, (std::vector<int>{0, -1}));
    EXPECT_TRUE(d.isFirstHotbar());
    EXPECT_EQ(&d.hotbar(), &d.hotbar1);

    d.hotbar2 = {5};
    d.setHotbar(false);
    EXPECT_EQ(&d.hotbar(), &d.hotbar2);
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{0, -1}, {5}}));
    d.pushOtherHotbar(3);
    EXPECT_EQ(d.hotbar1, (std::vector<int>{0, -1, 3}));
    // A hotbar holds eight entries, so a push onto a full one changes nothing.
    d.hotbar1.assign(8, 0);
    d.pushOtherHotbar(4);
    EXPECT_EQ(d.hotbar1.size(), 8u);
    EXPECT_EQ(heard.size(), 2u) << "the hidden hotbar changes unheard";

    EXPECT_TRUE(d.removeSpells(-7));
    EXPECT_FALSE(d.removeSpells(40));
    d.gender = Deity::FEMALE;
    EXPECT_EQ(d.getIcon(), 5);
}

}  // namespace
