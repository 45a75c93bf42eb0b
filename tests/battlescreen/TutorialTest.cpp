// The battle tutorial of a first battle, played through with taps and Convert drags:
// its hints pause the battle, the last Convert cast wins the only enemy, and after the
// battle key and the countdown the battle still ends and hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BattleScreenFixture.h"
#include "TextLayout.h"
#include "battlescreen/BattleKey.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/ModeButton.h"
#include "battlescreen/ModeSelector.h"
#include "help/BounceHelp.h"
#include "map/MapLocation.h"
#include "skill/Spell.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/followers/FollowerInfo.h"

namespace battlescreen_test {
namespace {

constexpr int FARMHAND = 10;  // like the hare, a kind of the cheapest difficulty
const kit::Point EMPTY_GROUND{160, 120};
const kit::Point MODE_BUTTON{20, 204};  // the centre of the mode button, left of the hotbar
constexpr double CHOICE = 32;           // a mode choice's square

struct TutorialTest : BattleScreenTest {
    void SetUp() override {
        BattleScreenTest::SetUp();
        Main::SHOW_HELP = 4;
    }
    // Taps the screen until the tutorial reaches the step (or the taps run out).
    void tapUntil(int step) {
        for (int i = 0; i < 20 && Main::SHOW_HELP < step; ++i) {
            shell.headless->step(40);
            press(EMPTY_GROUND.x, EMPTY_GROUND.y);
            shell.headless->step();
            release(EMPTY_GROUND.x, EMPTY_GROUND.y);
            shell.headless->step(20);
        }
    }
    // Holds the button on the open dialogue box until it has gone (a hold finishes the
    // page, and a hold on a finished page dismisses it).
    void closeDialog() {
        for (int i = 0; i < 20 && !Main::menus.empty(); ++i) {
            shell.headless->step(40);
            press(160, 190);
            shell.headless->step(8);
            release(160, 190);
        }
        shell.headless->step(20);
    }
    // The "(Tap to Continue)" labels on the panel layer.
    int tapLabels() {
        int n = 0;
        auto& layer = *screen().ui;
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto* t = dynamic_cast<ui::Text*>(layer.getChildAt(i)); t && t->length() == 17 && t->charAt(0) == '(') ++n;
        return n;
    }
    // The arrow of the hint that waits for a Convert cast, in logical screen points.
    std::optional<kit::Point> convertArrow() {
        auto bubble = screen().prevHelp.lock();
        if (!bubble || !bubble->parent()) return std::nullopt;
        for (int i = 0; i < bubble->numChildren(); ++i)
            if (auto* t = dynamic_cast<ui::Text*>(bubble->getChildAt(i)); t && t->length() == 1 && t->charAt(0) == 0x80)
                return Main::instance->inner->globalToLocal(t->localToGlobal({0, 0}));
        return std::nullopt;
    }
};

TEST_F(TutorialTest, TheFirstBattleTeachesItsStepsAndStillEndsWithTheConvertedEnemy) {
    auto hare = theirs(WEAK, 2);
    start({mine(KIND, 3)}, {hare});
    shell.headless->step(30);
    EXPECT_EQ(Main::SHOW_HELP, 5);
    EXPECT_EQ(screen().paused, BattleRenderer::Pause::Paused) << "the first hint holds the battle";

    tapUntil(6);
    EXPECT_EQ(screen().paused, BattleRenderer::Pause::Running) << "the battle runs while followers are shown fighting";
    shell.headless->step(110);
    EXPECT_EQ(Main::SHOW_HELP, 7);
    EXPECT_EQ(screen().paused, BattleRenderer::Pause::Paused);

    tapUntil(11);
    ASSERT_EQ(Main::SHOW_HELP, 11);
    EXPECT_EQ(Main::player->hotbar().front(), 0) << "Convert sits in the first slot";
    EXPECT_EQ(screen().paused, BattleRenderer::Pause::Held) << "held, but casting is allowed";

    drag(CONVERT_SLOT, ENEMY_FRONT);
    EXPECT_GT(hare->convert, 0);
    EXPECT_EQ(Main::SHOW_HELP, 12);
    shell.headless->step();
    ASSERT_NE(dynamic_cast<ui::DialogBox*>(Main::peekLast()), nullptr)
        << "the conversion bar is explained in a box";
    closeDialog();

    for (int i = 0; i < 10 && Main::SHOW_HELP == 13; ++i) {
        shell.headless->step(3 * BattleRenderer::FRAME_RATE);  // the casting wait
        drag(CONVERT_SLOT, ENEMY_FRONT);
    }
    ASSERT_EQ(Main::SHOW_HELP, 14);
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY) << "the conversion took the last enemy between two steps";
    EXPECT_EQ(screen().paused, BattleRenderer::Pause::Paused);

    tapUntil(15);  // the last hint's tap opens the battle key
    shell.headless->step(2);
    ASSERT_NE(dynamic_cast<ui::BattleKey*>(Main::peekLast()), nullptr);
    shell.escape();
    ASSERT_TRUE(playToEnd(400)) << "after the countdown the won battle hands over";
    ASSERT_EQ(battle->converted.size(), 1u);
    ASSERT_FALSE(Main::player_reserves.empty());
    EXPECT_EQ(Main::player_reserves.back()->type->id, WEAK);
}

// The enemy's last blow felled the only follower in the tick the hints hold; the cast
// that then wins the last enemy settles the battle, and the game goes on with the new
// follower instead of ending with it lost.
TEST_F(TutorialTest, AConversionThatEndsTheBattleOverAFallenTeamKeepsTheConvertedFollower) {
    auto archer = mine(KIND, 3);
    auto gull = theirs(WEAK, 2);
    start({archer}, {gull});
    tapUntil(11);
    ASSERT_EQ(Main::SHOW_HELP, 11);
    archer->set_hp(0);
    gull->convert = 0.99;
    drag(CONVERT_SLOT, ENEMY_FRONT);
    ASSERT_EQ(battle->converted.size(), 1u);
    EXPECT_NE(battle->result, Battle::IN_PROGRESS) << "settled at once";
    closeDialog();
    tapUntil(15);
    shell.headless->step(2);
    if (dynamic_cast<ui::BattleKey*>(Main::peekLast())) shell.escape();
    ASSERT_TRUE(playToEnd(400));
    EXPECT_FALSE(defeated) << "no game over: the converted follower lives";
    ASSERT_FALSE(Main::player_team.empty());
    EXPECT_EQ(Main::player_team.front()->type->id, WEAK);
    EXPECT_GT(Main::player_team.front()->hp(), 0);
}

// The hint over the mode button points at the attack, defend and run choices: opened by a
// press while the hint shows, they lie over it, each square the same with the hint or without.
// The choices open over the hint's arrow, which points at them, and leave its words clear.
TEST_F(TutorialTest, TheModeChoicesOpenOverTheHintsArrowAndLeaveItsWordsClear) {
    start({mine(KIND, 3)}, {theirs(WEAK, 2)});
    tapUntil(7);
    ASSERT_EQ(Main::SHOW_HELP, 7);
    shell.headless->step(60);  // the hint has faded in
    auto& layer = *screen().ui;
    help::BounceHelp* hint = nullptr;
    ModeButton* mode = nullptr;
    for (int i = 0; i < layer.numChildren(); ++i) {
        if (auto* h = dynamic_cast<help::BounceHelp*>(layer.getChildAt(i))) hint = h;
        if (auto* m = dynamic_cast<ModeButton*>(layer.getChildAt(i))) mode = m;
    }
    ASSERT_TRUE(hint && mode);
    press(MODE_BUTTON.x, MODE_BUTTON.y);
    shell.headless->step();
    release(MODE_BUTTON.x, MODE_BUTTON.y);
    shell.headless->step(4);
    ASSERT_TRUE(hint->parent() && hint->alpha > 0.5) << "the hint still shows";
    auto squares = [&] {
        std::vector<uint32_t> out;
        const auto& fb = shell.headless->render();
        for (const auto& choice : mode->modes) {
            EXPECT_TRUE(choice->visible) << "every choice is open";
            const auto a = choice->localToGlobal({1, 1}), b = choice->localToGlobal({CHOICE - 1, CHOICE - 1});
            for (int y = int(a.y); y < int(b.y); ++y)
                for (int x = int(a.x); x < int(b.x); ++x) out.push_back(fb.getPixel32(x, y));
        }
        return out;
    };
    const auto withHint = squares();
    hint->visible = false;
    const auto without = squares();
    hint->visible = true;
    ASSERT_EQ(mode->modes.size(), 3u) << "attack, defend and run";
    EXPECT_TRUE(withHint == without) << "the hint shows over the choices";
    int words = 0;
    for (const auto& t : text_layout::Collector(*hint).texts) {
        if (t.what.find("Choose") == std::string::npos) continue;
        ++words;
        for (const auto& choice : mode->modes)
            EXPECT_FALSE(text_layout::overlaps(t.box, text_layout::toScreen(*choice, {0, 0, CHOICE, CHOICE})))
                << t.what << " " << text_layout::describe(t.box);
    }
    EXPECT_EQ(words, 1);
}

TEST_F(TutorialTest, TheConvertHintPointsAtAnEnemyThatCanBeWonAndAWastedCastTriesAgain) {
    auto farmhand = theirs(FARMHAND, 0), hare = theirs(WEAK, 2);
    start({mine(KIND, 3)}, {farmhand, hare});
    tapUntil(11);
    ASSERT_EQ(Main::SHOW_HELP, 11);
    auto arrow = convertArrow();
    ASSERT_TRUE(arrow) << "the hint points at an enemy";
    EXPECT_NEAR(arrow->x + 5, ENEMY_SECOND.x, 1) << "at the hare, not at the farmhand in front";
    EXPECT_LT(arrow->y, ENEMY_SECOND.y - 16);

    shell.headless->step(100);  // long enough for a hint waiting for a tap to offer its label
    EXPECT_EQ(tapLabels(), 0) << "a tap goes on with nothing here: the hint asks for the cast alone";
    const int mana = Main::player->mp_deity;
    drag(CONVERT_SLOT, ENEMY_FRONT);  // the farmhand cannot be converted
    EXPECT_EQ(Main::player->mp_deity, mana);
    EXPECT_EQ(Main::SHOW_HELP, 11) << "the step waits for a cast that takes";
    EXPECT_EQ(screen().paused, BattleRenderer::Pause::Held);
    EXPECT_TRUE(convertArrow()) << "the hint is back";

    shell.headless->step(3 * BattleRenderer::FRAME_RATE);
    drag(CONVERT_SLOT, ENEMY_SECOND);
    EXPECT_GT(hare->convert, 0);
    EXPECT_EQ(Main::SHOW_HELP, 12);
}

// The hint asks for the cast that wins an enemy soonest, and waits for it whenever the
// deity's mana, its own and its followers', pays for Convert, to the last point.
TEST_F(TutorialTest, TheConvertHintTakesTheEnemyNearestToWonWhileTheManaPays) {
    Main::SHOW_HELP = 999;
    FollowerList enemies{theirs(WEAK, 2), theirs(WEAK, 2), theirs(WEAK, 2)};
    start({mine(KIND, 3)}, enemies);
    shell.headless->step();  // the sprites are made on the screen's first frame
    // The enemy the hint points at, by its place in the list; -1 for none.
    auto target = [&]() -> long {
        FollowerRenderer* r = screen().convertTarget();
        return r ? std::find(enemies.begin(), enemies.end(), r->follower) - enemies.begin() : -1;
    };
    const double progress[][3] = {{0.2, 0.6, 0.4}, {0.7, 0.1, 0.3}, {0.1, 0.3, 0.5}, {0.9, 0, 0}};
    for (const auto& p : progress) {
        for (size_t i = 0; i < 3; ++i) enemies[i]->convert = p[i];
        EXPECT_EQ(target(), std::max_element(p, p + 3) - p) << p[0] << ", " << p[1] << ", " << p[2];
    }

    const int cost = skill::Spell::list.at(0).mana;  // Convert's
    ASSERT_GT(cost, 0);
    struct Mana {
        int deity, followers;
        bool pays;
    };
    const Mana manas[] = {{cost, 0, true}, {cost - 1, 1, true}, {cost - 1, 0, false}};
    for (const Mana& m : manas) {
        Main::player->mp_deity = m.deity;
        Main::player->mp_follower = m.followers;
        EXPECT_EQ(target() >= 0, m.pays) << m.deity << " + " << m.followers << " of " << cost;
    }
}

// A tap that ends a hint is the hint's: one on a follower opens neither its ring nor its
// window, and after the last hint the battle key comes, with nothing else in its way.
TEST_F(TutorialTest, TheTapThatEndsAHintDoesNotReachTheFollowerUnderIt) {
    auto mineFront = mine(KIND, 3);
    start({mineFront}, {theirs(FARMHAND, 0), theirs(WEAK, 0)});
    shell.headless->step(60);
    ASSERT_EQ(Main::SHOW_HELP, 5);
    press(OWN_FRONT.x, OWN_FRONT.y);
    shell.headless->step();
    ASSERT_NE(mineFront->renderer, nullptr);
    EXPECT_FALSE(mineFront->renderer->ring) << "no skill ring under the first hint";
    release(OWN_FRONT.x, OWN_FRONT.y);
    shell.headless->step();
    EXPECT_EQ(Main::open_menu, nullptr) << "no window over the first hint";

    tapUntil(11);
    ASSERT_EQ(Main::SHOW_HELP, 14) << "no enemy here can be converted: on to the last hint";
    shell.headless->step(80);
    press(ENEMY_FRONT.x, ENEMY_FRONT.y);
    shell.headless->step();
    release(ENEMY_FRONT.x, ENEMY_FRONT.y);
    shell.headless->step(40);  // the hint fades out
    EXPECT_EQ(dynamic_cast<ui::FollowerInfo*>(Main::peekLast()), nullptr) << "no follower's window";
    EXPECT_NE(dynamic_cast<ui::BattleKey*>(Main::peekLast()), nullptr) << "the battle key, as the tutorial's end";
}

TEST_F(TutorialTest, WithNoConvertCastToMakeTheTutorialStepsOnToItsLastHint) {
    struct Case {
        const char* what;
        std::function<FollowerList()> enemies;
        int mana;  // the deity's and its followers' mana
    };
    const Case cases[] = {
        {"only followers of the cheapest kinds at the lowest level",
         [this] { return FollowerList{theirs(FARMHAND, 0), theirs(WEAK, 0)}; }, -1},
        {"a deity without mana", [this] { return FollowerList{theirs(WEAK, 2)}; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main::SHOW_HELP = 4;
        ended = 0;
        if (c.mana >= 0) Main::player->mp_deity = Main::player->mp_follower = c.mana;
        start({mine(KIND, 3)}, c.enemies());
        tapUntil(11);
        ASSERT_EQ(Main::SHOW_HELP, 14) << "no wait for a cast that cannot be made";
        EXPECT_EQ(screen().paused, BattleRenderer::Pause::Paused);
        tapUntil(15);
        shell.headless->step(2);
        ASSERT_NE(dynamic_cast<ui::BattleKey*>(Main::peekLast()), nullptr);
        shell.escape();
        EXPECT_TRUE(playToEnd()) << "the battle is fought out";
        shell.headless->step(30);
        Main::closeAll();
        shell.headless->step(30);
    }
}

TEST_F(TutorialTest, NoHintsAgainstADeityThatKnowsConversionOrFarFromHome) {
    enemy->spell_lvls[0] = 1;
    start({mine(KIND, 3)}, {theirs(KIND, 3)});
    shell.headless->step(30);
    EXPECT_EQ(Main::SHOW_HELP, 999);
    EXPECT_EQ(screen().paused, BattleRenderer::Pause::Running);

    Main::SHOW_HELP = 4;
    enemy->spell_lvls[0] = 0;
    map::MapLocation::cur_location = 7;
    start({mine(KIND, 3)}, {theirs(KIND, 3)});
    shell.headless->step(30);
    EXPECT_EQ(Main::SHOW_HELP, 999);
}

} // namespace
} // namespace battlescreen_test
