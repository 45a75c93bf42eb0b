// Spells dragged from the hotbar with the mouse: onto a follower they may act on (the
// spell is cast and paid for), onto one they may not (nothing happens), and onto a
// hotbar slot (the hotbar is rearranged).
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "FollowerRenderer.h"
#include "SpellButtons.h"
#include "ui/SelectReserves.h"

namespace battlescreen_test {
namespace {

constexpr int SMITE = 11;  // an attack spell: enemies only
constexpr int HEAL = 10;
// Centres of hotbar slots (the row stands at (40, 188)) and of the front slots of each side.
kit::Point slot(int i) { return {40.0 + 32 * i + 16, 204}; }
const kit::Point OWN_FRONT{140, 48};
const kit::Point ENEMY_FRONT{180, 48};

struct DragTest : BattleScreenTest {
    FollowerPtr ally, foe;
    void SetUp() override {
        BattleScreenTest::SetUp();
        BattleRenderer::FRAME_RATE = BattleRenderer::MAX_FR;  // few battle steps during the drags
        Main::player->spell_lvls[SMITE] = 1;
        Main::player->spell_lvls[HEAL] = 1;
        Main::player->hotbar1 = {SMITE, HEAL};
        ally = mine(KIND, 3);
        foe = theirs(KIND, 3);
        start({ally}, {foe});
        shell.headless->step(12);  // both have walked into their slots
    }
};

TEST_F(DragTest, ASpellDroppedOnAFollowerItMayTargetIsCastAndPaidFor) {
    const int mana = Main::player->mp_deity;
    drag(slot(0), ENEMY_FRONT);
    EXPECT_EQ(Main::player->mp_deity, mana - 2);
    EXPECT_EQ(Main::player->max_recharge, BattleRenderer::MAX_FR * 3) << "the spell's recharge, in frames";
    EXPECT_GT(Main::player->recharge, Main::player->max_recharge - 3) << "counting down since the drop";
    EXPECT_EQ(Main::player->hotbar1, (std::vector<int>{SMITE, HEAL})) << "a cast files nothing";
    EXPECT_EQ(screen().team2->getChildAt(0)->scaleX, 1) << "the highlight is gone";
}

TEST_F(DragTest, ASpellDroppedWhereItMayNotActIsNotCast) {
    const int mana = Main::player->mp_deity;
    const double foeHp = foe->hp();
    drag(slot(0), OWN_FRONT);  // an attack spell on the player's own follower
    EXPECT_EQ(Main::player->mp_deity, mana);
    EXPECT_EQ(Main::player->recharge, 0);
    EXPECT_EQ(foe->hp(), foeHp);

    // While the casting wait runs, no spell goes out even onto a valid target.
    Main::player->recharge = Main::player->max_recharge = 100;
    drag(slot(1), OWN_FRONT);
    EXPECT_EQ(Main::player->mp_deity, mana);
}

TEST_F(DragTest, DroppingOnTheHotbarRearrangesIt) {
    drag(slot(0), slot(2));
    EXPECT_EQ(Main::player->hotbar1, (std::vector<int>{HEAL, SMITE}));
    EXPECT_EQ(screen().spells->nSpells, 2);
}

TEST_F(DragTest, WhileTheIconIsOverAValidTargetItIsEnlarged) {
    press(slot(0).x, slot(0).y);
    shell.headless->step();
    moveTo(100, 100);
    moveTo(ENEMY_FRONT.x, ENEMY_FRONT.y);
    EXPECT_DOUBLE_EQ(screen().team2->getChildAt(0)->scaleY, 1.25);
    moveTo(OWN_FRONT.x, OWN_FRONT.y);
    EXPECT_DOUBLE_EQ(screen().team2->getChildAt(0)->scaleY, 1);
    EXPECT_DOUBLE_EQ(std::abs(screen().team1->getChildAt(0)->scaleX), 1) << "an invalid target is not enlarged";
    release(OWN_FRONT.x, OWN_FRONT.y);
}

TEST_F(DragTest, AClickCastsASpellThatNeedsNoTarget) {
    constexpr int REINFORCEMENTS = 8;
    Main::player->spell_lvls[REINFORCEMENTS] = 1;
    screen().spells->setSpell(0, REINFORCEMENTS);
    press(slot(0).x, slot(0).y);
    shell.headless->step();
    release(slot(0).x, slot(0).y);
    EXPECT_NE(dynamic_cast<ui::SelectReserves*>(Main::open_menu.get()), nullptr) << "the reserves are offered";
}

} // namespace
} // namespace battlescreen_test
