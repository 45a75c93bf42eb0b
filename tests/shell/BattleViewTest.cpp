/*
 * Drives the shell on a headless stage and checks how it behaves while a battle is its main view.
 * Each test starts from the title screen, swaps in a battle against the computer or another
 * player, or the world map, and then inspects the shared state in Main. A window that has just
 * been asked for sits in Main::open_menu. Stepping the stage moves it to the Main::menus stack, so
 * the tests step before they look there.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "ShellStage.h"
#include "battle/Battle.h"
#include "battlescreen/BattleKey.h"
#include "battlescreen/BattleLogViewer.h"
#include "battlescreen/BattleRenderer.h"
#include "map/MapRenderer.h"
#include "model/Deity.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/Text.h"

using shell_test::ShellStage;

namespace {

// The inherited constructors let showBattle<NetBattle>() build it from the same two deities, so
// isMultiplayer() is the only difference the shell can react to.
struct NetBattle : Battle {
    using Battle::Battle;
    bool isMultiplayer() const override { return true; }
};

// The title screen reached, then a battle (or another view) set by the test.
struct BattleViewTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override {
        shell.toTitle();
        Main::SHOW_HELP = 999;  // the battle tutorial's hints would sit among the view's siblings
    }

    template <class B = Battle>
    std::shared_ptr<BattleRenderer> showBattle() {
        auto battle = std::make_shared<B>(std::make_shared<Deity>(1, 3), std::make_shared<Deity>(0, 3));
        auto view = std::make_shared<BattleRenderer>(battle, BattleRenderer::FIELD, [] {});
        Main::instance->setView(view, true);
        return view;
    }
    kit::Sprite& inner() { return *Main::instance->inner; }
    // The "[View Log]" link among the view's siblings, if there is one.
    ui::Text* logLink() {
        // Child 0 is skipped. The link is recognised by its length alone, since "[View Log]" has
        // 10 characters, so another 10-character Text placed before it would be returned instead.
        for (int i = 1; i < inner().numChildren(); ++i)
            if (auto* t = dynamic_cast<ui::Text*>(inner().getChildAt(i)); t && t->length() == 10) return t;
        return nullptr;
    }
    // A click at a point of the logical screen.
    void click(double x, double y) {
        // Points are given in inner's coordinates, while the headless click takes global ones, so
        // the tests don't depend on how inner is placed or scaled.
        auto at = inner().localToGlobal({x, y});
        shell.headless->click(at.x, at.y);
    }
    template <class T>
    T* queued() { return dynamic_cast<T*>(Main::open_menu.get()); }
    template <class W> W* top() { return Main::menus.empty() ? nullptr : dynamic_cast<W*>(Main::peekLast()); }
};

} // namespace

TEST_F(BattleViewTest, TheViewIsKnownAsTheBattleOrTheMap) {
    EXPECT_FALSE(Main::isBattle());
    // The getters hand out references, which can't be null, so a view of the wrong type shows up
    // as std::bad_cast.
    EXPECT_THROW(Main::getBattle(), std::bad_cast) << "the title screen is no battle";
    EXPECT_THROW(Main::getMap(), std::bad_cast) << "nor the world map";
    auto view = showBattle();
    EXPECT_TRUE(Main::isBattle());
    EXPECT_EQ(&Main::getBattle(), view.get());
    EXPECT_THROW(Main::getMap(), std::bad_cast);
    auto map = std::make_shared<map::MapRenderer>();
    Main::instance->setView(map, true);
    EXPECT_FALSE(Main::isBattle());
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(&Main::getMap(), map.get());
}

TEST_F(BattleViewTest, ABattleAgainstTheComputerHasTheLogLinkAndNoOtherViewDoes) {
    showBattle();
    auto* link = logLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->x, 216);
    EXPECT_EQ(link->y, 4);
    EXPECT_DOUBLE_EQ(link->scaleX * ui::Text::FONT_HT, 10) << "size 10";
    EXPECT_EQ(link->alignment(), 0);
    // The clear patch reaches the strip's corners, where the glyphs (set half a pixel in) do not.
    auto corner = inner().localToGlobal({216.1, 4.1});
    EXPECT_TRUE(link->hitTestPoint(corner.x, corner.y));
    // The link starts at y 4 and is 10 high, so 14.5 lies half a pixel below its end at 14.
    auto outside = inner().localToGlobal({216.1, 14.5});
    EXPECT_FALSE(link->hitTestPoint(outside.x, outside.y));

    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    EXPECT_EQ(logLink(), nullptr) << "the map has none";
    showBattle<NetBattle>();
    EXPECT_EQ(logLink(), nullptr) << "nor has a battle against another player";
    showBattle();
    ASSERT_NE(logLink(), nullptr);
    // The count would be higher if a link from an earlier view were still among the children.
    EXPECT_EQ(inner().numChildren(), 3) << "a second battle does not keep the first one's link";
}

TEST_F(BattleViewTest, ClickingTheLinkOpensTheLogOnlyWithNoWindowOpen) {
    showBattle();
    shell.headless->step();
    Main::pause(nullptr);
    click(300, 8);  // the far end of the clear strip, past the text
    EXPECT_EQ(Main::open_menu, nullptr) << "nothing opens while the game is held";
    Main::unpause(nullptr);

    // The same point as the refused click, so only the pause can account for the different result.
    click(300, 8);
    ASSERT_NE(queued<ui::BattleLogViewer>(), nullptr);
    // These frames take the log out of open_menu. Without them the null check after the second
    // click would find the first window still queued.
    shell.headless->step(6);
    click(220, 8);
    EXPECT_EQ(Main::open_menu, nullptr) << "the open log is not opened twice";
}

TEST_F(BattleViewTest, ThePauseMenuOffersTheBattleEntries) {
    showBattle();
    shell.headless->step();
    shell.escape();
    shell.headless->step(6);
    auto* menu = top<ui::ChoiceDialog>();
    ASSERT_NE(menu, nullptr) << "Escape opens the pause menu in a battle";
    EXPECT_FALSE(menu->isSelectable(7)) << "no saving in a battle";
    EXPECT_FALSE(menu->isSelectable(8));
    EXPECT_TRUE(menu->isSelectable(10));

    // No frame runs between the choices: each replaces the window held in open_menu, so each must
    // be checked before the next.
    Main::instance->selectMenu(4);
    EXPECT_NE(queued<ui::BattleKey>(), nullptr);
    Main::instance->selectMenu(5);
    EXPECT_NE(queued<ui::BattleLogViewer>(), nullptr);
    Main::instance->selectMenu(10);
    EXPECT_NE(dynamic_cast<ui::ConfirmWindow*>(Main::open_menu.get()), nullptr) << "leaving a battle is asked first";
}

TEST_F(BattleViewTest, NoPauseMenuInABattleAgainstAnotherPlayer) {
    showBattle<NetBattle>();
    shell.headless->step();
    // Calling openMenu() directly tests the refusal itself, whatever the keyboard handling does.
    // Both the queue and the stack are then checked, as a window could be in either.
    Main::instance->openMenu();
    EXPECT_EQ(Main::open_menu, nullptr);
    EXPECT_TRUE(Main::menus.empty());
}
