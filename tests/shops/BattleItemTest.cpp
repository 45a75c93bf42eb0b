// Items in battle: dragged from the item list onto a follower, or, for an item that
// needs no follower, clicked and used through its window; either way the deity then
// waits two battle steps before the next.
#include "ShopFixture.h"
#include "battlescreen/BattleScreenFixture.h"

#include "model/Item.h"
#include "ui/Button.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemList.h"

namespace battlescreen_test {
namespace {

// The mana charge's window is open: its use button (the one on the left) is clicked, and
// the charge is used as in battle: mana given, the item gone, the windows closed, and the
// deity waits two battle steps.
void useThroughItsWindow(shell_test::ShellStage& shell) {
    auto* info = dynamic_cast<ui::ItemInfo*>(Main::peekLast());
    ASSERT_NE(info, nullptr) << "the item's window is open";
    for (int i = 0; i < info->numChildren(); ++i)
        if (auto* b = dynamic_cast<ui::Button*>(info->getChildAt(i)); b && b->x < 100) {
            shell.clickAt(*b, 10, 8);
            break;
        }
    shell.headless->step();
    EXPECT_GT(Main::player->mp_deity, 0);
    EXPECT_EQ(Main::item_list[shops_test::MANA_CHARGE], 0);
    EXPECT_TRUE(Main::menus.empty()) << "a used item closes the windows in battle";
    EXPECT_EQ(Main::player->max_recharge, 2 * BattleRenderer::FRAME_RATE) << "the deity waits two battle steps";
}

struct BattleItemTest : BattleScreenTest {
    FollowerPtr ally, foe;
    void SetUp() override {
        BattleScreenTest::SetUp();
        BattleRenderer::FRAME_RATE = BattleRenderer::MAX_FR;
        ally = mine(KIND, 3);
        foe = theirs(KIND, 3);
        start({ally}, {foe});
        shell.headless->step(12);
        Main::item_list.assign(Item::list.size(), 0);
    }
    std::shared_ptr<ui::ItemList> openList() {
        auto list = std::make_shared<ui::ItemList>(Main::item_list);
        Main::openMenuLater(list);
        shell.headless->step(10);
        return list;
    }
    // Where a row's picture lies, in the logical screen.
    kit::Point rowPoint(ui::ItemList& list, int row) {
        auto* icon = list.content().getChildAt(row);
        return Main::instance->inner->globalToLocal(icon->localToGlobal({10, 8}));
    }
};

TEST_F(BattleItemTest, AnItemDraggedOntoAFollowerIsUsedAndTheDeityWaits) {
    Main::item_list[shops_test::APPLE] = 2;
    ally->set_hp(1);
    auto list = openList();
    press(rowPoint(*list, 0).x, rowPoint(*list, 0).y);
    shell.headless->step();
    EXPECT_TRUE(list->isClosing()) << "an item for a follower clears the battle for the drop";
    for (int k = 1; k <= 4; ++k) {
        moveTo(OWN_FRONT.x, OWN_FRONT.y);
        shell.headless->step();
    }
    release(OWN_FRONT.x, OWN_FRONT.y);
    shell.headless->step();
    EXPECT_GT(ally->hp(), 1);
    EXPECT_EQ(Main::item_list[shops_test::APPLE], 1);
    EXPECT_GT(Main::player->recharge, 2 * BattleRenderer::FRAME_RATE - 3);
    EXPECT_EQ(Main::player->max_recharge, 2 * BattleRenderer::FRAME_RATE);
}

TEST_F(BattleItemTest, AnItemWithoutATargetIsClickedAndUsedThroughItsWindow) {
    Main::item_list[shops_test::MANA_CHARGE] = 1;
    Main::player->mp_deity = 0;
    auto list = openList();
    press(rowPoint(*list, 0).x, rowPoint(*list, 0).y);
    shell.headless->step();
    EXPECT_FALSE(list->isClosing()) << "a press alone keeps the list";
    release(rowPoint(*list, 0).x, rowPoint(*list, 0).y);
    shell.headless->step(10);
    useThroughItsWindow(shell);
}

TEST_F(BattleItemTest, WhileTheDeityWaitsAClickOpensNothing) {
    Main::item_list[shops_test::MANA_CHARGE] = 1;
    Main::player->recharge = Main::player->max_recharge = 100;
    auto list = openList();
    press(rowPoint(*list, 0).x, rowPoint(*list, 0).y);
    shell.headless->step();
    release(rowPoint(*list, 0).x, rowPoint(*list, 0).y);
    shell.headless->step(10);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(Main::item_list[shops_test::MANA_CHARGE], 1);
}

// An item the player put on the hotbar: a tap opens its window, and its use there is a
// use in battle, as from the item list: the windows close and the deity waits two steps.
struct HotbarItemTest : BattleScreenTest {
    void SetUp() override {
        BattleScreenTest::SetUp();
        BattleRenderer::FRAME_RATE = BattleRenderer::MAX_FR;
        Main::item_list.assign(Item::list.size(), 0);
        Main::item_list[shops_test::MANA_CHARGE] = 1;
        Main::player->hotbar1 = {~shops_test::MANA_CHARGE};
        start({mine(KIND, 3)}, {theirs(KIND, 3)});
        shell.headless->step(12);
    }
};

TEST_F(HotbarItemTest, AnItemTappedOnTheHotbarIsUsedInBattleThroughItsWindow) {
    Main::player->mp_deity = 0;
    press(slot(0).x, slot(0).y);
    shell.headless->step();
    release(slot(0).x, slot(0).y);
    shell.headless->step(10);
    useThroughItsWindow(shell);
}

}  // namespace
}  // namespace battlescreen_test
