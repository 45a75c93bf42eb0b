// The damage formula, its log lines, reflection, healing, stat changes and poison.
#include <cmath>

#include "BattleFixture.h"
#include "model/DamageOverTime.h"
#include "model/EType.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"

namespace battle_test {
namespace {

using skill::BattleLog;
using skill::SkillFunc;

class DamageTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        a = ally("A");
        b = foe("B");
        BattleLog::addEntry(*a, skill::Skill::list[6], b.get(), nullptr);
    }
    double hit(double v, int type = EType::NORMAL) {
        return SkillFunc::damage(skill::Skill::list[6], v, 0, type, *a, *b);
    }
    FollowerPtr a, b;
};

// skl 4 against def 4 at level 0: a roll of r = 0.5 deals exactly the value.
TEST_F(DamageTest, RollSkillDefenceAndTypeMakeTheHit) {
    struct Case { double v; int type; int bKind; double r; int evilAttacker; double lost; std::vector<std::string> lines; };
    const Case cases[] = {
        {3, EType::NORMAL, 0, 0.5, 0, 3, {"B is dealt 30 damage."}},
        {3, EType::NORMAL, 0, 0.0, 0, 2.4, {"B is dealt 24 damage."}},
        {3, EType::FIRE, 3, 0.5, 0, 12, {"The attack is very effective against B!", "B is dealt 120 damage."}},
        {3, EType::FIRE, 2, 0.5, 0, 1.5, {"The attack is not very effective against B.", "B is dealt 15 damage."}},
        {3, EType::NORMAL, 0, 0.5, 1, 4.5, {"B is dealt 45 damage."}},
        {3, EType::NORMAL, 0, 0.0, 1, 3.6, {"B is dealt 36 damage."}},
        {0, EType::NORMAL, 0, 0.5, 0, 0, {"B evaded."}},
        {30, EType::NORMAL, 0, 0.5, 0, 20, {"B is dealt 200 damage.", "B has been defeated!"}},
    };
    for (const auto& c : cases) {
        SetUp();
        b->type = FollowerType::list[c.bKind];
        if (c.evilAttacker) player->alignment = 0;
        Draws::script({c.r});
        EXPECT_NEAR(hit(c.v, c.type), c.lost, 1e-4) << c.v << " " << c.type;
        std::vector<std::string> expected{"A uses S6 on B."};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(lastEntry(), expected);
        EXPECT_EQ(b->type_hit, c.type == EType::FIRE ? EType::FIRE : -1);
    }
}

// The hit grows with the attacker's skill and shrinks with the target's defence, so
// rows where the two differ tell them apart (r = 0.5: the roll is the value).
TEST_F(DamageTest, SkillRaisesAndDefenceLowersTheHit) {
    struct Case { double skl, def, v, lost; };
    const Case cases[] = {
        {8, 2, 1, 4},     // 1 × 8 / 2
        {2, 8, 4, 1},     // 4 × 2 / 8
        {6, 6, 2, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        a->set_skl(c.skl);
        b->set_def(c.def);
        Draws::script({0.5});
        EXPECT_NEAR(hit(c.v), c.lost, 1e-9) << "skill " << c.skl << ", defence " << c.def;
    }
}

TEST_F(DamageTest, AFallenTargetTakesNothingAndNothingIsLogged) {
    b->set_hp(0);
    EXPECT_EQ(hit(3), 0);
    EXPECT_EQ(lastEntry().size(), 1u);
}

TEST_F(DamageTest, DefendingSideTakesSixTenths) {
    enemy->mode = Deity::DEFEND;
    EXPECT_NEAR(hit(5), 3, 1e-4);
}

TEST_F(DamageTest, ReflectionSendsAShareOfTheRollBack) {
    giveSkills(*b, {6, REFLECT});
    Draws::script({0.5, 0.5});
    const double lost = hit(3);
    EXPECT_DOUBLE_EQ(lost, 3);
    // fraction = 1 − 0.5^(4 × 0.015) ≈ 0.0407 of the roll 3.
    EXPECT_NEAR(a->hp(), 20 - 3 * (1 - std::pow(0.5, 0.06)), 1e-4);
    EXPECT_EQ(lastEntry(), (std::vector<std::string>{"A uses S6 on B.", "B is dealt 30 damage.",
                                                     "B reflected 4% of the damage back at A.", "A is dealt 1 damage."}));
    EXPECT_EQ(Draws::count, 2);
}

TEST_F(DamageTest, HealLogsTheComputedAmountEvenAtFullHealth) {
    SkillFunc::heal(1, 8, *b); // diminishSKL(8) = 8
    EXPECT_EQ(lastEntry().back(), "B healed 80 health.");
    EXPECT_EQ(b->hp(), 20);
    b->set_hp(5);
    SkillFunc::heal(1, 8, *b);
    EXPECT_EQ(b->hp(), 13);
}

TEST_F(DamageTest, StatChangesWeighTheGapToTheKindsOwnValue) {
    // At the kind's value a boost adds x = roll × power ÷ stat = 1 × 4 ÷ 4.
    EXPECT_DOUBLE_EQ(SkillFunc::boost_skl(1, 4, *b), 1);
    EXPECT_EQ(b->skl(), 5);
    // One point above: the next gain is divided by 1.25 (and by the higher stat).
    EXPECT_DOUBLE_EQ(SkillFunc::boost_skl(1, 4, *b), 0.8 / 1.25);
    // Reductions stop at 2 and log the real loss; a stat below 2 is raised to 2.
    b->set_def(3);
    EXPECT_DOUBLE_EQ(SkillFunc::lower_def(50, 4, *b), 1);
    EXPECT_EQ(b->def(), 2);
    b->set_def(1.5);
    EXPECT_DOUBLE_EQ(SkillFunc::lower_def(1, 4, *b), -0.5);
    const auto lines = lastEntry();
    EXPECT_EQ(lines[1], "B SKL boosted by 10.");
    EXPECT_EQ(lines[3], "B DEF lowered by 10.");
    EXPECT_EQ(lines[4], "B DEF lowered by -5.");
}

TEST_F(DamageTest, HardensAndCursesInTurnsKeepTheStatWithinBounds) {
    constexpr double GRID = 1.0 / 65536;  // what a stat is held to
    // B's own defence is 4. A Curse on a defence hardened ten times above it cuts no more
    // than eight times what it would at the kind's value (0.1 of 40 here, not 300 of it).
    b->set_def(40);
    EXPECT_NEAR(SkillFunc::lower_def(1, 4, *b), 0.8, GRID);
    // A strong Harden from the floor lifts it no further than twice its own value.
    b->set_def(2);
    EXPECT_DOUBLE_EQ(SkillFunc::boost_def(1, 40, *b), 6);
    EXPECT_EQ(b->def(), 8);
    // Hardens and Curses in turns: the defence never climbs past twice its own value.
    constexpr int TURNS = 20;
    constexpr double HARDEN = 4, CURSE = 2, POWER = 16, OWN_DEF = 4;
    b->set_def(OWN_DEF);
    for (int turn = 0; turn < TURNS; ++turn) {
        SkillFunc::boost_def(HARDEN, POWER, *b);
        EXPECT_LE(b->def(), 2 * OWN_DEF) << "after Harden " << turn;
        SkillFunc::lower_def(CURSE, POWER, *b);
        EXPECT_GE(b->def(), 2) << "after Curse " << turn;
    }
    // A stat already above the bound keeps what it has.
    b->set_skl(20);
    EXPECT_DOUBLE_EQ(SkillFunc::boost_skl(1, 4, *b), 0);
    EXPECT_EQ(b->skl(), 20);
}

class PoisonTest : public BattleTest {};

TEST_F(PoisonTest, EachTickTakesItsShareUntilItEnds) {
    auto f = make(player);
    f->set_hp(10);
    DamageOverTime d(3, 2.5);
    EXPECT_EQ(d.damage(), 7.5);
    EXPECT_TRUE(d.next(*f));
    EXPECT_EQ(f->hp(), 7.5);
    EXPECT_TRUE(d.next(*f));
    EXPECT_FALSE(d.next(*f));
    EXPECT_EQ(f->hp(), 2.5);

    f->set_hp(3);
    DamageOverTime big(2, 4);
    EXPECT_TRUE(big.next(*f));
    EXPECT_EQ(f->hp(), 0);
    EXPECT_FALSE(big.next(*f));
    EXPECT_EQ(f->hp(), 0);
    EXPECT_TRUE(DamageOverTime(2, 1.5).equals(DamageOverTime(2, 1.5)));
    EXPECT_FALSE(DamageOverTime(2, 1.5).equals(DamageOverTime(3, 1.5)));
}

} // namespace
} // namespace battle_test
