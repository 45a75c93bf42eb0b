// The skill scores: the shared rules and the value and target each family gives
// on small battle positions.
#include <cmath>
#include <functional>

#include "battle/BattleFixture.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"

namespace battle_test {
namespace {

using skill::SkillPriority;

class ScoresTest : public BattleTest {
public:
    // The score of skill id for team1[index], and the target it left.
    double score(int id, int index = 0) {
        // Besides returning the score, getPriority leaves its choice in the static
        // SkillPriority::target, so targetName speaks of the latest call to score.
        return skill::Skill::list[id].getPriority(*battle, battle->team1, index);
    }
    std::string targetName() const { return SkillPriority::target ? SkillPriority::target->name : "-"; }
};

TEST_F(ScoresTest, GreaterBreaksTiesByACoinAndOnlyThen) {
    // A clear lead wins without a draw, and ties at 0 or below lose without one. The draw count of
    // 0 proves that no randomness was spent on these three calls.
    EXPECT_TRUE(SkillPriority::greater(2, 1));
    EXPECT_FALSE(SkillPriority::greater(0, 0));
    EXPECT_FALSE(SkillPriority::greater(-1, -1));
    EXPECT_EQ(Draws::count, 0);
    // The scripted draws sit on either side of the coin's limit: 0.49 lets the newcomer win the
    // tie and 0.5 does not.
    Draws::script({0.49, 0.5});
    EXPECT_TRUE(SkillPriority::greater(1, 1));
    EXPECT_FALSE(SkillPriority::greater(1, 1));
    EXPECT_EQ(Draws::count, 2);
}

// Every follower: skl 4, def 4, 20 hp; every skill value 1 (so V = 2) and level 1
// (so A = 4 and S = 1 against a plain enemy); an unhurt target has W = 0.5.
TEST_F(ScoresTest, FamiliesOnSmallPositions) {
    struct Case {
        const char* what;
        int id;
        int index; // of the acting follower A in team1 (followers "F0".. stand in front)
        std::function<void(ScoresTest&)> setup;
        double score;
        const char* target;
    };
    // Looks the follower up by name when the row runs, because the table is built before any
    // follower exists. Health 10 of 20 doubles a strike's weight: an unhurt target scores 2 in the
    // melee row, the wounded C scores 4 in the reach 2 row.
    auto halfHp = [](const char* name) {
        return [=](ScoresTest& t) { t.find(name)->set_hp(10); };
    };
    // A score of 0 does not imply an empty target: the hidden front enemy and the roar over a
    // fallen second both give 0 and still leave B. The chain row adds a window of three, 1 for B,
    // 1 for C and 2 for the wounded D, and names B, the first of them.
    const Case cases[] = {
        {"melee from the front", 6, 0, {}, 2, "B"},
        {"melee from behind", 6, 1, {}, 0, "-"},
        {"melee while defending", 6, 0, [](ScoresTest& t) { t.player->mode = Deity::DEFEND; }, 0, "-"},
        {"melee at a hidden front", 6, 0, [](ScoresTest& t) { t.find("B")->hidden = 2; }, 0, "B"},
        {"reach 2 prefers the wounded", 15, 0, halfHp("C"), 4, "C"},
        {"reach 2 from position 1", 15, 1, halfHp("C"), 2, "B"},
        {"reach 2 from position 2", 15, 2, {}, 0, "-"},
        {"area 5 sums, no target", 82, 0, halfHp("C"), 1 + 2 + 1, "-"},
        {"area while defending", 82, 0, [](ScoresTest& t) { t.player->mode = Deity::DEFEND; }, 0, "-"},
        {"weapon attack", 0, 0, {}, 2.5, "B"},
        {"enchanted weapon counts both types", 41, 0, {}, 5, "B"},
        {"rage when unhurt", 29, 0, {}, 0.4, "B"},
        {"topple weighs the target's size", 25, 0, {}, 2 * 20.0 / 14, "B"},
        {"charge from behind at half health", 22, 1, halfHp("A"), 1, "B"},
        {"chain picks the best window", 42, 0, halfHp("D"), 1 + 1 + 2, "B"},
        {"decapitate in reach 1", 75, 0, {}, 1, "B"},
        {"polymorph skips sheep", 35, 0, [](ScoresTest& t) { t.find("B")->type = FollowerType::list[128]; }, 1, "C"},
        {"self-destruct at half health", 31, 0, halfHp("A"), 2 * 3 * 0.25, "-"},
        {"self-destruct at three quarters", 31, 0, [](ScoresTest& t) { t.find("A")->set_hp(15); }, 0, "-"},
        {"shuffle toward a wounded teammate in front", 36, 1, halfHp("F0"), 1, "F0"},
        {"roar against a healthy second", 18, 0, {}, 2, "B"},
        {"roar when the second has fallen", 18, 0, [](ScoresTest& t) { t.find("C")->set_hp(0); }, 0, "B"},
        {"lure: of equals the last", 16, 0, {}, 1, "D"},
        {"hide when unhurt", 12, 0, {}, 1, "-"},
        {"summon with room", 48, 0, {}, 2, "-"},
        {"heal the most wounded", 11, 1, halfHp("F0"), 2, "F0"},
        {"heal a team at full health", 11, 0, {}, 0, "-"},
        {"heal all sums the wounds", 59, 1, halfHp("F0"), 1, "-"},
        {"glare in reach 2 prefers low defence", 13, 0, [](ScoresTest& t) { t.find("C")->set_def(2); }, 4, "C"},
        {"lower one skips a beaten-down enemy", 64, 0, [](ScoresTest& t) { t.find("B")->set_def(2); }, 2, "C"},
        {"boost own defence at its natural value", 27, 0, {}, 2, "-"},
        {"swarm halves with one tick left", 67, 0, [](ScoresTest& t) { t.find("A")->swarm = 1; }, 1, "-"},
        {"swarm is not called again while the call runs on", 67, 0, [](ScoresTest& t) { t.find("A")->swarm = 2; }, 0, "-"},
        {"revive the fallen", 61, 1, [](ScoresTest& t) {
             t.find("F0")->set_hp(0);
             t.find("F0")->exp = 30;
             t.find("A")->exp = 15;
         }, 4, "F0"},
        {"passive", 4, 0, {}, 0, "-"},
    };
    for (const auto& c : cases) {
        // The framework runs SetUp once per test, so each row calls it again; otherwise followers,
        // wounds and the defend mode of one row would carry over into the next.
        SetUp();
        // The order of joining is the position in the team: c.index followers go in first, so A
        // lands exactly at team1[c.index].
        for (int i = 0; i < c.index; ++i) ally("F" + std::to_string(i));
        ally("A");
        for (auto name : {"B", "C", "D"}) foe(name);
        if (c.setup) c.setup(*this);
        // Scoring has to come before the target is read, as a statement of its own, since it is
        // what sets the target.
        EXPECT_NEAR(score(c.id, c.index), c.score, 1e-9) << c.what;
        EXPECT_EQ(targetName(), c.target) << c.what;
    }
}

TEST_F(ScoresTest, TheBattleActsOnTheDrawnSkillsTarget) {
    ally("Front");
    auto a = ally("A");
    auto b = foe("B");
    foe("C");
    giveSkills(*a, {6, 15}); // melee scores nothing from position 1; reach 2 finds the front enemy
    // Skill 6 weighs 0 from position 1, so the draw can fall only on skill 15, whose score there
    // picks B. The title then shows that the battle acted on the target left by the scoring.
    battle->handleSkill(*a, battle->team1, 1);
    EXPECT_EQ(skill::BattleLog::log->back().title, "A uses S15 on B.");
    EXPECT_LT(b->hp(), 20);
}

TEST_F(ScoresTest, ManaDrainNeedsRoomAndAnEnemyWithMana) {
    auto a = ally("A");
    auto b = foe("B");
    auto c = foe("C");
    a->max_mp = 10;
    a->mp = 5;
    c->max_mp = 8;
    c->mp = 4;
    // 4 × V × S × (1 − 5/10) × (4/8); B, without mana, is passed over.
    EXPECT_DOUBLE_EQ(score(26), 4 * 2 * 1 * 0.5 * 0.5);
    EXPECT_EQ(targetName(), "C");
    // A full pool makes the factor 1 − 10/10 zero, so the enemy's mana no longer matters.
    a->mp = 10;
    EXPECT_EQ(score(26), 0);
}

TEST_F(ScoresTest, RechargeWeighsSelfAndTeammatesThatLackEnough) {
    auto a = ally("A");
    auto mate = ally("M");
    foe("B");
    // The cost is the threshold for a lack: M at 8 of 10 lacks 2, less than 3, and A lacks
    // nothing, so neither counts. At 0 of 10 M lacks 10 and becomes the target.
    skill::Skill::list[72].mana = 3;
    a->max_mp = 10;
    a->mp = 10;
    mate->max_mp = 10;
    mate->mp = 8; // lacks less than the skill costs
    EXPECT_EQ(score(72), 0);
    mate->mp = 0;
    // e = 0.5 × 10/10, K = V × (L + 1) = 4: 0.5 × 4 × 1.
    EXPECT_DOUBLE_EQ(score(72), 2);
    EXPECT_EQ(targetName(), "M");
}

} // namespace
} // namespace battle_test

namespace battle_test {
namespace {

TEST_F(ScoresTest, EveryIdScoresAFiniteWeightFromAnyPosition) {
    for (auto name : {"A0", "A1", "A2"}) ally(name);
    for (auto name : {"B0", "B1", "B2"}) foe(name);
    // The position mixes a wounded ally, a hidden enemy and a fallen one, the states most likely
    // to upset a ratio or a search for targets.
    find("A1")->set_hp(7);
    find("B1")->hidden = 2;
    find("B2")->set_hp(0);
    for (int id = 0; id < skill::SkillPriority::COUNT; ++id) {
        for (int index = 0; index < 3; ++index) {
            const double w = score(id, index);
            // The finite check catches a division by zero, which would give an infinity or a NaN;
            // the sign check keeps out negative weights.
            EXPECT_TRUE(std::isfinite(w) && w >= 0) << id << " from " << index << ": " << w;
            if (SkillPriority::target) {
                // Each follower here was given a name, so an empty one would mean that the target
                // is not from this battle. Having no target is allowed.
                EXPECT_NE(SkillPriority::target->name, "") << id;
            }
        }
    }
}

} // namespace
} // namespace battle_test
