// A window on the stack lives until its close has returned, even when closing it drops
// every other holder: a dialogue box whose close callback changes the view (as a results
// box returning to the map does) is taken off the screen and the stack by that change,
// in the middle of its own close.
#include <gtest/gtest.h>

#include "../shell/ShellStage.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/DialogBox.h"

using shell_test::ShellStage;

namespace {

enum class Closer { Escape, CloseTo, Click };

TEST(WindowLifetime, ABoxWhoseCallbackChangesTheViewClosesSoundly) {
    ShellStage shell;
    shell.toTitle();
    for (Closer closer : {Closer::Escape, Closer::CloseTo, Closer::Click}) {
        int changes = 0;
        auto box = Main::messageBox("Back to the title", [&](ui::DialogBox&) {
            ++changes;
            Main::instance->setView(std::make_shared<MainMenu>(), false);
            return true;
        });
        std::weak_ptr<ui::DialogBox> watch = box;
        Main::openMenuLater(std::move(box));
        shell.headless->step(30);  // shown, slid in and typed
        ASSERT_FALSE(watch.expired());
        switch (closer) {
        case Closer::Escape: shell.escape(); break;
        case Closer::CloseTo: Main::closeTo<ui::DialogBox>(); break;
        case Closer::Click:
            shell.headless->mouseDown(320, 100);
            shell.headless->step();
            shell.headless->mouseUp(320, 100);
            shell.headless->step();
            break;
        }
        int c = static_cast<int>(closer);
        EXPECT_EQ(changes, 1) << "closer " << c;
        EXPECT_TRUE(Main::menus.empty()) << "closer " << c;
        EXPECT_TRUE(watch.expired()) << "let go with the old view once its close returned; closer " << c;
        EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr) << "closer " << c;
    }
}

} // namespace
