// Whole battles played through the battle screen to their end and handed over to
// Main::endBattle: won, lost, drawn at the tick limit, and fled in run mode.
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/ModeButton.h"
#include "battlescreen/SpellButtons.h"
#include "controller/GameOver.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"

namespace battlescreen_test {
namespace {

ui::DialogBox* resultsBox() {
    for (auto it = Main::menus.rbegin(); it != Main::menus.rend(); ++it)
        if (auto* box = dynamic_cast<ui::DialogBox*>(it->get())) return box;
    return nullptr;
}

} // namespace

TEST_F(BattleScreenTest, AWonBattleShowsVictoryAndGrantsExperience) {
    start({mine(KIND, 5), mine(KIND, 5), mine(KIND, 5)}, {theirs(KIND, 3)});
    const int expBefore = Main::player->exp;
    Main::player->mp_deity = 0;  // spent: a won battle gives one back
    std::string shown;
    for (int i = 0; i < 20000 && !ended; ++i) {
        shell.headless->step();
        if (shown.empty() && screen().writer) shown = screen().writer->caption();
    }
    ASSERT_EQ(ended, 1) << "the end callback runs once the caption has gone";
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    EXPECT_EQ(shown, "Victory!");
    EXPECT_GT(Main::player->exp, expBefore);
    shell.headless->step();
    auto* box = resultsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getText().find("You gained"), std::string::npos);
    EXPECT_NE(box->getText().find("1 MP\x01 recharged."), std::string::npos);
    EXPECT_EQ(Main::player->mp_deity, 1);
    EXPECT_EQ(screen().slider->deity_mp, ManaSlider(Main::player).deity_mp) << "the bar behind shows it";
    shell.headless->step(100);
    EXPECT_EQ(ended, 1) << "and never again";
}

TEST_F(BattleScreenTest, ALostBattleEndsTheGame) {
    auto lone = mine(WEAK, 0);
    start({lone}, {theirs(KIND, 5), theirs(KIND, 5), theirs(KIND, 5)});
    ASSERT_TRUE(playToEnd());
    EXPECT_EQ(battle->result, Battle::TEAM2_VICTORY);
    EXPECT_EQ(lone->hp(), 0);
    EXPECT_TRUE(defeated);
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
}

// A spell held in the hand as the team falls: the release of that drag lands on the
// game-over screen and must not take the player past it; a click of its own does.
TEST_F(BattleScreenTest, AWipeDuringADragStillShowsDefeatAndTheGameOverScreen) {
    constexpr int HEAL = 10;
    Main::player->spell_lvls[HEAL] = 1;
    Main::player->hotbar1 = {HEAL};
    Main::player->recharge = 0;
    start({mine(WEAK, 0)}, {theirs(KIND, 5), theirs(KIND, 5), theirs(KIND, 5)});
    screen().spells->updateHotbar();
    press(slot(0).x, slot(0).y);
    shell.headless->step();
    moveTo(OWN_FRONT.x, OWN_FRONT.y);
    std::string shown;
    for (int i = 0; i < 20000 && !ended; ++i) {
        shell.headless->step();
        if (shown.empty() && screen().writer) shown = screen().writer->caption();
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(shown, "Defeat.");
    shell.pastMosaic();
    ASSERT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    release(OWN_FRONT.x, OWN_FRONT.y);  // the drag let go at last
    shell.headless->step(4);
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr) << "the game-over screen stays";

    press(160, 112);
    release(160, 112);
    shell.headless->step(4);
    EXPECT_EQ(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr) << "a click leaves it";
}

// A spell still in the hand as the last foe falls: the press held from the battle is no
// answer to the results, which stay up, first page and all, past the drag's release
// until a click of the player's own.
TEST_F(BattleScreenTest, ADragHeldThroughAWinLeavesTheResultsUpToBeRead) {
    constexpr int HEAL = 10;
    Main::player->spell_lvls[HEAL] = 1;
    Main::player->hotbar1 = {HEAL};
    start({mine(KIND, 5), mine(KIND, 5), mine(KIND, 5)}, {theirs(KIND, 3)});
    screen().spells->updateHotbar();
    press(slot(0).x, slot(0).y);
    shell.headless->step();
    moveTo(OWN_FRONT.x, OWN_FRONT.y);
    ASSERT_TRUE(playToEnd());
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    shell.headless->step(300);  // long enough to type every page and hold it dismissed
    auto* box = resultsBox();
    ASSERT_NE(box, nullptr) << "the held press ran through the results";
    const std::string firstPage = box->getText();
    EXPECT_NE(firstPage.find("You gained"), std::string::npos);

    release(OWN_FRONT.x, OWN_FRONT.y);  // the drag let go at last
    shell.headless->step(20);
    ASSERT_EQ(resultsBox(), box) << "the release of the battle's drag is no answer either";
    EXPECT_EQ(box->getText(), firstPage);

    press(160, 112);  // held, as the player's own press may be, until it moves the page on
    shell.headless->step(ui::DialogBox::HOLD_FRAMES + 2);
    auto* after = resultsBox();
    EXPECT_NE(after ? after->getText() : std::string(), firstPage) << "the player's own press is an answer";
    release(160, 112);
}

TEST_F(BattleScreenTest, ABattleThatReachesTheTickLimitIsADraw) {
    auto a = mine(KIND, 3), b = theirs(KIND, 3);
    start({a}, {b});
    a->skills_enabled = b->skills_enabled = 0;  // nobody can act
    battle->ct = Battle::MAX_CT - 4;
    ASSERT_TRUE(playToEnd(2000));
    EXPECT_EQ(battle->result, Battle::DRAW);
    shell.headless->step();
    auto* box = resultsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "You were defeated!");
    EXPECT_FALSE(defeated) << "the team lives on";
}

TEST_F(BattleScreenTest, RunModeChosenWithTheModeButtonBringsTheTeamHome) {
    auto a = mine(KIND, 3), b = mine(KIND, 3);
    start({a, b}, {theirs(KIND, 5)});
    shell.headless->step(2);
    // Press on the mode button, drag up to the run entry (two rows above) and let go.
    press(20, 204);
    shell.headless->step();
    EXPECT_EQ(Main::menus.size(), 1u) << "the open pop-up holds the battle";
    moveTo(20, 172);
    moveTo(20, 140);
    release(20, 140);
    EXPECT_EQ(Main::player->mode, Deity::RUN);
    EXPECT_TRUE(Main::menus.empty());
    ASSERT_TRUE(playToEnd());
    EXPECT_EQ(battle->result, Battle::TEAM2_VICTORY);
    EXPECT_EQ(battle->escape1.size(), 2u);
    shell.headless->step();
    auto* box = resultsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "You escaped with 2 followers.");
    EXPECT_EQ(Main::player_team.size(), 2u);
    EXPECT_EQ(Main::player->mode, Deity::ATTACK) << "the next battle starts in attack mode";
}

} // namespace battlescreen_test
