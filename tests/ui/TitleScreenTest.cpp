/*
 * Drives the title menu and a dialogue box through a headless shell, clicking and pressing Escape
 * as a player would. Windows are queued and appear on a later frame, so each test steps frames
 * before it acts or checks the result.
 */
#include <gtest/gtest.h>

#include "../shell/ShellStage.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

using shell_test::ShellStage;

TEST(TitleScreen, ChoicesAreAChoiceDialogThatOpensTheChosenScreen) {
    ShellStage shell;
    shell.toTitle();
    ASSERT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr);
    auto* choices = ShellStage::titleChoices();
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->entryCount(), 6);
    EXPECT_FALSE(choices->isModal()) << "the title screen is not paused by its own menu";
    shell.headless->step(6);
    // An empty queue here proves that the window found after the click came from the click.
    ASSERT_EQ(Main::open_menu, nullptr);
    constexpr int OPTIONS = 2;
    shell.clickAt(choices->entryText(OPTIONS), 5, 5);
    EXPECT_NE(Main::open_menu, nullptr) << "Options opens on the next frame";
}

TEST(TitleScreen, EscapeAsksADialogueBoxForItsNextPageThenClosesIt) {
    ShellStage shell;
    shell.toTitle();
    int calls = 0;
    auto box = std::make_shared<ui::DialogBox>("First page", [&](ui::DialogBox& d) {
        ++calls;
        d.setText("Second page");
        return false;
    });
    Main::openMenuLater(box);
    shell.headless->step(6);
    ASSERT_EQ(Main::peekLast(), box.get());
    EXPECT_TRUE(Main::isPaused());
    shell.escape();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(box->isClosing()) << "the callback kept the box open with a new page";
    shell.escape();
    // The callback belonged to the first page; the second closes without asking it.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(box->isClosing());
    EXPECT_FALSE(Main::isPaused());
    shell.headless->step(5);
    EXPECT_EQ(box->parent(), nullptr);
}
