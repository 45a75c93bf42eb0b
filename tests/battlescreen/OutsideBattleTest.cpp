// A hotbar shown outside battle (in the spell menus): a click runs the slot's own
// action, a drag files the spell or item into the slot it is dropped on.
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "battlescreen/SpellButtons.h"
#include "model/Item.h"
#include "skill/Spell.h"
#include "ui/items/ItemInfo.h"
#include "ui/spells/SpellInfo.h"

namespace battlescreen_test {
namespace {

constexpr int APPLE = -1;  // item 0

struct OutsideBattleTest : BattleScreenTest {
    std::shared_ptr<SpellButtons> bar;
    void SetUp() override {
        BattleScreenTest::SetUp();
        Main::player->hotbar1 = {SMITE, APPLE};
        bar = std::make_shared<SpellButtons>(Main::player, nullptr);
        Main::instance->inner->addChild(bar);
        shell.headless->step();
    }
};

TEST_F(OutsideBattleTest, AClickRunsTheSlotsOwnAction) {
    press(slot(1).x, slot(1).y);
    release(slot(1).x, slot(1).y);
    auto* info = dynamic_cast<ui::ItemInfo*>(Main::open_menu.get());
    ASSERT_NE(info, nullptr) << "the item's window, where its use is confirmed";
    EXPECT_EQ(info->item.id, 0);
    EXPECT_EQ(Main::player->hotbar1, (std::vector<int>{SMITE, APPLE}));
}

TEST_F(OutsideBattleTest, AClickOnASpellTellsAboutIt) {
    press(slot(0).x, slot(0).y);
    release(slot(0).x, slot(0).y);
    auto* info = dynamic_cast<ui::SpellInfo*>(Main::open_menu.get());
    ASSERT_NE(info, nullptr) << "the spell's window, where it is learnt or cast";
    EXPECT_EQ(info->spell.id, SMITE);
}

TEST_F(OutsideBattleTest, ADragFilesTheEntryWhereItIsDropped) {
    drag(slot(0), slot(6));
    EXPECT_EQ(Main::player->hotbar1, (std::vector<int>{APPLE, SMITE}));
    drag(slot(0), {40 + 260, 204});  // past the eighth slot
    EXPECT_EQ(Main::player->hotbar1, (std::vector<int>{APPLE, SMITE}));
    EXPECT_EQ(Main::open_menu, nullptr) << "a drag runs no click action";
}

} // namespace
} // namespace battlescreen_test
