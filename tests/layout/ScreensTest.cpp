// The screens around a game: the title with its choices, the new-game windows page by
// page, the opening's first dialogue box, the credits as they scroll, and game over.
#include "LayoutStage.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "cutscenes/Scene1.h"
#include "ui/DialogBox.h"
#include "ui/EnterName.h"
#include "ui/OptionsMenu.h"
#include "ui/SelectAlignment.h"
#include "ui/SelectFollower.h"

namespace layout_test {
namespace {

using Screens = LayoutTest;

// The pickers' right page arrow stands over the title's version number: it is mended with
// the pickers' arrows, apart from these screens' lists.
const layout_check::Options PICKERS{.known = {"stands over \"v1.1.5\""}};

TEST_F(Screens, TheTitleAndItsWindows) {
    EXPECT_TRUE(looksRight("title"));
    for (int choice : {0, 1, 2}) {
        title()->onSelect(choice);
        step(SETTLE);
        EXPECT_TRUE(looksRight("title-choice-" + std::to_string(choice)));
        Main::closeAll();
        step(SETTLE);
    }
}

TEST_F(Screens, TheNewGameWindowsPageByPage) {
    MainMenu::player_name = "Orla";
    title()->selectAlignment("Orla", 0);
    step(SETTLE);
    auto* alignment = dynamic_cast<ui::SelectAlignment*>(top());
    ASSERT_NE(alignment, nullptr);
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(looksRight("alignment-" + std::to_string(alignment->cur), PICKERS));
        alignment->next();
        step(SETTLE);
    }
    for (int side : {0, 1, 2}) {
        Main::closeAll();
        MainMenu::player_alignment = side;
        MainMenu::selectFollower([] {});
        step(SETTLE);
        auto* first = dynamic_cast<ui::SelectFollower*>(top());
        ASSERT_NE(first, nullptr);
        for (int page = 0; page < 3; ++page) {
            EXPECT_TRUE(looksRight("first-follower-" + std::to_string(first->cur), PICKERS));
            first->next();
            step(SETTLE);
        }
    }
}

TEST_F(Screens, TheOpeningsFirstBox) {
    MainMenu::player_name = "Orla";
    title()->showOpening(2);
    for (int i = 0; i < 400 && !dynamic_cast<ui::DialogBox*>(top()); ++i) step();
    step(CHANGE);
    EXPECT_TRUE(looksRight("opening"));
}

TEST_F(Screens, TheCreditsAsTheyScroll) {
    title()->onSelect(3);
    step(CHANGE);
    auto* credits = dynamic_cast<Credits*>(Main::instance->getView());
    ASSERT_NE(credits, nullptr);
    layout_check::Options scrolling{.scrolling = {{credits->credits.get()}}};
    for (int at = 0; at <= 1300; at += 20) {
        while (-credits->credits->y < at) step();
        EXPECT_TRUE(layout_check::clean(*Main::instance->inner, scrolling)) << "scrolled " << at;
        if (at % 300 == 0) looksRight("credits-" + std::to_string(at), scrolling);
    }
}

TEST_F(Screens, GameOver) {
    Main::instance->setView(std::make_shared<GameOver>(), false);
    step(CHANGE);
    EXPECT_TRUE(looksRight("game-over"));
}

} // namespace
} // namespace layout_test
