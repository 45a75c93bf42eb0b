// The skill effects by family, run through the catalogue with fixed draws.
#include <cmath>

#include "BattleFixture.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"

namespace battle_test {
namespace {

using skill::BattleLog;
using skill::SkillFunc;
using Lines = std::vector<std::string>;

class EffectsTest : public BattleTest {
protected:
    // A (team1[0]) against B (team2[0]); both skl 4, def 4, 20 hp.
    void SetUp() override {
        BattleTest::SetUp();
        a = ally("A");
        b = foe("B");
    }
    FollowerPtr a, b;
};

// One use of a skill by A on B: B's hit points and stun, A's hit points, the entry.
TEST_F(EffectsTest, SingleTargetFamilies) {
    struct Case { int id; std::vector<double> draws; double aHpBefore; double bHp; int bStun; double aHp; Lines lines; };
    const Case cases[] = {
        {6, {}, 20, 17, 0, 20, {"A uses S6 on B.", "B is dealt 30 damage."}},
        {5, {}, 20, 17.4, 2, 20, {"A uses S5 on B.", "B is stunned.", "B is dealt 26 damage."}},
        {13, {}, 20, 20, 8, 20, {"A uses S13 on B.", "B is stunned."}},
        {22, {}, 20, 16.6, 0, 20, {"A uses S22 on B.", "B is dealt 34 damage.", "A moves to the front."}},
        {29, {}, 10, 20 - 0.7 * 17.8, 0, 10, {"A uses S29 on B.", "B is dealt 125 damage."}},
        {23, {}, 10, 15.2, 0, 14.8, {"A uses S23 on B.", "B is dealt 48 damage.", "A healed 48 health."}},
        {75, {0.5}, 20, 20, 0, 20, {"A uses S75 on B.", "S75 failed."}},
        {75, {0.3}, 20, 0, 0, 20, {"A uses S75 on B.", "B is destroyed."}},
        {35, {0.5}, 20, 20, 0, 20, {"A uses S35 on B.", "S35 failed."}},
        {76, {}, 20, 17.6, 0, 20, {"A uses S76 on B.", "B is poisoned.", "B is dealt 24 damage."}},
        {91, {}, 20, 10.4, 0, 18, {"A uses S91 on B.", "B is dealt 96 damage.", "A loses 20 health."}},
        {85, {}, 1.5, 18.2, 4, 0, {"A uses S85 on B.", "B is stunned.", "B is dealt 18 damage.", "A loses 20 health."}},
        {25, {}, 20, 16, 2, 20, {"A uses S25 on B.", "B is stunned.", "B is dealt 40 damage."}},
        {0, {}, 20, 18, 0, 20, {"A uses S0 on B with Fists.", "B is dealt 20 damage."}},
        {2, {}, 20, 14, 0, 20, {"A uses S2 on B with Fists.", "B is dealt 20 damage.", "B is dealt 20 damage.", "B is dealt 20 damage."}},
        {41, {}, 20, 16, 0, 20, {"A uses S41 on B with Fists.", "B is dealt 20 damage.",
                                 "The enchanted weapon deals additional Normal damage!", "B is dealt 20 damage."}},
        {64, {}, 20, 20, 0, 20, {"A uses S64 on B.", "B SKL lowered by 10.", "B DEF lowered by 10."}},
        {11, {}, 20, 20, 0, 20, {"A uses S11 on B.", "B healed 14 health."}},
        {4, {}, 20, 20, 0, 20, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        a->set_hp(c.aHpBefore);
        Draws::queue.assign(c.draws.begin(), c.draws.end());
        use(c.id, b.get());
        EXPECT_NEAR(b->hp(), c.bHp, 1e-4) << "skill " << c.id;
        EXPECT_EQ(b->stunned, c.bStun) << "skill " << c.id;
        EXPECT_NEAR(a->hp(), c.aHp, 1e-4) << "skill " << c.id;
        EXPECT_EQ(lastEntry(), c.lines) << "skill " << c.id;
    }
}

TEST_F(EffectsTest, PoisonKeepsItsShareOfTheHitAndSkipsTinyOnes) {
    use(76, b.get()); // damage_over_time(2.4, 0.08, 10): per tick 0.05 of the hp lost
    ASSERT_EQ(b->damage_over_time.size(), 1u);
    EXPECT_EQ(b->damage_over_time[0].ct, 10);
    EXPECT_NEAR(b->damage_over_time[0].dmg, 0.12, 1e-5);

    b->damage_over_time.clear();
    b->set_def(1000); // a hit of 0.0096 hp: 0.05 of it is below 0.01
    use(76, b.get());
    EXPECT_TRUE(b->damage_over_time.empty());
    EXPECT_EQ(lastEntry()[1], "B is poisoned.");
}

TEST_F(EffectsTest, ManaDrainTakesNoMoreThanTheTargetHas) {
    b->mp = 3;
    b->type = kind(70, "Mage", {0, -1});
    b->type->power = FollowerType::ARCANE;
    a->max_mp = 10;
    a->mp = 0;
    SkillFunc::mana_drain(30)(skill::Skill::list[26], *battle, battle->team1, 0, b.get());
    EXPECT_EQ(a->mp, 3);
    EXPECT_EQ(b->mp, 0);
    EXPECT_EQ(lastEntry(), (Lines{"A uses S26 on B.", "A drained 3 mana from B."}));
}

TEST_F(EffectsTest, AreaEffectsReachFewerEnemiesFromFurtherBack) {
    auto c = foe("C");
    auto d = foe("D");
    c->set_hp(0);
    battle->team1.insert(battle->team1.begin(), make(player, 0, "Front"));
    // aoe_damage(1, 5) from position 1 reaches four enemies; the fallen C is passed over.
    use(82, nullptr, 1);
    EXPECT_EQ(lastEntry(), (Lines{"A uses S82.", "B is dealt 10 damage.", "D is dealt 10 damage."}));
    // aoe_stun_damage(0, 2, 3) from position 3: nobody, and no entry at all.
    battle->team1.insert(battle->team1.begin(), {make(player), make(player)});
    const size_t entries = BattleLog::log->size();
    use(55, nullptr, 3);
    EXPECT_EQ(BattleLog::log->size(), entries);
    // From position 2 only the front enemy.
    use(55, nullptr, 2);
    EXPECT_EQ(b->stunned, 4);
    EXPECT_EQ(d->stunned, 0);
}

TEST_F(EffectsTest, ChainsStrikeTheTargetAndTwoBehindIt) {
    auto c = foe("C");
    auto d = foe("D");
    auto e = foe("E");
    c->set_hp(0); // a fallen follower uses up its place
    use(42, b.get()); // chain_damage(6)
    EXPECT_EQ(lastEntry(), (Lines{"A uses S42.", "B is dealt 60 damage.", "D is dealt 60 damage."}));
    EXPECT_EQ(e->hp(), 20);
    use(54, e.get()); // chain_stun_damage from the last position strikes only it
    EXPECT_EQ(e->stunned, 4);
    EXPECT_EQ(d->stunned, 0);
    use(42, a.get()); // a target outside the enemy team: only the entry
    EXPECT_EQ(lastEntry(), (Lines{"A uses S42."}));
}

TEST_F(EffectsTest, TeamOrderEffects) {
    auto c = foe("C");
    auto d = foe("D");
    // lure pulls an enemy to the front (no stun at level 1).
    use(16, c.get());
    EXPECT_EQ(battle->team2, (FollowerList{c, b, d}));
    EXPECT_EQ(c->stunned, 0);
    // roar sends the front enemy to the back.
    use(18, c.get());
    EXPECT_EQ(battle->team2, (FollowerList{b, d, c}));
    EXPECT_EQ(lastEntry(), (Lines{"A uses S18 on C.", "C moves to the back."}));
    // shuffle swaps the user with an ally.
    auto x = ally("X");
    auto t = ally("T");
    use(36, t.get());
    EXPECT_EQ(battle->team1, (FollowerList{t, x, a}));
    EXPECT_EQ(lastEntry(), (Lines{"A uses S36 on T.", "A swaps places with T."}));
    // lure at level 2 stuns by getSKL / def × [3.2, 4.8).
    a->skill_l2 = 1;
    giveSkills(*a, {16});
    Draws::script({0.0});
    use(16, d.get(), 2);
    EXPECT_EQ(d->stunned, 5); // floor(0.5 + 6 / 4 × 3.2)
    EXPECT_EQ(battle->team2.front(), d);
}

TEST_F(EffectsTest, SummonsJoinAtTheFrontAndWaitAFullDelay) {
    use(48, nullptr); // summon a wall
    ASSERT_EQ(battle->team1.size(), 2u);
    auto wall = battle->team1[0];
    EXPECT_EQ(wall->type->id, FollowerType::WALL);
    EXPECT_EQ(wall->owner, player);
    EXPECT_EQ(wall->level, 0); // floor(4^0.7 − 11 + 0) is below 0
    EXPECT_EQ(wall->nextTurn, wall->getPriority());
    EXPECT_EQ(lastEntry(), (Lines{"A uses S48.", "A summoned a Lvl 1 Wall."}));
    EXPECT_EQ(battle->team1[1], a);
}

TEST_F(EffectsTest, HidingSwarmingAndFlying) {
    use(12, nullptr); // hide(-2), recharge 4, level 1: ceil((4 − 2) × 2 × 0.5)
    EXPECT_EQ(a->hidden, 2);
    EXPECT_EQ(lastEntry(), (Lines{"A uses S12.", "A is hidden."}));
    use(67, nullptr); // swarm with p = 4: floor(0.5 + 0.5 × 8 × 0.5^0.75) + 4
    EXPECT_EQ(a->swarm, 2 + 4);
    EXPECT_EQ(lastEntry()[1], "Two As have answered the call!");
    a->hidden = 0;
    use(51, b.get()); // fly: hidden += 4 − 3, then a hit of 2.8
    EXPECT_EQ(a->hidden, 1);
    EXPECT_NEAR(b->hp(), 20 - 2.8, 1e-4);
}

TEST_F(EffectsTest, SelfDestructionBlastsEveryEnemyAndEndsTheUser) {
    auto c = foe("C");
    use(31, nullptr);
    EXPECT_EQ(a->hp(), 0);
    EXPECT_NEAR(b->hp(), 20 - 7.9, 1e-4);
    EXPECT_NEAR(c->hp(), 20 - 7.9, 1e-4);
    EXPECT_EQ(lastEntry().back(), "A is destroyed.");
}

TEST_F(EffectsTest, RevivalAndRestoring) {
    auto fallen = ally("F");
    fallen->set_hp(0);
    use(92, fallen.get()); // reanimate at level 1: a zombie at the front, full health
    EXPECT_EQ(battle->team1.front(), fallen);
    EXPECT_EQ(fallen->type->id, 48);
    EXPECT_EQ(fallen->hp(), fallen->max_hp());
    EXPECT_EQ(lastEntry(), (Lines{"A uses S92 on F.", "F is revived as a zombie.", "F moves to the front."}));

    fallen->set_hp(0);
    use(61, fallen.get(), 1); // revive: back to its own kind, then healed
    EXPECT_EQ(fallen->type->id, 0);
    EXPECT_NEAR(fallen->hp(), 2 * 4 * std::pow(0.5, 0.75), 1e-4);
    EXPECT_EQ(lastEntry()[1], "F is revived.");

    fallen->max_mp = 20;
    fallen->mp = 0;
    skill::Skill::list[72].mana = 5;
    use(72, fallen.get(), 1); // recharge: mana + level
    EXPECT_EQ(fallen->mp, 6);
    EXPECT_EQ(lastEntry()[1], "F recharged 6 mana.");

    Draws::script({0.4});
    use(35, b.get(), 1); // polymorph succeeds below the chance 0.5
    EXPECT_EQ(b->type->id, FollowerType::SHEEP);
    EXPECT_EQ(lastEntry()[1], "B is turned into a sheep!");
}

TEST_F(EffectsTest, SongRaisesOneSideAndLowersTheOtherUnderOneEntry) {
    const size_t entries = BattleLog::log->size();
    use(33, nullptr);
    EXPECT_EQ(BattleLog::log->size(), entries + 1);
    const auto lines = lastEntry();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].rfind("A SKL boosted by ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("B SKL lowered by ", 0), 0u);
    EXPECT_GT(a->skl(), 4);
    EXPECT_LT(b->def(), 4);
}

// Every id of the table runs on a full scene, with the target its score would pick
// and without any, and leaves teams without null entries.
TEST_F(EffectsTest, EveryIdRunsWithAndWithoutATarget) {
    for (int id = 0; id < SkillFunc::COUNT; ++id) {
        for (bool withTarget : {true, false}) {
            SetUp();
            ally("A2");
            foe("B2");
            foe("B3")->set_hp(0);
            use(id, withTarget ? b.get() : nullptr);
            for (const auto* team : {&battle->team1, &battle->team2})
                for (const auto& f : *team) ASSERT_NE(f, nullptr) << id;
        }
    }
}

TEST_F(EffectsTest, PassiveIdsChangeNothingAndLogNothing) {
    for (int id : {4, 7, 10, 30, 98}) {
        use(id, b.get());
        EXPECT_EQ(b->hp(), 20);
        EXPECT_TRUE(BattleLog::log->empty()) << id;
    }
}

} // namespace
} // namespace battle_test
