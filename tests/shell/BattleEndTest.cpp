/*
 * Checks what follows a battle: conversions, retreats, defeat, experience, and the lines that
 * report them. Most tests fill in a Battle by hand (teams, escapes, converted followers, result)
 * and pass it to Main::settleBattle through settle(), then read the returned lines and the
 * player's three follower lists. No blow is struck, so hit points and result must be set before
 * settling. The tests that need windows build a ShellStage of their own and go through startBattle
 * or endBattle instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShellStage.h"
#include "battle/Battle.h"
#include "controller/GameOver.h"
#include "core/CoreFixture.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"

using shell_test::ShellStage;

namespace {

using Followers = std::vector<std::shared_ptr<Follower>>;

struct BattleEndTest : core_test::CoreTest {
    std::shared_ptr<Deity> enemy;
    std::shared_ptr<Battle> battle;

    void SetUp() override {
        core_test::CoreTest::SetUp();
        Main::known_follower.assign(9, 0);
        // Created before the battle, which takes it as the second side, and it is also the owner
        // that theirs() gives its followers.
        enemy = std::make_shared<Deity>(FollowerType::EVIL, 5);
        battle = std::make_shared<Battle>(Main::player, enemy);
    }
    std::shared_ptr<Follower> mine(int kind, int level = 3) {
        return std::make_shared<Follower>(Main::player, FollowerType::list[kind], level);
    }
    std::shared_ptr<Follower> theirs(int kind, int level = 3) {
        return std::make_shared<Follower>(enemy, FollowerType::list[kind], level);
    }
    // For battles the game goes on after: having no lines means the game is over, which fails the
    // test here and gives back an empty list. A test that expects the end calls Main::settleBattle
    // itself.
    std::vector<std::string> settle() {
        Followers newKinds;
        auto lines = Main::settleBattle(*battle, newKinds);
        EXPECT_TRUE(lines.has_value());
        return lines.value_or(std::vector<std::string>{});
    }
};

} // namespace

TEST_F(BattleEndTest, ConversionsAreCountedAndPlaced) {
    auto a = mine(3);
    battle->team1 = {a};
    battle->result = Battle::TEAM2_VICTORY;
    battle->converted = {theirs(20)};
    auto lines = settle();
    EXPECT_EQ(lines, std::vector<std::string>{"Converted 1 new follower!"});
    ASSERT_EQ(Main::player_reserves.size(), 1u);
    EXPECT_EQ(Main::player_reserves[0]->type->id, 20);
    EXPECT_EQ(Main::player_reserves[0]->owner, Main::player);
    EXPECT_EQ(Main::getOwnFollower(20), 1);

    battle->converted = {theirs(21), theirs(22)};
    // One reserve is there from the first conversion, and five more make six, so both new
    // followers find the reserves full.
    for (int i = 0; i < 5; ++i) Main::player_reserves.push_back(mine(5));
    lines = settle();
    EXPECT_EQ(lines.back(), "Converted 2 new followers!");
    EXPECT_EQ(Main::player_list.size(), 2u) << "with six reserves they go to the other owned followers";
}

TEST_F(BattleEndTest, AConvertedFollowerLeadsAnEmptyTeam) {
    Followers newKinds;
    Main::convertFollower(*theirs(30, 4), newKinds);
    ASSERT_EQ(Main::player_team.size(), 1u);
    EXPECT_EQ(Main::player_team[0]->level, 4);
    EXPECT_EQ(newKinds.size(), 1u) << "a kind the player did not own is new";
    // The same kind again joins the player but is not listed a second time, so the count stays at
    // 1.
    Main::convertFollower(*theirs(30, 4), newKinds);
    EXPECT_EQ(newKinds.size(), 1u);
}

TEST_F(BattleEndTest, RetreatsAndTheOtherEndLines) {
    auto a = mine(3), b = mine(4);
    // With the only fighter left on the field fallen, the two who escaped are what keeps this from
    // being a defeat. The team of three is the fallen one and both of them.
    a->set_hp(0);
    battle->team1 = {a};
    battle->escape1 = {b, mine(5)};
    battle->result = Battle::TEAM2_VICTORY;
    EXPECT_EQ(settle(), std::vector<std::string>{"You escaped with 2 followers."});
    EXPECT_EQ(Main::player_team.size(), 3u);

    battle = std::make_shared<Battle>(Main::player, enemy);
    // Six on the field fill the team, so the one who escaped has to go to the reserves, emptied
    // here to make the comparison exact.
    Followers six;
    for (int i = 0; i < 6; ++i) six.push_back(mine(6));
    auto runner = mine(7);
    battle->team1 = six;
    battle->escape1 = {runner};
    battle->result = Battle::TEAM1_VICTORY;
    Main::player_reserves.clear();
    EXPECT_EQ(settle(), std::vector<std::string>{"You were victorious!"}) << "no enemy, full mana: nothing to tell";
    EXPECT_EQ(Main::player_reserves, Followers{runner}) << "the team already has six";
}

TEST_F(BattleEndTest, AWipedTeamSwapsWithTheReservesOrEndsTheGame) {
    auto fallen = mine(3);
    fallen->set_hp(0);
    auto reserve = mine(8);
    Main::player_reserves = {reserve};
    battle->team1 = {fallen};
    battle->result = Battle::TEAM2_VICTORY;
    EXPECT_EQ(settle(), std::vector<std::string>{"You were defeated!"});
    EXPECT_EQ(Main::player_team, Followers{reserve});
    EXPECT_EQ(Main::player_reserves, Followers{fallen});

    // With no reserve left to take over, settling returns no value, which means the game is over.
    Main::player_reserves.clear();
    Followers newKinds;
    battle->team1 = {fallen};
    EXPECT_FALSE(Main::settleBattle(*battle, newKinds).has_value());
}

TEST_F(BattleEndTest, AVictoryGivesExperienceToTheDeityAndTheLivingTeam) {
    auto a = mine(3, 1), b = mine(4, 1), dead = mine(5, 1);
    dead->set_hp(0);
    battle->team1 = {a, b, dead};
    battle->team2 = {theirs(9, 6), theirs(10, 6)};
    enemy->spell_lvls = {1};
    battle->result = Battle::TEAM1_VICTORY;
    int expBefore = Main::player->exp, aBefore = a->exp, deadBefore = dead->exp;
    auto lines = settle();
    ASSERT_GE(lines.size(), 3u);
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the text.
    EXPECT_EQ(lines[0].rfind("You gained \x05", 0), 0u);
    int deityGain = Main::player->exp - expBefore, share = a->exp - aBefore;
    EXPECT_GT(deityGain, 0);
    // The deity takes a tenth of the experience, each of the two living followers 0.4 / 2 of it.
    EXPECT_NEAR(share, deityGain * 2, 2);
    EXPECT_EQ(dead->exp, deadBefore) << "a fallen follower gains nothing";
    EXPECT_NE(std::find(lines.begin(), lines.end(), a->name + " gained \x05" + Main::noCommas(share) + " EXP\x01"),
              lines.end());
    EXPECT_EQ(Main::player->mode, 0);
}

// A follower that levels past its deity will not fight for it: the results say so under its
// new level, long before a fight begins without it.
TEST_F(BattleEndTest, AFollowerLevelledPastItsDeityIsToldItWillNotFight) {
    // Replaced before any follower is made, since mine() takes its owner from Main::player, and
    // the battle is rebuilt around the new deity.
    Main::player = std::make_shared<Deity>(FollowerType::NEUTRAL, 3);
    battle = std::make_shared<Battle>(Main::player, enemy);
    // One starts level with the deity at 3, so a single level carries it past; the other starts at
    // 0 and stays below.
    auto past = mine(3, 3), under = mine(4, 0);
    // Each a point short of its next level, so that any share lifts it one level.
    for (const auto& f : {past, under}) f->exp = f->type->experienceToNextLevel(f->level, Main::player.get()) - 1;
    battle->team1 = {past, under};
    battle->team2 = {theirs(9, 0)};
    battle->result = Battle::TEAM1_VICTORY;
    auto lines = settle();
    ASSERT_GT(past->level, Main::player->level) << "the fight lifts one past its deity";
    ASSERT_GT(under->level, 0);
    ASSERT_LE(under->level, Main::player->level) << "and the other to its deity's level at most";
    // Gives the line right after the one that reports the follower's new level, or an empty string
    // if there is none. Levels count from 0 but are shown from 1, so level 4 is looked up as "LVL
    // 5".
    auto after = [&](const Follower& f) {
        auto at = std::find(lines.begin(), lines.end(), f.name + " reached \x04LVL " + std::to_string(f.level + 1) + "\x01!");
        return at == lines.end() || at + 1 == lines.end() ? std::string() : *(at + 1);
    };
    const std::string wontFight = "    \x02" "won't fight above your LVL\x01";
    EXPECT_EQ(after(*past), wontFight);
    EXPECT_NE(after(*under), wontFight);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), wontFight), 1);
}

TEST_F(BattleEndTest, EveryWarningAboutAStrongerFollowerIsShown) {
    ShellStage shell;
    Main::player = std::make_shared<Deity>(FollowerType::NEUTRAL, 2);
    auto battle2 = std::make_shared<Battle>(Main::player, enemy);
    // Against a deity of level 2, the followers of level 5, 6 and 9 are too strong and the one of
    // level 1 is not, so F2 must be missing from the warnings.
    battle2->team1 = {mine(3, 5), mine(4, 6), mine(5, 1), mine(6, 9)};
    for (size_t i = 0; i < battle2->team1.size(); ++i) battle2->team1[i]->name = "F" + std::to_string(i);
    battle2->team2 = {theirs(7)};
    Main::instance->startBattle(battle2, 0, [] {}, false);
    shell.pastMosaic();
    std::vector<std::string> shown;
    // At most six rounds for the three warnings expected, so a box that keeps coming back ends in
    // a failed comparison and not in a hang.
    for (int i = 0; i < 6 && !Main::menus.empty(); ++i) {
        shell.headless->step();
        auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast());
        ASSERT_NE(box, nullptr);
        // The first two characters are the follower's name, given above as F and its index.
        shown.push_back(box->getText().substr(0, 2));
        Main::closeLast();
        shell.headless->step(6);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"F0", "F1", "F3"}));
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(BattleEndTest, LongResultsArePagedInOneBoxAndTheEndActionFollowsTheLastPage) {
    ShellStage shell;
    // The deity's line and one for each of nine living followers make at least ten, more than the
    // eight that fit on a page.
    for (int i = 0; i < 9; ++i) battle->team1.push_back(mine(3 + i, 1));
    battle->team2 = {theirs(9, 8), theirs(10, 8)};
    battle->result = Battle::TEAM1_VICTORY;
    int ended = 0;
    Main::instance->endBattle(*battle, [&] { ++ended; }, [] { ADD_FAILURE() << "not a defeat"; });
    ASSERT_EQ(Main::menus.size(), 1u);
    auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->numLines(), 8) << "as tall as the longest page";
    std::vector<std::string> pages{box->getText()};
    // Closing the box while pages remain turns the page and leaves the same box on the stack.
    // After the last page it is gone, so box is read only while a menu is still open.
    for (int i = 0; i < 5 && ended == 0; ++i) {
        Main::closeLast();
        if (!Main::menus.empty()) pages.push_back(box->getText());
    }
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Main::menus.empty());
    ASSERT_GE(pages.size(), 2u);
    // Eight lines are parted by seven line breaks.
    EXPECT_EQ(std::count(pages[0].begin(), pages[0].end(), '\n'), 7) << "eight lines a page";
    EXPECT_EQ(pages[0].rfind("You gained \x05", 0), 0u);
}

// The tutorial's battle steps on to its last hint even when no follower could be won (both
// foes fell first). Settled without a conversion, it goes back a step, so that entering
// the area says nothing of a new follower and the next battle teaches Convert again; with
// a conversion, or with the tutorial over, the step stays.
TEST_F(BattleEndTest, TheTutorialsBattleWonWithoutAConversionDoesNotAnnounceOne) {
    constexpr int CONVERTED = 14, BEFORE_CONVERTING = 13, OFF = 999;
    struct Case {
        int step;
        bool converts;
        int after;
    };
    for (auto c : {Case{CONVERTED, false, BEFORE_CONVERTING}, Case{CONVERTED, true, CONVERTED}, Case{OFF, false, OFF}}) {
        SCOPED_TRACE(testing::Message() << c.step << (c.converts ? " converting" : ""));
        battle = std::make_shared<Battle>(Main::player, enemy);
        battle->team1 = {mine(3)};
        battle->team2 = {theirs(9, 0), theirs(10, 0)};
        // Both foes have fallen, so none is left to convert; a conversion exists only where the
        // case adds one by hand.
        for (auto& f : battle->team2) f->set_hp(0);
        if (c.converts) battle->converted = {theirs(20)};
        battle->result = Battle::TEAM1_VICTORY;
        // Set just before settling, as it is the settling that may take the step back from 14 to
        // 13.
        Main::setHelp(c.step);
        settle();
        EXPECT_EQ(Main::SHOW_HELP, c.after);
    }
}
