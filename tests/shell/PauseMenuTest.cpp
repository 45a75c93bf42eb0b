/*
 * Drives the pause menu through clicks and steps on a headless stage, then reads the outcome from
 * Main's static state: the view, the open windows in Main::menus and the window held in
 * Main::open_menu. The fixture starts every one of its tests on a map view. A test opens the menu,
 * steps the stage, takes the top window by its type and clicks an entry, which leads to the next
 * window. The credits test stands apart and builds its own stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "ShellStage.h"
#include "controller/Credits.h"
#include "kit/MouseEvent.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/Text.h"
#include "ui/items/BookList.h"
#include "ui/items/EquipmentList.h"

using shell_test::ShellStage;

namespace {

struct PauseMenuTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override {
        shell.toTitle();
        // The map replaces the title screen here, so a later MainMenu view can only come from what
        // the test did.
        Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
        shell.headless->step();
    }
    // Null when no window is open and also when the top one is of another type, so callers assert
    // before they use it.
    template <class W> W* top() { return Main::menus.empty() ? nullptr : dynamic_cast<W*>(Main::peekLast()); }
    void clickButton(ui::Window& w, bool yes) {
        // FAIL returns from this helper only; the calling test carries on after a missing button.
        if (!shell.clickConfirm(w, yes)) FAIL() << "no such button";
    }
    void clickAt(kit::DisplayObject& object, double x, double y) { shell.clickAt(object, x, y); }
};

} // namespace

TEST_F(PauseMenuTest, EndGameAsksFirstAndOnlyYesReturnsToTheTitle) {
    Main::instance->openMenu();
    shell.headless->step(6);
    auto* menu = top<ui::ChoiceDialog>();
    ASSERT_NE(menu, nullptr) << "the pause menu is a choice dialog";
    ASSERT_EQ(menu->entryCount(), 11);

    // Entries count from 0, so 10 is the last of the 11.
    clickAt(menu->entryText(10), 5, 5);  // "End Game"
    shell.headless->step(6);
    auto* ask = top<ui::ConfirmWindow>();
    ASSERT_NE(ask, nullptr) << "ending the game is asked first";
    clickButton(*ask, false);
    shell.headless->step(12);
    EXPECT_TRUE(Main::menus.empty()) << "No closes the question";
    EXPECT_EQ(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr) << "and keeps the game";

    // The No answer closed everything, so the Yes round has to open the menu afresh.
    Main::instance->openMenu();
    shell.headless->step(6);
    menu = top<ui::ChoiceDialog>();
    ASSERT_NE(menu, nullptr);
    clickAt(menu->entryText(10), 5, 5);
    shell.headless->step(6);
    ask = top<ui::ConfirmWindow>();
    ASSERT_NE(ask, nullptr);
    clickButton(*ask, true);
    shell.headless->step(2);
    EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr);
}

// Escape while the map is being dragged belongs to the drag: it does not ask for the menu.
TEST_F(PauseMenuTest, NoMenuWhileTheMapIsDraggedFurtherThanTheThreshold) {
    struct Case {
        bool pressed;
        double moved;
        bool opens;
    };
    auto& map = Main::getMap();
    // The limit itself still opens the menu: 16 does, 16.5 does not. Without a press the distance
    // is ignored, so even 30 opens it.
    for (Case c : {Case{true, 16.5, false}, Case{true, 16, true}, Case{false, 30, true}}) {
        map.last = c.pressed ? std::optional<kit::Point>(kit::Point{40, 40}) : std::nullopt;
        map.moved = c.moved;
        shell.escape();
        EXPECT_EQ(dynamic_cast<ui::ChoiceDialog*>(Main::open_menu.get()) != nullptr, c.opens)
            << "pressed " << c.pressed << ", moved " << c.moved;
        // Both are emptied so that a menu from one case cannot pass for the result of the next.
        Main::open_menu.reset();
        Main::menus.clear();
    }
}

// On the world map every entry can be chosen, and entries 4 and 5 open the equipment
// and the book lists.
TEST_F(PauseMenuTest, OnTheMapEveryEntryCanBeChosenAndFourAndFiveOpenEquipmentAndLibrary) {
    const int cases[] = {4, 5};
    for (int entry : cases) {
        Main::instance->openMenu();
        shell.headless->step(6);
        auto* menu = top<ui::ChoiceDialog>();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->entryCount(); ++i) EXPECT_TRUE(menu->isSelectable(i)) << "entry " << i;
        clickAt(menu->entryText(entry), 5, 5);
        shell.headless->step(6);
        if (entry == 4)
            EXPECT_NE(top<ui::EquipmentList>(), nullptr);
        else
            EXPECT_NE(top<ui::BookList>(), nullptr);
        // The list is closed before the second round, which again starts from the bare map.
        Main::closeAll();
        shell.headless->step(12);
    }
}

TEST(CreditsText, EveryCreditLineIsLaidOutInTheBitmapFont) {
    ShellStage shell;
    shell.toTitle();
    auto credits = std::make_shared<Credits>([] {});
    int lines = 0;
    for (int i = 0; i < credits->credits->numChildren(); ++i)
        if (auto* t = dynamic_cast<ui::Text*>(credits->credits->getChildAt(i))) {
            EXPECT_GT(t->length(), 0);
            ++lines;
        }
    // Entries without a value are left out of the count, since they have no text to match.
    auto written = std::count_if(Credits::CREDITS().begin(), Credits::CREDITS().end(), [](auto& l) { return l.has_value(); });
    EXPECT_EQ(lines, written) << "every written credit line is real text";
}
