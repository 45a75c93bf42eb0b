// Spells and items dragged from the hotbar with the mouse: onto a follower they may act
// on (the spell is cast and paid for, the item used), onto one they may not (nothing
// happens), and onto a hotbar slot (the hotbar is rearranged).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "BattleScreenFixture.h"
#include "battlescreen/DragIcon.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SelectReserves.h"
#include "battlescreen/SpellButtons.h"
#include "model/Item.h"
#include "skill/Spell.h"
#include "ui/items/ItemList.h"
#include "ui/Text.h"

namespace battlescreen_test {
namespace {

constexpr int HEAL = 10;
constexpr int REVEAL = 4;  // hidden enemies only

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
    // The icon being dragged, or null.
    static DragIcon* icon() {
        for (int i = 0; i < Main::instance->numChildren(); ++i)
            if (auto* d = dynamic_cast<DragIcon*>(Main::instance->getChildAt(i))) return d;
        return nullptr;
    }
    // The glyphs a line shows, blanks left out.
    static std::string shown(const ui::Text& t) {
        std::string s;
        for (size_t k = 0; k < t.glyphs().size() / 3; ++k) s += static_cast<char>(t.charAt(static_cast<int>(k)));
        return s;
    }
    // The Items window opened from the battle's menu, and the point (logical) of the
    // row of the item so named, or nothing when it is not listed.
    std::optional<kit::Point> itemRow(const std::string& name) {
        Main::instance->selectMenu(3);  // Items
        shell.headless->step(30);
        if (Main::menus.empty()) return std::nullopt;
        std::function<kit::DisplayObject*(kit::DisplayObject&)> find = [&](kit::DisplayObject& o) -> kit::DisplayObject* {
            if (auto* t = dynamic_cast<ui::Text*>(&o); t && shown(*t) == name) return t->parent();
            if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&o))
                for (int i = 0; i < c->numChildren(); ++i)
                    if (auto* f = find(*c->getChildAt(i))) return f;
            return nullptr;
        };
        auto* row = find(*Main::menus.back());
        if (!row) return std::nullopt;
        return Main::instance->inner->globalToLocal(row->localToGlobal({16, 16}));
    }
    // The visible line of the battle screen's panel layer whose glyphs start so, or null.
    ui::Text* panelLine(const std::string& start) {
        auto& layer = *screen().ui;
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto* t = dynamic_cast<ui::Text*>(layer.getChildAt(i)); t && t->visible && shown(*t).find(start) == 0)
                return t;
        return nullptr;
    }
};

TEST_F(DragTest, ASpellDroppedOnAFollowerItMayTargetIsCastAndPaidFor) {
    const int mana = Main::player->mp_deity;
    drag(slot(0), ENEMY_FRONT);
    EXPECT_EQ(Main::player->mp_deity, mana - 2);
    EXPECT_EQ(Main::player->max_recharge, BattleRenderer::MAX_FR * skill::Spell::list.at(SMITE).recharge)
        << "the spell's recharge, in frames";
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

TEST_F(DragTest, AHotbarItemDroppedOnAFollowerIsUsed) {
    constexpr int APPLE = 0;
    Main::item_list.assign(Item::list.size(), 0);
    Main::item_list[APPLE] = 2;
    Main::player->hotbar1 = {~APPLE};
    screen().spells->updateHotbar();
    ally->set_hp(1);
    drag(slot(0), OWN_FRONT);
    EXPECT_GT(ally->hp(), 1) << "the apple feeds the follower";
    EXPECT_EQ(Main::item_list[APPLE], 1);

    // The last apple eaten, the slot offers none: a drag feeds nobody and takes nothing.
    Main::item_list[APPLE] = 0;
    Main::player->recharge = 0;  // the wait after the last use is over
    shell.headless->step();
    ally->set_hp(1);
    press(slot(0).x, slot(0).y);
    ASSERT_NE(icon(), nullptr);
    EXPECT_DOUBLE_EQ(icon()->colorTransform.redMultiplier, 0.5) << "the icon of an item not held shows dimmed";
    release(slot(0).x, slot(0).y);
    drag(slot(0), OWN_FRONT);
    EXPECT_EQ(ally->hp(), 1) << "no apple left to feed it";
    EXPECT_EQ(Main::item_list[APPLE], 0) << "the stock does not go below nothing";
    auto& slot0 = *static_cast<kit::DisplayObjectContainer*>(screen().spells->getChildAt(0));
    auto* label = dynamic_cast<ui::Text*>(slot0.getChildAt(slot0.numChildren() - 2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(shown(*label), "0");
    EXPECT_FALSE(ui::ItemList::useItemBattle2(APPLE, ally.get())) << "nor is one used however it is asked for";
    EXPECT_EQ(Main::item_list[APPLE], 0);
}

// An item reaches the hotbar as the tutorial's last hint says: dragged from the Items
// window onto a slot, here of the second page, from where it is then used.
TEST_F(DragTest, AnItemDraggedFromTheItemsWindowOntoTheSecondPageIsUsedFromThere) {
    constexpr int MEAT = 5;  // the whole team's
    Main::item_list.assign(Item::list.size(), 0);
    Main::item_list[MEAT] = 2;
    press(40 + 258 + 9, 204);  // the tab at the first page's right
    release(40 + 258 + 9, 204);
    shell.headless->step();
    ASSERT_FALSE(Main::player->isFirstHotbar());
    auto row = itemRow("Meat");
    ASSERT_TRUE(row) << "Meat is listed";
    const kit::Point firstOfSecondPage{40 + SpellButtons::SECOND_OFFSET + 16, 204};
    drag(*row, firstOfSecondPage);
    shell.headless->step(10);
    EXPECT_EQ(Main::player->hotbar2, (std::vector<int>{~MEAT}));
    ally->set_hp(1);
    Main::player->recharge = 0;
    drag(firstOfSecondPage, OWN_FRONT);
    EXPECT_GT(ally->hp(), 1);
    EXPECT_EQ(Main::item_list[MEAT], 1);
}

// The press that picks an item up closes the window at once, so that the battle under it
// may be aimed at; released where it was pressed, over a follower the item cannot act on
// (a fallen one), the item is not used, and the press, the window's, opens no window of
// that follower either.
TEST_F(DragTest, AClickOnAnItemOfTheItemsWindowIsTheWindowsAloneNotTheFollowersUnderIt) {
    constexpr int GRAPE = 1, MEAT = 5;  // for a follower with mana; for the whole team
    ally->set_hp(0);
    shell.headless->step(12);  // fallen: a grave stands in its slot
    for (int item : {GRAPE, MEAT}) {
        const std::string name = Item::list.at(item).name;
        Main::item_list.assign(Item::list.size(), 0);
        Main::item_list[item] = 1;
        auto row = itemRow(name);
        ASSERT_TRUE(row) << name << " is listed";
        // The grave stands under the row.
        auto* grave = screen().team1->getChildAt(0);
        grave->x = row->x;
        grave->y = row->y;
        press(row->x, row->y);
        shell.headless->step();
        release(row->x, row->y);
        shell.headless->step(30);
        EXPECT_TRUE(Main::menus.empty()) << name << ": no window opens, the follower's neither";
        EXPECT_EQ(Main::item_list[item], 1) << name << " is not used on a fallen follower";
    }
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

TEST_F(DragTest, TheActionIsNamedAboveThePanelWhileTheIconIsOverItsTarget) {
    press(slot(0).x, slot(0).y);
    shell.headless->step();
    moveTo(100, 100);
    moveTo(ENEMY_FRONT.x, ENEMY_FRONT.y);
    auto* line = panelLine("CastSmiteon");
    ASSERT_NE(line, nullptr) << "the line belongs to the battle screen's panel layer";
    auto box = line->getBounds(Main::instance->inner.get());
    EXPECT_LE(box.y + box.height, PANEL_Y) << "the line ends above the panel";
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, Main::WIDTH);
    release(ENEMY_FRONT.x, ENEMY_FRONT.y);
    EXPECT_EQ(panelLine("Cast"), nullptr) << "the line goes with the icon";
}

TEST_F(DragTest, DuringTheCastingWaitAPressedSpellIsDimmedAtOnce) {
    Main::player->recharge = Main::player->max_recharge = 100;
    press(slot(0).x, slot(0).y);  // no move yet
    ASSERT_NE(icon(), nullptr);
    EXPECT_DOUBLE_EQ(icon()->colorTransform.redMultiplier, 0.5);
    release(slot(0).x, slot(0).y);

    Main::player->recharge = 0;
    press(slot(0).x, slot(0).y);
    ASSERT_NE(icon(), nullptr);
    EXPECT_DOUBLE_EQ(icon()->colorTransform.redMultiplier, 1) << "a spell that can be cast shows bright";
    release(slot(0).x, slot(0).y);
}

TEST_F(DragTest, AHiddenEnemyTakesOnlyASpellMeantForHiddenOnes) {
    Main::player->spell_lvls[REVEAL] = 1;
    Main::player->hotbar1 = {SMITE, REVEAL};
    screen().spells->updateHotbar();
    foe->hidden = 40;
    const int mana = Main::player->mp_deity;
    const double foeHp = foe->hp();

    press(slot(0).x, slot(0).y);
    shell.headless->step();
    moveTo(100, 100);
    moveTo(ENEMY_FRONT.x, ENEMY_FRONT.y);
    EXPECT_DOUBLE_EQ(screen().team2->getChildAt(0)->scaleY, 1) << "not offered as a target";
    EXPECT_EQ(panelLine("Cast"), nullptr);
    release(ENEMY_FRONT.x, ENEMY_FRONT.y);
    shell.headless->step();
    EXPECT_EQ(Main::player->mp_deity, mana) << "an attack meant for a visible enemy is refused";
    EXPECT_EQ(foe->hp(), foeHp);
    EXPECT_EQ(Main::player->recharge, 0);

    drag(slot(1), ENEMY_FRONT);
    EXPECT_EQ(Main::player->mp_deity, mana - skill::Spell::list[REVEAL].mana) << "a spell for hidden enemies is cast";
    EXPECT_EQ(foe->hidden, 0);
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
