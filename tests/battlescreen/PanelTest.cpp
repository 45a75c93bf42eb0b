// The controls of the battle screen's panel: the hotbar's placing rule and its
// casting wait, the mana slider's split, the mode button's offer and the menu button.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleScreenFixture.h"
#include "TextLayout.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/MenuButton.h"
#include "battlescreen/ModeButton.h"
#include "battlescreen/SpellButtons.h"
#include "map/MapRenderer.h"
#include "transition/Mosaic.h"
#include "world/Events.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace battlescreen_test {
namespace {

struct PanelTest : BattleScreenTest {
    void SetUp() override {
        BattleScreenTest::SetUp();
        start({mine(KIND, 3)}, {theirs(KIND, 3)});
        shell.headless->step();
    }
    MenuButton* menuButton() {
        for (int i = 0; i < Main::instance->inner->numChildren(); ++i)
            if (auto* b = dynamic_cast<MenuButton*>(Main::instance->inner->getChildAt(i))) return b;
        return nullptr;
    }
};

TEST_F(PanelTest, PlacingAnEntryMovesOrReplacesIt) {
    struct Case { int pos, entry; std::vector<int> after; };
    for (const auto& c : {Case{0, 7, {7, 3, 5}}, Case{5, 3, {5, 7, 3}}, Case{1, 9, {3, 9, 7}}, Case{6, 9, {3, 5, 7, 9}}}) {
        Main::player->hotbar1 = {3, 5, 7};
        screen().spells->setSpell(c.pos, c.entry);
        EXPECT_EQ(Main::player->hotbar1, c.after) << c.pos << ", " << c.entry;
        EXPECT_EQ(screen().spells->nSpells, static_cast<int>(c.after.size()));
    }
}

TEST_F(PanelTest, TheHotbarFollowsTheDeityOnlyWhileTheScreenShowsIt) {
    Main::player->hotbar1 = {3, 5};
    Main::player->hotbar2 = {7};
    Main::player->setHotbar(false);
    EXPECT_EQ(screen().spells->nSpells, 1) << "rebuilt from the second hotbar";
    ASSERT_GT(screen().spells->numChildren(), 0);
    EXPECT_EQ(screen().spells->getChildAt(0)->x, SpellButtons::SECOND_OFFSET);
    Main::player->setHotbar(true);
    EXPECT_EQ(screen().spells->nSpells, 2);

    Main::instance->setView(std::make_shared<map::MapRenderer>(), false);
    shell.headless->step();
    EXPECT_FALSE(Main::player->onHotbarChanged) << "the row that left lets go of the deity";
}

TEST_F(PanelTest, TheCastingWaitVeilsTheSlotsAndCountsDownByFrames) {
    Main::player->hotbar1 = {10};
    screen().spells->updateHotbar();
    Main::player->recharge = Main::player->max_recharge = 48;
    shell.headless->step();
    auto& slot = *static_cast<kit::Sprite*>(screen().spells->getChildAt(0));
    auto* veil = slot.getChildAt(slot.numChildren() - 1);
    EXPECT_TRUE(veil->visible);
    shell.headless->step(23);
    EXPECT_DOUBLE_EQ(veil->scaleX, 24.0 / 48);
    Main::openMenuLater(Main::messageBox("Wait."));
    shell.headless->step(2);
    const int frozen = Main::player->recharge;
    shell.headless->step(10);
    EXPECT_EQ(Main::player->recharge, frozen) << "no countdown while a window is open";
    Main::closeAll();
    shell.headless->step(40);
    EXPECT_EQ(Main::player->recharge, 0);
    EXPECT_FALSE(veil->visible);
}

TEST_F(PanelTest, TheManaSliderMovesWholeUnitsAndNeverMakesMana) {
    Deity& d = *Main::player;
    d.max_follower = d.mp_follower = 12;
    d.max_deity = 13;
    d.mp_deity = 10;
    ManaSlider& slider = *screen().slider;
    slider.update();
    EXPECT_EQ(slider.follower_mp, 147);
    EXPECT_EQ(slider.deity_mp, 122);
    EXPECT_EQ(slider.text->length(), 5) << "22/25";
    // Drag the thumb far to the right: the deity pool empties and stops there.
    auto thumb = slider.localToGlobal({slider.thumbSprite().x, 4});
    auto far = slider.localToGlobal({400, 4});
    shell.headless->mouseMove(thumb.x, thumb.y);
    shell.headless->mouseDown(thumb.x, thumb.y);
    shell.headless->mouseMove(far.x, far.y);
    shell.headless->mouseUp(far.x, far.y);
    EXPECT_EQ(text_layout::glyphsOf(*slider.text), "22/25") << "the sums never change by dragging";
    EXPECT_EQ(d.mp_deity, 0);
    EXPECT_EQ(d.max_follower, 22);
    EXPECT_EQ(d.mp_follower + d.mp_deity, 22);
    EXPECT_EQ(d.max_follower + d.max_deity, 25);
}

// The Apples found after a won battle are counted on the hotbar at once, while the results
// and the find's popup still stand over the screen (whose row otherwise waits for them).
TEST_F(PanelTest, AnItemFoundAfterABattleIsCountedOnTheHotbarAtOnce) {
    constexpr int APPLE = 0;
    ASSERT_EQ(Main::player->hotbar1, (std::vector<int>{0, ~APPLE})) << "a new game's Convert and Apples";
    const int held = Main::item_list[APPLE];
    for (auto& f : battle->team2) f->set_hp(0);
    ASSERT_TRUE(playToEnd());
    shell.headless->step(10);
    ASSERT_FALSE(Main::menus.empty()) << "the results stand over the battle";
    world::Events::addItem(APPLE, 4, true);  // as an area gives a won battle's find
    shell.headless->step(10);
    auto& slot = *static_cast<kit::DisplayObjectContainer*>(screen().spells->getChildAt(1));
    auto* label = dynamic_cast<ui::Text*>(slot.getChildAt(slot.numChildren() - 2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(text_layout::glyphsOf(*label), std::to_string(held + 4));
}

// The battle shows as the change of view resolves it out of its blocks: a drag on the mana
// slider then moves it (the change ends at once), where it used to be lost; while the old
// view still pixelates, a press changes nothing.
TEST_F(PanelTest, ADragOnTheSliderAsTheBattleAppearsMovesIt) {
    for (bool resolving : {false, true}) {
        SCOPED_TRACE(resolving ? "as the battle resolves" : "as the old view pixelates");
        auto next = std::make_shared<Battle>(Main::player, enemy);
        next->team1 = {mine(KIND, 3)};
        next->team2 = {theirs(KIND, 3)};
        Main::instance->startBattle(next, BattleRenderer::FIELD, [] {}, false);
        shell.headless->step(resolving ? transition::Mosaic::FRAMES * 2 / 3 : 5);
        Deity& d = *Main::player;
        const int deityPool = d.max_deity;
        const kit::Point bar{7 + 20, 175}, further{7 + 10, 175};
        press(bar.x, bar.y);
        shell.headless->step();
        moveTo(further.x, further.y);
        release(further.x, further.y);
        EXPECT_EQ(d.max_deity > deityPool, resolving) << "the boundary went left: the deity's pool grew";
        shell.pastMosaic();
    }
}

TEST_F(PanelTest, RunningIsOfferedOnlyAgainstADeityWithoutConversion) {
    for (int level : {0, 1}) {
        enemy->spell_lvls[0] = level;
        ModeButton button(battle);
        EXPECT_EQ(button.modes.size(), level == 0 ? 3u : 2u);
    }
}

// The mode button answers a newcomer's clicks as well as a press held and dragged: a
// plain click opens the pop-up and leaves it open (the battle stands still), the next
// click on an entry chooses it, and a click anywhere else closes it keeping the mode.
TEST_F(PanelTest, AClickOnTheModeButtonOpensItsChoicesAndTheNextClickChooses) {
    constexpr kit::Point BUTTON{20, 204}, ABOVE{20, 172}, AWAY{250, 120};
    auto click = [this](kit::Point p) {
        press(p.x, p.y);
        shell.headless->step();
        release(p.x, p.y);
        shell.headless->step();
    };
    ModeButton* button = nullptr;
    for (int i = 0; i < screen().ui->numChildren(); ++i)
        if (auto* b = dynamic_cast<ModeButton*>(screen().ui->getChildAt(i))) button = b;
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(Main::player->mode, Deity::ATTACK);

    click(BUTTON);
    EXPECT_TRUE(button->open) << "a plain click leaves the choices showing";
    EXPECT_TRUE(button->modes[1]->visible);
    EXPECT_EQ(std::count(Main::menus.begin(), Main::menus.end(), nullptr), 1) << "the battle stands still meanwhile";
    click(ABOVE);
    EXPECT_FALSE(button->open);
    EXPECT_EQ(Main::player->mode, Deity::DEFEND) << "the entry above the button is defend";
    EXPECT_TRUE(Main::menus.empty());

    click(BUTTON);
    ASSERT_TRUE(button->open);
    click(AWAY);
    EXPECT_FALSE(button->open) << "a click elsewhere closes the choices";
    EXPECT_EQ(Main::player->mode, Deity::DEFEND);
    EXPECT_TRUE(Main::menus.empty());

    press(BUTTON.x, BUTTON.y);  // held and dragged, as before
    shell.headless->step();
    moveTo(ABOVE.x, ABOVE.y);
    shell.headless->step();
    release(ABOVE.x, ABOVE.y);
    shell.headless->step();
    EXPECT_FALSE(button->open);
    EXPECT_EQ(Main::player->mode, Deity::ATTACK);
}

TEST_F(PanelTest, TheMenuButtonLeavesOutThePartyInBattleAndAClickOpensThePauseMenu) {
    auto* button = menuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->numChildren(), 4);
    EXPECT_EQ(button->getChildAt(1)->y, 34);
    press(16, 16);
    shell.headless->step();
    EXPECT_TRUE(button->open);
    EXPECT_TRUE(Main::menus.empty()) << "the unfolded column does not pause the battle";
    release(16, 16);
    EXPECT_FALSE(button->open);
    shell.headless->step(8);
    EXPECT_NE(dynamic_cast<ui::ChoiceDialog*>(Main::peekLast()), nullptr);
}

} // namespace
} // namespace battlescreen_test
