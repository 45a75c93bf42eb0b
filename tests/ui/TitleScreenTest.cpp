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
    auto* title = dynamic_cast<MainMenu*>(Main::instance->getView());
    ASSERT_NE(title, nullptr);
    ui::ChoiceDialog* choices = nullptr;
    for (int i = 0; i < title->numChildren(); ++i)
        if (auto* d = dynamic_cast<ui::ChoiceDialog*>(title->getChildAt(i))) choices = d;
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->entryCount(), 6);
    EXPECT_FALSE(choices->isModal()) << "the title screen is not paused by its own menu";
    shell.headless->step(6);
    ASSERT_EQ(Main::open_menu, nullptr);
    auto at = choices->entryText(2).localToGlobal({5, 5});
    shell.headless->click(at.x, at.y);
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
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(box->isClosing());
    EXPECT_FALSE(Main::isPaused());
    shell.headless->step(5);
    EXPECT_EQ(box->parent(), nullptr);
}
