// The screens around a game: the title with its choices, the load screen over many slots,
// the new-game windows page by page, the opening's first dialogue box, the credits as they
// scroll, and game over.
#include "LayoutStage.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "cutscenes/Scene1.h"
#include "tessary/LoadGame.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"
#include "ui/options/OptionsMenu.h"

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

// The load screen over more slots than it shows (the autosaves kept from earlier games among
// them), as it opens and dragged to its end, in the window and full screen: the drag hint
// stands on the list, within the rows' width and the screen, never beside it.
TEST_F(Screens, TheLoadScreenOverManySlots) {
    toMap();
    screen_setup::writeSlots("slot-");
    for (const char* kept : {"autosave", "autosave.previous", "autosave.previous-2"}) {
        kit::ByteArray bytes;
        Main::save(bytes);
        Main::saveFile(kept, bytes);
    }
    Main::instance->returnToTitle();
    step(CHANGE);
    for (bool full : {false, true}) {
        Main::setFullscreen(full);
        step(SETTLE);
        const std::string size = full ? "-1920x1080" : "-640x448";
        title()->onSelect(1);
        step(SETTLE);
        auto* list = dynamic_cast<ui::LoadGame*>(top());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->hint().visible) << "more rows than the list shows";
        for (double dy : {0.0, -400.0}) {
            if (dy != 0) drag(*list, dy);
            const std::string name = "load-screen" + size + (dy != 0 ? "-dragged" : "");
            EXPECT_TRUE(looksRight(name)) << name;
            const kit::Rectangle hint = list->hint().getBounds(Main::instance->inner.get());
            EXPECT_GE(hint.x, list->x) << name;
            EXPECT_LE(hint.right(), list->x + list->winWidth()) << name << ": within the rows' width";
            EXPECT_LE(hint.bottom(), Main::HEIGHT) << name;
        }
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
