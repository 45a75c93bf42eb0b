// Conversion cast by cast, and the computer deity's spells: scores, draws and waits.
#include "SpellFixture.h"
#include "kit/Random.h"
#include "skill/BattleLog.h"

namespace battle_test {
namespace {

using Lines = std::vector<std::string>;

class Conversion : public SpellTest {
public:
    // An enemy of level 4 and difficulty 3: P = 4, e = 2, cost R = 5 at full health.
    FollowerPtr target(const std::string& name = "Ogre") {
        auto f = foe(name, 5);
        // Difficulty belongs to the shared type, so this changes it for every follower of type 5,
        // not just the one returned.
        FollowerType::list[5]->difficulty = 3;
        f->level = 4;
        return f;
    }
};

TEST_F(Conversion, AFollowerWithoutAParameterCannotBeConverted) {
    auto f = foe("Pup");
    FollowerType::list[0]->difficulty = 1; // level 0: P = 0
    EXPECT_FALSE(cast(0, f.get()));
    EXPECT_EQ(player->mp_deity, 10);
    EXPECT_EQ(f->convert, 0);
    EXPECT_TRUE(skill::BattleLog::log->empty());
    // The refused cast still reports once to the screen, with a conversion of 0, though it costs
    // no mana and writes no log entry.
    EXPECT_EQ(screen.converts, (std::vector<double>{0}));
    FollowerType::list[0]->difficulty = 0; // P below 0 would pay mana back: refused as well
    EXPECT_FALSE(cast(0, f.get()));
    EXPECT_EQ(player->mp_deity, 10);
}

TEST_F(Conversion, EachCastAddsARollOfTheManaPaidOverTheCost) {
    auto f = target();
    player->mp_deity = 5;
    // A fixed seed makes the roll the same on every run; the checks below still accept the whole
    // range a roll may fall in.
    kit::Random::seed(3);
    EXPECT_TRUE(cast(0, f.get()));
    EXPECT_EQ(player->mp_deity, 4); // the effect takes e − 1; the caster's payment follows
    // The roll is e / R = 2 / 5 = 0.4, varied by a fifth either way: 0.4 * 0.8 = 0.32 up to 0.4 *
    // 1.2 = 0.48.
    EXPECT_GE(f->convert, 0.32);
    EXPECT_LT(f->convert, 0.48);
    EXPECT_EQ(lastEntry(), (Lines{"Ilsa uses Sp0 on Ogre.",
                                  "Ogre is " + std::to_string(static_cast<int>(100 * f->convert)) + "% converted."}));
    player->mp_deity = 1; // e drops to what the caster has
    const double before = f->convert;
    EXPECT_TRUE(cast(0, f.get()));
    // With e = 1 the effect takes e − 1 = 0, so the mana stays as it was.
    EXPECT_EQ(player->mp_deity, 1);
    // For e = 1 the lowest roll is 1 / 5 * 0.8 = 0.16, and the second cast has to add at least
    // that to the first. The 1e-9 allows for rounding.
    EXPECT_GT(f->convert - before, 0.16 / (1 - before) * (1 - before) - 1e-9);
}

TEST_F(Conversion, ACompletedConversionTakesTheFollowerOffTheFieldOnce) {
    auto f = target();
    auto other = foe("Imp");
    // Even the lowest roll, 0.32, passes 1 from here (0.95 + 0.32 = 1.27), so the outcome doesn't
    // depend on chance and the check for exactly 1 shows that the value is capped.
    f->convert = 0.95;
    EXPECT_TRUE(cast(0, f.get()));
    EXPECT_EQ(f->convert, 1);
    EXPECT_EQ(battle->escape2, (FollowerList{f}));
    EXPECT_EQ(battle->converted, (FollowerList{f}));
    EXPECT_EQ(lastEntry().back(), "Ogre is converted!");
    EXPECT_EQ(screen.shown.back(), "Converted Ogre @90");
    // Casting again on a converted follower still succeeds, but must not enter it in either list a
    // second time.
    EXPECT_TRUE(cast(0, f.get()));
    EXPECT_EQ(battle->converted.size(), 1u);
    EXPECT_EQ(battle->escape2.size(), 1u);
    EXPECT_EQ(battle->result, Battle::IN_PROGRESS); // outside the tutorial the tick settles it
    ally("A");
    // The cast only marked the follower as leaving; this frame is what removes it from team2,
    // where the Imp remains.
    battle->handleFrame();
    EXPECT_EQ(battle->team2, (FollowerList{other}));
}

// In the tutorial a conversion ends the replayed tick at once. When the converted
// follower was the last enemy the battle is won there, and the rest of the tick
// runs nothing.
TEST_F(Conversion, InTheTutorialTheLastEnemyConvertedEndsTheBattleMidTick) {
    screen.tutorial = true;
    auto a = ally("A");
    auto f = target();
    battle->start();
    // Both followers are due on the same turn, so the snapshot holds further steps to replay after
    // the conversion.
    a->setNextTurn(1);
    f->setNextTurn(1);
    // A copy, because the battle's own snapshot is gone once the tick ends (null at the end of
    // this test), while the loop below still walks through the order.
    const FollowerList order = *battle->getSnapshot();
    battle->handleSnapshot(order, 0);
    f->convert = 0.99;
    // Cast between the first step of the tick and the rest, the point at which the battle has to
    // end.
    EXPECT_TRUE(cast(0, f.get()));
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    EXPECT_TRUE(battle->team2.empty());
    EXPECT_EQ(battle->converted, (FollowerList{f}));
    // Counted after the cast, so any entry added by the remaining steps or by endSnapshot would
    // show as a difference.
    const size_t entries = skill::BattleLog::log->size();
    for (size_t i = 1; i < order.size(); ++i) battle->handleSnapshot(order, static_cast<int>(i));
    battle->endSnapshot(true);
    EXPECT_EQ(skill::BattleLog::log->size(), entries);
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    EXPECT_EQ(battle->getSnapshot(), nullptr);
}

class DeityStep : public SpellTest {};

// Spell 0 acts as a gate: knowing spell 11 alone, the deity lets ten frames pass with its 10 mana
// untouched. Once spell 0 is known too, the next frame casts spell 11 for 2 mana and starts a wait
// of 3.
TEST_F(DeityStep, WithoutTheFirstSpellTheEnemyNeverCasts) {
    ally("A");
    foe("B");
    enemy->spell_lvls[11] = 1;
    battle->start();
    for (int i = 0; i < 10; ++i) battle->handleFrame();
    EXPECT_EQ(enemy->mp_deity, 10);
    enemy->spell_lvls[0] = 1;
    // Makes the deity due at once, so that a single frame is enough to see the cast.
    enemy->recharge = 0;
    battle->handleFrame();
    EXPECT_EQ(enemy->mp_deity, 8);
    EXPECT_EQ(enemy->recharge, 3);
    EXPECT_EQ(enemy->max_recharge, 3);
    EXPECT_EQ(screen.shown.back(), "Sp11 on A");
}

TEST_F(DeityStep, NothingAffordableMeansWaitingFourTicks) {
    ally("A");
    foe("B");
    enemy->spell_lvls[0] = 1;
    enemy->spell_lvls[11] = 1;
    // One less than the 2 mana spell 11 costs, so the deity knows a spell but can't pay for it.
    enemy->mp_deity = 1;
    enemy->recharge = 1;
    battle->handleDeity(*enemy);
    EXPECT_EQ(enemy->recharge, 4);
    EXPECT_EQ(enemy->max_recharge, 4);
    EXPECT_EQ(enemy->mp_deity, 1);
}

TEST_F(DeityStep, ASpellWithoutAWaitStillWaitsFour) {
    ally("A");
    foe("B");
    enemy->spell_lvls[0] = 1;
    enemy->spell_lvls[11] = 1;
    // The spell is still cast, as the drop from 10 to 8 mana shows; only its wait of 0 is replaced
    // by 4.
    skill::Spell::list[11].recharge = 0;
    enemy->recharge = 0;
    battle->handleDeity(*enemy);
    EXPECT_EQ(enemy->recharge, 4);
    EXPECT_EQ(enemy->mp_deity, 8);
}

class SpellScores : public SpellTest {
public:
    // Scoring also leaves the chosen target in the static SpellPriority::target, so targetName()
    // is meaningful only after a call to this.
    double score(int id) { return skill::Spell::list[id].getPriority(*enemy, *battle); }
    std::string targetName() const { return skill::SpellPriority::target ? skill::SpellPriority::target->name : "-"; }
};

// The enemy deity (skill 4) scores against the player's side; v = value + 1 = 2.
TEST_F(SpellScores, ValuesAndTargetsOnSmallPositions) {
    struct Case {
        const char* what;
        int id;
        std::function<void(SpellScores&)> setup;
        double score;
        const char* target;
    };
    // Scores are written as products to show their parts. Reviving E is skill 4 * level 5 / 10 * v
    // 2 = 4, and sleep is 0.25 * v 2 * two opponents = 1. A score of 0 goes with no target, "-".
    const Case cases[] = {
        {"conversion is never the computer's", 0, {}, 0, "-"},
        {"retreat neither", 5, {}, 0, "-"},
        {"damage prefers the wounded", 11, [](SpellScores& t) { t.find("Q")->set_hp(10); }, 2 * 2 * 1.0, "Q"},
        {"damage with nobody in view", 11, [](SpellScores& t) {
             t.find("P")->hidden = 1;
             t.find("Q")->set_hp(0);
         }, 0, "-"},
        {"reveal a hidden enemy", 4, [](SpellScores& t) { t.find("P")->hidden = 6; }, 1, "P"},
        {"revive a fallen ally", 17, [](SpellScores& t) {
             t.find("E")->set_hp(0);
             t.find("E")->level = 5;
         }, 4.0 * 5 / 10 * 2, "E"},
        {"sleep sums, the first is the target", 7, {}, 0.25 * 2 * 2, "P"},
        {"curse ignores the beaten down", 18, [](SpellScores& t) { t.find("P")->set_def(2); }, 2, "Q"},
        {"sacrifice with everyone healthy", 21, {}, 0, "-"},
        {"sacrifice a quarter-health ally", 21, [](SpellScores& t) { t.find("E")->set_hp(5); }, 1 * (1 + 1), "E"},
        {"heal the wounded ally", 10, [](SpellScores& t) { t.find("E")->set_hp(10); }, 2, "E"},
    };
    for (const auto& c : cases) {
        // Run again for each case, because the setups wound, hide or fell followers and the next
        // case must start from a new battle.
        SetUp();
        // E is on the enemy deity's own side, the one to heal, revive or sacrifice; P and Q are
        // its opponents. P is added before Q, and the sleep case relies on that to have P as its
        // first target.
        foe("E");
        ally("P");
        ally("Q");
        if (c.setup) c.setup(*this);
        // Comes before the target check, which reads what this call leaves behind.
        EXPECT_NEAR(score(c.id), c.score, 1e-9) << c.what;
        EXPECT_EQ(targetName(), c.target) << c.what;
    }
}

} // namespace
} // namespace battle_test
