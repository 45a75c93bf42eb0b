// The battle engine: turn order, upkeep, countdowns, the draw of skills, retreats,
// removal of the fallen, results, the tick limit and replay entry by entry.
#include <algorithm>
#include <map>

#include "BattleFixture.h"
#include "kit/Random.h"
#include "model/BattleView.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace battle_test {
namespace {

using skill::BattleLog;
using Lines = std::vector<std::string>;

// The tests place followers, set countdowns by hand and then run whole ticks with handleFrame() or
// call single engine steps directly. They judge mostly by the titles in the shared battle log, so
// the order of the entries is checked along with their content.
class EngineTest : public BattleTest {
protected:
    // Titles of the log entries from index `from` on.
    static Lines titles(size_t from = 0) {
        Lines out;
        const auto& log = *BattleLog::log;
        // A `from` equal to the log's size gives an empty list, so a test that reads index 0
        // relies on the tick having logged something.
        for (size_t i = from; i < log.size(); ++i) out.push_back(log[i].title);
        return out;
    }
};

// Records what the engine tells its view as user:skill:target, with "-" when there is no target.
// The user is looked up as team[index] during the call, so the index must still point at the user
// at that moment.
struct RecordingView : BattleView {
    Lines shown;
    void showSkill(FollowerList& team, int index, const skill::Skill& s, Follower* target) override {
        shown.push_back(team[index]->name + ":" + s.name + ":" + (target ? target->name : "-"));
    }
    void showSpell(const skill::Spell& s, Follower*) override { shown.push_back(s.name); }
};

// The order goes slot by slot through both teams: A0, B0, then A1 and A2, which have no opposite
// number left.
TEST_F(EngineTest, TeamsInterleaveFirstTeamFirstAndTheLongerTeamLast) {
    for (auto name : {"A0", "A1", "A2"}) giveSkills(*ally(name), {28}); // a hit that reaches from anywhere
    foe("B0");
    battle->start();
    // Set after start(), which gives everyone the idle delay. With 1 on each countdown the whole
    // field acts in a single tick.
    for (auto* team : {&battle->team1, &battle->team2})
        for (auto& f : *team) f->setNextTurn(1);
    RecordingView view;
    // The battle borrows a local object, so the view has to outlive every frame run on it.
    battle->view = &view;
    battle->handleFrame();
    EXPECT_EQ(titles(), (Lines{"A0 uses S28 on B0.", "B0 uses S6 on A0.", "A1 uses S28 on B0.", "A2 uses S28 on B0."}));
    EXPECT_EQ(view.shown, (Lines{"A0:S28:B0", "B0:S6:A0", "A1:S28:B0", "A2:S28:B0"}));
    EXPECT_EQ(battle->team1[0]->nextTurn, 4); // the skill's recharge
}

TEST_F(EngineTest, StartResetsEveryoneAndSetsTheIdleDelay) {
    auto a = ally("A");
    foe("B");
    a->stunned = 5;
    a->set_skl(9);
    battle->start();
    EXPECT_EQ(a->stunned, 0);
    EXPECT_EQ(a->skl(), 4);
    // Recharge 4 / 2 = 2, and maxNextTurn starts at the same value.
    EXPECT_EQ(a->nextTurn, 2); // half the mean recharge 4
    EXPECT_EQ(a->maxNextTurn, 2);
    EXPECT_EQ(enemy->recharge, 4);
}

// A stun of 3 goes to 2 and then 1 over two ticks while the countdown stays at 1. The third tick
// ends the stun and lets the countdown run out at once.
TEST_F(EngineTest, StunHoldsTheCountdownUntilItWearsOff) {
    auto a = ally("A");
    foe("B");
    battle->start();
    a->stunned = 3;
    a->setNextTurn(1);
    battle->handleFrame();
    battle->handleFrame();
    EXPECT_EQ(a->nextTurn, 1);
    EXPECT_EQ(a->stunned, 1);
    // Marks the log here so that entries of the first two ticks don't shift the indexes checked
    // below.
    const size_t from = BattleLog::log->size();
    battle->handleFrame();
    EXPECT_EQ(titles(from)[0], "A is no longer stunned.");
    EXPECT_EQ(titles(from)[1], "A uses S6 on B."); // acts in the same entry
}

TEST_F(EngineTest, SwarmGivesThreeCountdownStepsPerTick) {
    auto a = ally("A");
    foe("B");
    battle->start();
    // The count is in ticks: 2 gives two ticks of three steps each, 100 to 97 to 94, and then the
    // call wears off.
    a->swarm = 2;
    a->setNextTurn(100);
    battle->handleFrame();
    EXPECT_EQ(a->nextTurn, 97);
    battle->handleFrame();
    EXPECT_EQ(a->nextTurn, 94);
    const Lines t = titles();
    // Searched for rather than indexed, because B takes part in these ticks too and may log
    // entries of its own.
    EXPECT_NE(std::find(t.begin(), t.end(), "A's Call wore off."), t.end());
}

// A swarming follower that charges to the front keeps acting as itself in the rest
// of its entry, not through whoever took its old place.
TEST_F(EngineTest, ASwarmingFollowerThatMovesStillActsAsItself) {
    // X stands in front, so A starts at index 1 and S22 moves it to index 0 after its first hit.
    // From then on the old index means X, whose countdown of 100 would give no further use of S22.
    auto x = ally("X");
    auto a = ally("A");
    foe("B")->set_max_hp(1000);
    find("B")->set_hp(1000);
    battle->start();
    giveSkills(*a, {22});
    // With a wait of 1, each of the three steps in the tick is a full use of the skill.
    skill::Skill::list[22].recharge = 1;
    x->setNextTurn(100);
    a->setNextTurn(1);
    a->swarm = 1;
    find("B")->setNextTurn(100);
    battle->handleFrame();
    EXPECT_EQ(titles(), (Lines{"A uses S22 on B.", "A uses S22 on B.", "A uses S22 on B.", "A's Call wore off."}));
    EXPECT_EQ(battle->team1.front(), a);
}

TEST_F(EngineTest, UpkeepHealsPoisonsAndUnhides) {
    auto a = ally("A");
    foe("B");
    battle->start();
    giveSkills(*a, {6, REGENERATE});
    a->skill_l2 = 2;
    a->setNextTurn(100);
    player->alignment = 2;
    // Half of the maximum of 20, so the healing has room. The shares are taken from the maximum:
    // 1.5 % is 0.3 and 1 % is 0.2.
    a->set_hp(10);
    a->hidden = 1;
    // One tick of poison at 0.5 hp; like the hidden count of 1, it runs out in this same tick.
    a->addDamageOverTime(DamageOverTime(1, 0.5));
    battle->handleFrame();
    // 1.5 % regeneration (level 2) and 1 % from the Good deity, then the poison.
    EXPECT_NEAR(a->hp(), 10 + 0.3 + 0.2 - 0.5, 1e-4);
    EXPECT_EQ(titles(), (Lines{"A is no longer poisoned.", "A is no longer hidden."}));
}

TEST_F(EngineTest, ZeroWeightSlotsAreNeverDrawn) {
    auto a = ally("A");
    auto b = foe("B");
    giveSkills(*a, {6, 17, 19, 20});
    // Bit i enables slot i, so bits 1 and 3 leave S17 and S20, while S6 and S19 get no weight.
    a->skills_enabled = 0b1010;
    // B has to outlast 200 hits, or the later draws would have no target.
    b->set_max_hp(1e6);
    b->set_hp(1e6);
    kit::Random::seed(7);
    std::map<std::string, int> used;
    for (int i = 0; i < 200; ++i) {
        battle->handleSkill(*a, battle->team1, 0);
        used[titles().back()]++;
    }
    EXPECT_EQ(used.size(), 2u);
    // An even split would be 100 each; 60 leaves room for chance while still showing that both
    // slots are really drawn.
    EXPECT_GT(used["A uses S17 on B."], 60);
    EXPECT_GT(used["A uses S20 on B."], 60);
}

TEST_F(EngineTest, IdleFollowersSayWhyOnce) {
    auto a = ally("A");
    auto b = foe("B");
    // With every slot off, the reason goes into the notification and not into the log, and the
    // follower still gets its idle delay.
    a->skills_enabled = 0;
    battle->handleSkill(*a, battle->team1, 0);
    EXPECT_EQ(a->notification, Follower::NOTHING_ENABLED);
    EXPECT_TRUE(BattleLog::log->empty());
    EXPECT_EQ(a->nextTurn, a->getPriority());

    a->skills_enabled = 15;
    a->type = kind(60, "Mage", {0, -1});
    // An ARCANE follower pays from its own mp, a DIVINE one from its deity's mp_follower. Each
    // pool is emptied in turn against a cost of 1, and the message names the pool that fell short.
    a->type->power = FollowerType::ARCANE;
    a->mp = 0;
    skill::Skill::list[6].mana = 1;
    battle->handleSkill(*a, battle->team1, 0);
    EXPECT_EQ(titles().back(), "A cannot attack as it is out of mana.");
    a->type->power = FollowerType::DIVINE;
    player->mp_follower = 0;
    battle->handleSkill(*a, battle->team1, 0);
    EXPECT_EQ(titles().back(), "A cannot attack as you do not have enough mana for it.");

    // The other side's follower waits on its own deity's mana, not on the player's.
    b->skills_enabled = 15;
    // B takes over A's type, which is DIVINE by now, so its cost falls on the enemy deity.
    b->type = a->type;
    enemy->name = "Ryga";
    enemy->mp_follower = 0;
    battle->handleSkill(*b, battle->team2, 0);
    EXPECT_EQ(titles().back(), "B cannot attack as Ryga does not have enough mana for it.");
}

TEST_F(EngineTest, RetreatsLeaveAtTheEndOfTheTick) {
    auto a = ally("A");
    auto strong = make(player, 0, "Strong", 12); // above the deity's level 10
    battle->team1.push_back(strong);
    foe("B");
    battle->start();
    a->setNextTurn(1);
    strong->setNextTurn(1);
    player->mode = Deity::RUN;
    battle->handleFrame();
    EXPECT_EQ(titles(), (Lines{"A will retreat as soon as possible.",
                               "Strong is a higher level than you and will not fight for you!",
                               "Strong will retreat as soon as possible."}));
    // Both stay in the team until the tick is over, which is why Strong still gets its entry after
    // A decided to go. An emptied team loses just as a fallen one does.
    EXPECT_TRUE(battle->team1.empty());
    EXPECT_EQ(battle->escape1, (FollowerList{a, strong}));
    EXPECT_EQ(battle->result, Battle::TEAM2_VICTORY);
}

TEST_F(EngineTest, RemovalKeepsTheLivingFirstAndDropsFallenSummons) {
    auto livingSummon = make(player, FollowerType::WALL, "W1");
    auto deadSummon = make(player, FollowerType::GOLEM, "G1");
    auto dead = make(player, 0, "D");
    auto living = make(player, 0, "L");
    deadSummon->set_hp(0);
    dead->set_hp(0);
    // One of each case, with the fallen D ahead of the living L so that the reordering shows. A
    // fallen follower stays in the team, where a revival can still reach it; a fallen summon does
    // not.
    battle->team1 = {livingSummon, deadSummon, dead, living};
    EXPECT_EQ(battle->removeDead(battle->team1), 1);
    EXPECT_EQ(battle->team1, (FollowerList{livingSummon, living, dead}));
}

TEST_F(EngineTest, ResultsFollowTheCountedFollowers) {
    struct Case { bool team1Alive, team2Alive, team2Summon; int32_t result; };
    const Case cases[] = {
        {true, false, false, Battle::TEAM1_VICTORY},
        {false, true, false, Battle::TEAM2_VICTORY},
        {false, false, false, Battle::DRAW},
        {true, true, true, Battle::TEAM1_VICTORY}, // only a living summon left
        {true, true, false, Battle::IN_PROGRESS},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh battle, since the one before may already be decided.
        SetUp();
        auto a = ally("A");
        auto b = foe("B", c.team2Summon ? FollowerType::WALL : 0);
        battle->start();
        // Nobody acts in this tick, so the result depends purely on who is alive at its end.
        a->setNextTurn(100);
        b->setNextTurn(100);
        a->stunned = 5; // so that the reset at the end shows
        if (!c.team1Alive) a->set_hp(0);
        if (!c.team2Alive) b->set_hp(0);
        battle->handleFrame();
        EXPECT_EQ(battle->result, c.result);
        // Checks both directions at once: a decided battle clears the stun, and one in progress
        // merely counts it down from 5.
        EXPECT_EQ(a->stunned == 0, c.result != Battle::IN_PROGRESS);
    }
}

TEST_F(EngineTest, TheTickLimitEndsInADrawAndNothingElse) {
    auto a = ally("A");
    foe("B");
    battle->start();
    a->stunned = 9;
    // One tick short of the limit: the next one raises ct to 1024 and ends the battle before any
    // entry is handled.
    battle->ct = 1023;
    battle->handleFrame();
    EXPECT_EQ(battle->result, Battle::DRAW);
    EXPECT_EQ(battle->ct, 1024);
    EXPECT_EQ(a->stunned, 9); // no entry, no reset
    // Asking for another tick still counts it, hence 1025, but there is no order left to replay.
    EXPECT_EQ(battle->getSnapshot(), nullptr);
    EXPECT_EQ(battle->ct, 1025);
}

TEST_F(EngineTest, SidesThatCannotHurtEachOtherDrawAtTheLimit) {
    auto a = ally("A");
    auto b = foe("B");
    // Skills 4 and 7 are passive and do nothing when used, so no hit points change and the battle
    // runs its full length.
    giveSkills(*a, {4});
    giveSkills(*b, {7});
    battle->start();
    runToEnd(*battle);
    EXPECT_EQ(battle->result, Battle::DRAW);
    EXPECT_EQ(battle->ct, Battle::MAX_CT);
}

// Two identical battles from the same seed, one run by whole ticks and one entry
// by entry, give the same log, teams, hit points, result and random draws.
TEST_F(EngineTest, ReplayEntryByEntryMatchesWholeTicks) {
    // Everything the two ways of running must agree on. The number of draws is included because
    // one extra draw would shift all the random results after it.
    struct Run { Lines log; std::vector<double> hp; int32_t result, ct; int draws; };
    auto run = [&](bool serialize) {
        SetUp();
        // Static, so that the lambda below can count without a capture and the counter outlives
        // this call along with the hook; it therefore has to be zeroed for each run.
        static int draws;
        draws = 0;
        skill::Skill::random = [] { ++draws; return kit::random(); };
        kit::Random::seed(42);
        for (int i = 0; i < 4; ++i) ally("A" + std::to_string(i), i % 4);
        for (int i = 0; i < 5; ++i) foe("B" + std::to_string(i), (i + 1) % 4);
        // The skills mix stuns, a chain, a lure, a summon and poison, so that teams change order
        // and size in the middle of a tick.
        battle->team1[1]->skills = {6, 5};
        battle->team1[1]->skill_l2 = 1;
        battle->team2[2]->skills = {16, 42};
        battle->team2[3]->skills = {48, 76};
        battle->start();
        // The whole-tick run is decided here, so the loop below is left to the serialized run.
        if (!serialize) runToEnd(*battle);
        while (battle->result == Battle::IN_PROGRESS) {
            const FollowerList* order = battle->getSnapshot();
            if (!order) break;
            // A copy, because entries may reorder the teams or add to them while this tick's list
            // is being walked.
            const FollowerList snapshot = *order;
            for (size_t i = 0; i < snapshot.size(); ++i) battle->handleSnapshot(snapshot, static_cast<int>(i));
            battle->endSnapshot(true);
        }
        expectDecided(*battle);
        Run r{allLines(), {}, battle->result, battle->ct, draws};
        for (auto* team : {&battle->team1, &battle->team2})
            for (auto& f : *team) r.hp.push_back(f->hp());
        return r;
    };
    const Run whole = run(false);
    const Run replay = run(true);
    // Guards against two runs that match merely because hardly anything happened.
    EXPECT_GT(whole.log.size(), 20u);
    EXPECT_EQ(whole.log, replay.log);
    EXPECT_EQ(whole.hp, replay.hp);
    EXPECT_EQ(whole.result, replay.result);
    EXPECT_EQ(whole.ct, replay.ct);
    EXPECT_EQ(whole.draws, replay.draws);
}

// A follower taken out of both teams by an early end step (a conversion during the
// tutorial) has no entry left in the rest of the replayed tick.
TEST_F(EngineTest, AnEntryWhoseFollowerLeftBothTeamsIsSkipped) {
    auto a = ally("A");
    auto b = foe("B");
    auto c = foe("C");
    battle->start();
    for (auto& f : {a, b, c}) f->setNextTurn(1);
    // The order is A, B, C, so index 0 below handles A alone and leaves B and C for after the
    // early end step.
    const FollowerList snapshot = *battle->getSnapshot();
    battle->handleSnapshot(snapshot, 0);
    // Stands in for a conversion: listed as escaped and converted, C is taken out of team2 by the
    // next end step. Passing false makes that an early step, with the tick still open.
    battle->escape2.push_back(c);
    battle->converted.push_back(c);
    battle->endSnapshot(false);
    ASSERT_EQ(battle->team2, (FollowerList{b}));
    for (size_t i = 1; i < snapshot.size(); ++i) battle->handleSnapshot(snapshot, static_cast<int>(i));
    battle->endSnapshot(true);
    EXPECT_EQ(c->nextTurn, 1); // never counted down after it left
    EXPECT_EQ(battle->result, Battle::IN_PROGRESS);

    // When the converted follower was the last enemy the early end step ends the
    // battle, and the rest of the tick does nothing.
    b->set_hp(0);
    battle->escape2.push_back(b);
    const FollowerList next = *battle->getSnapshot();
    battle->endSnapshot(false);
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    const size_t entries = BattleLog::log->size();
    // The caller may finish its loop and the closing end step after the result is known; neither
    // adds an entry nor changes the result.
    for (size_t i = 0; i < next.size(); ++i) battle->handleSnapshot(next, static_cast<int>(i));
    battle->endSnapshot(true);
    EXPECT_EQ(BattleLog::log->size(), entries);
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
}

TEST_F(EngineTest, WeaponSkillsWaitByTheirWeapon) {
    auto a = ally("A");
    auto b = foe("B");
    giveSkills(*a, {0});
    skill::Skill::list[0].recharge = 5;
    a->melee = {weapon(50, "Dagger", false, 0, 1, 2, 0)};
    battle->useSkill(battle->team1, 0, 0, b.get());
    // The skill alone would wait 5; used with the dagger it waits 3.
    EXPECT_EQ(a->nextTurn, 3);
    skill::Skill::list[6].recharge = 0;
    a->setNextTurn(1);
    giveSkills(*a, {6, 17});
    // Leaves slot 0 alone enabled, so the tick must draw S6, whose wait was just set to 0.
    a->skills_enabled = 1;
    ASSERT_EQ(a->getPriority(), 1);
    battle->handleTick(*a, battle->team1, 0);
    EXPECT_EQ(a->nextTurn, a->getPriority()); // a skill without a wait falls back to the idle delay
}

} // namespace
} // namespace battle_test
