// Enemy groups: drawn by rareness and level range, ordered for battle by the best
// score over every order of the members, and kept through the saved record.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle/Battle.h"
#include "core/CoreFixture.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "world/EnemyGroup.h"

using world::EnemyGroup;

namespace {

// Supplies followers without an owner and a battle whose own side is already filled, while the
// enemy side is left for reorder to set.
struct EnemyGroupTest : core_test::CoreTest {
    FollowerPtr member(int kind, int level = 2) {
        return std::make_shared<Follower>(nullptr, FollowerType::list[kind], level);
    }
    std::shared_ptr<Battle> battle() {
        auto b = std::make_shared<Battle>(Main::player, std::make_shared<Deity>(1, 4));
        b->team1 = {std::make_shared<Follower>(Main::player, FollowerType::list[1], 3)};
        return b;
    }
};

// Scores an order by a function of the kinds standing in the battle's enemy team.
struct ScriptedGroup : EnemyGroup {
    std::function<double(const FollowerList&, int)> score;
    // Reorder puts a candidate order into the battle's enemy team before asking for its score, so
    // a test can judge orders by reading that team, with n as the number of members to count.
    double getPriority(Battle& b, int n) override { return score(b.team2, n); }
};

std::vector<int> kindsOf(const FollowerList& team) {
    std::vector<int> ids;
    for (const auto& f : team) ids.push_back(f->type->id);
    return ids;
}

// Checks the draw by its frequencies, since single groups are random; the seed keeps the counts
// the same in each run.
TEST_F(EnemyGroupTest, MembersAreDrawnByRarenessWithLevelsInTheirRange) {
    // A higher rareness makes a kind come up less often: 1 against 4 means that kind 10 should
    // appear four times as often as kind 11.
    FollowerType::list[10]->rareness = 1;
    FollowerType::list[11]->rareness = 4;
    kit::Random::seed(7);
    std::map<int, int> kinds, levels;
    for (int i = 0; i < 400; ++i) {
        auto group = EnemyGroup::create({FollowerType::list[10], FollowerType::list[11]}, 5, 3, 5, 5, 12);
        ASSERT_EQ(group->team.size(), 5u);
        for (const auto& f : group->team) {
            ++kinds[f->type->id];
            ++levels[f->level];
            EXPECT_EQ(f->owner, nullptr);
            EXPECT_EQ(f->getEquip(1), Equipment::list[5]) << "the extra weapons are selected";
        }
    }
    // Of 2000 members about 1600 and 400 are expected, a ratio of 4. The bounds allow the rarer
    // kind roughly 351 to 454 of them.
    double ratio = static_cast<double>(kinds[10]) / kinds[11];
    EXPECT_GT(ratio, 3.4);
    EXPECT_LT(ratio, 4.7);
    EXPECT_EQ(levels.size(), 3u) << "levels 3, 4 and 5 and nothing else";
    EXPECT_EQ(levels.begin()->first, 3);
    // An empty list of kinds is refused only when there is a member to draw from it.
    EXPECT_TRUE(EnemyGroup::create({}, 0, 1, 1, 0, 21)->team.empty()) << "no members need no kinds";
    EXPECT_THROW(EnemyGroup::create({}, 1, 1, 1, 0, 21), std::invalid_argument);
}

// The two searches behind stepping to the next order: findK gives the last place whose value is
// smaller than the one after it, and findL the last place holding more than the value at k. In 1,
// 3, 2, 0 the only rise is at 0, and the last value above 1 is the 2 at place 2.
TEST_F(EnemyGroupTest, PermutationStepsFindTheirPivots) {
    struct Case {
        std::vector<int> a;
        int k, l;  // findK, and findL at that k
    };
    const Case cases[] = {{{0, 1, 2}, 1, 2}, {{0, 2, 1}, 0, 2}, {{2, 1, 0}, -1, -1}, {{}, -1, -1}, {{1, 3, 2, 0}, 0, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(EnemyGroup::findK(c.a), c.k);
        // A k of -1 means the numbers only fall, so this was the last order and there is no pivot
        // to look up.
        if (c.k >= 0) {
            EXPECT_EQ(EnemyGroup::findL(c.a, c.k), c.l);
        }
    }
}

TEST_F(EnemyGroupTest, ReorderPicksTheBestOrderAndKeepsTheStoredOneOnTies) {
    ScriptedGroup group;
    group.team = {member(3), member(4), member(5)};
    // One member is hurt and another partly converted, so the checks below can see reorder
    // restoring both.
    group.team[0]->set_hp(1);
    group.team[1]->convert = 0.5;
    // Kind 5 wants the front, kind 4 the back. The order is weighed whole and again after
    // its front member fell, so 3, 5, 4 (5 leads once 3 is down) beats 5, 3, 4.
    group.score = [](const FollowerList& team, int n) {
        double s = 0;
        // The order 3, 5, 4 scores 20 + 2 = 22 whole and 20 + 1 = 21 without its front member; 5,
        // 3, 4 scores 30 + 2 = 32 and then only 1.
        for (int i = 0; i < n; ++i) s += team[i]->type->id == 5 ? (n - i) * 10 : team[i]->type->id == 4 ? i : 0;
        return s;
    };
    auto b = battle();
    group.reorder(*b);
    EXPECT_EQ(kindsOf(b->team2), (std::vector<int>{3, 5, 4}));
    EXPECT_EQ(kindsOf(group.team), (std::vector<int>{3, 4, 5})) << "the group's own order stays";
    // The battle shares the group's members, so healing and the new owner show in the group too,
    // although its order is left alone.
    for (const auto& f : group.team) {
        EXPECT_EQ(f->hp(), f->max_hp());
        EXPECT_EQ(f->convert, 0.0);
        EXPECT_EQ(f->owner, b->enemy);
    }

    // With equal scores for all six orders, nothing may displace the stored one.
    group.score = [](const FollowerList&, int) { return 1.0; };
    group.reorder(*b);
    EXPECT_EQ(kindsOf(b->team2), (std::vector<int>{3, 4, 5})) << "ties keep the stored order";

    int scored = 0;
    // The comma counts the call and still returns a score, which makes the number of weighings
    // visible.
    group.score = [&scored](const FollowerList&, int) { return ++scored, 0.0; };
    group.team.clear();
    group.reorder(*b);
    EXPECT_TRUE(b->team2.empty());
    EXPECT_EQ(scored, 2) << "an empty group is one order, scored whole and fallen";
}

// Runs the group's own scoring in place of a scripted one. Which order wins is left open: four
// entries with each member among them already prove that none was lost or doubled.
TEST_F(EnemyGroupTest, TheRealScoreOrdersAGroupInABattle) {
    auto group = EnemyGroup::create({FollowerType::list[20], FollowerType::list[21]}, 4, 2, 4, 0, 21);
    auto b = battle();
    group->reorder(*b);
    ASSERT_EQ(b->team2.size(), 4u);
    for (const auto& f : group->team) EXPECT_NE(std::find(b->team2.begin(), b->team2.end(), f), b->team2.end());
}

TEST_F(EnemyGroupTest, TheRecordKeepsMembersWithTheirHitPointsAndNoOwner) {
    EnemyGroup group({member(7, 3), member(8, 5)});
    // An owner and reduced hit points are set before writing, to show that the first is left out
    // of the record and the second kept.
    group.team[0]->setOwner(Main::player);
    group.team[1]->set_hp(2);
    kit::ByteArray out;
    group.write(out);
    EnemyGroup::Ptr empty = std::make_shared<EnemyGroup>();
    // Both records go into one stream, so the second reads properly only if the first read stops
    // exactly at its own end.
    empty->write(out);
    out.setPosition(0);
    // The target of the empty record starts with a member, so the read has to clear the team and
    // not merely add nothing.
    EnemyGroup back, none({member(1)});
    back.read(out);
    none.read(out);
    EXPECT_EQ(out.bytesAvailable(), 0u);
    ASSERT_EQ(back.team.size(), 2u);
    EXPECT_EQ(kindsOf(back.team), (std::vector<int>{7, 8}));
    EXPECT_EQ(back.team[0]->level, 3);
    EXPECT_EQ(back.team[1]->hp(), 2);
    EXPECT_EQ(back.team[0]->owner, nullptr);
    EXPECT_TRUE(none.team.empty()) << "the single byte 0 reads back as no members";
    kit::ByteArray cut;
    group.write(cut);
    // One byte short, the last member cannot be read whole, and the error has to reach the caller.
    cut.setLength(cut.length() - 1);
    cut.setPosition(0);
    EXPECT_THROW(back.read(cut), kit::EOFError);
}

} // namespace
