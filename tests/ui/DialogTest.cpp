/*
 * Opens choice dialogs, confirm windows and plain buttons on a test stage and checks their layout,
 * what they report and when they close. The fixture's callback collects each reported index in a
 * vector, so a test can tell a choice, a close without one and no report at all apart. Clicks are
 * aimed from the window's current position, so a dialog has to be stepped through its slide-in
 * before its entries are located.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "core/CoreFixture.h"
#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "shell/KindPicture.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/Text.h"
#include "kit/MouseEvent.h"

using ui::ChoiceDialog;
using ui_test::UiStage;

namespace {

struct DialogTest : ::testing::Test {
    UiStage ui;
    // Indices in the order they were reported; -1 stands for a dialog closed without a choice.
    std::vector<int> chosen;
    ChoiceDialog::SelectCallback record() {
        return [this](int i) { chosen.push_back(i); };
    }
    // Makes n entries of ten characters each. A selectable list shorter than n leaves the
    // remaining entries enabled.
    std::shared_ptr<ChoiceDialog> open(int n, bool closeButton = true, std::vector<bool> selectable = {}) {
        std::vector<std::string> texts;
        for (int i = 0; i < n; ++i) texts.push_back("Choice " + std::to_string(i) + "..");
        auto d = ui.show(std::make_shared<ChoiceDialog>(texts, std::vector<int>(n, 40), record(),
                                                        ui::ChoiceOptions{.selectable = selectable, .closeButton = closeButton}));
        // Lets the slide-in finish, since entryAt reads the dialog's position and would miss a
        // window still moving.
        ui.step(5);
        return d;
    }
    // The middle of entry i's text in screen coordinates.
    kit::Point entryAt(ChoiceDialog& d, int i) {
        auto& icon = d.entryIcon(i);
        return {d.x + icon.x + 60, d.y + icon.y + 16};
    }
};

} // namespace

// Rows are 32 high: five entries in one column make 160. Seven make three full rows and one for
// the odd entry, so 4 * 32 = 128, and two columns of 132 make 264. Entries run down the first
// column before the second, so entry 3 heads the second at x 132. The odd last one is centred
// below them, at 132 - 66 = 66.
TEST_F(DialogTest, OneColumnUpToFiveEntriesTwoFromSix) {
    auto five = open(5);
    EXPECT_EQ(five->winWidth(), 164);
    EXPECT_EQ(five->winHeight(), 160);
    EXPECT_EQ(five->entryText(2).x, 32);
    EXPECT_EQ(five->entryText(2).y, 75);
    EXPECT_EQ(five->entryIcon(2).y, 64);

    auto seven = open(7);
    EXPECT_EQ(seven->winWidth(), 264);
    EXPECT_EQ(seven->winHeight(), 128);
    EXPECT_EQ(seven->entryIcon(3).x, 132);
    EXPECT_EQ(seven->entryIcon(3).y, 0);
    EXPECT_EQ(seven->entryIcon(6).x, 132 - 66);
    EXPECT_EQ(seven->entryIcon(6).y, 96);
}

// The text breaks at its space into 20 and 9 characters, and the width counts the 20. The second
// line is a child of the first, which moves up to y 5 to make room; a single line sits 11 below
// the top of its icon.
TEST_F(DialogTest, LongEntryWrapsIntoAWhiteSecondLineAndCountsOnlyItsFirst) {
    std::string longText = std::string(20, 'a') + " " + std::string(9, 'b');
    EXPECT_EQ(ChoiceDialog::getWidth({longText, "short"}), 20);
    auto d = ui.show(std::make_shared<ChoiceDialog>(std::vector<std::string>{longText}, std::vector<int>{0},
                                                     record()));
    auto& first = d->entryText(0);
    EXPECT_EQ(first.length(), 20);
    EXPECT_EQ(first.y, 5);
    ASSERT_EQ(first.numChildren(), 1);
    auto* second = static_cast<ui::Text*>(first.getChildAt(0));
    EXPECT_EQ(second->length(), 9);
    EXPECT_EQ(second->colorTransform.blueMultiplier, 1);
}

TEST_F(DialogTest, ChoosingReportsOnceAndClosesWithTheCloseButton) {
    auto d = open(4);
    auto p = entryAt(*d, 2);
    ui.click(p.x, p.y);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_TRUE(d->isClosing());
    // Runs past the slide-out, the moment at which a dialog closed without a choice would report
    // its -1.
    ui.step(6);
    EXPECT_EQ(chosen, std::vector<int>{2}) << "no -1 after a choice";
}

TEST_F(DialogTest, ClosingWithoutAChoiceReportsMinusOneAfterTheSlideOut) {
    auto d = open(3);
    // The corner lies outside the dialog, so this click closes it.
    ui.click(2, 2);
    EXPECT_TRUE(chosen.empty());
    ui.step(6);
    EXPECT_EQ(chosen, std::vector<int>{-1});
}

TEST_F(DialogTest, DisabledEntriesAreGreyAndIgnoredAndShortListsEnableTheRest) {
    // The list covers entry 0 alone; entries 1 and 2 lie past its end and stay enabled.
    auto d = open(3, true, {false});
    EXPECT_NEAR(d->entryText(0).colorTransform.redMultiplier, 0x66 / 255.0, 1e-9);
    EXPECT_EQ(d->entryText(2).colorTransform.redMultiplier, 1);
    auto p = entryAt(*d, 0);
    ui.click(p.x, p.y);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(d->isClosing()) << "a click inside the content does not close";
}

TEST_F(DialogTest, WithoutACloseButtonItStaysOpenAndKeepsChoosing) {
    auto d = open(3, false);
    auto p = entryAt(*d, 1);
    ui.click(p.x, p.y);
    ui.click(p.x, p.y);
    // A click outside closes nothing here, and no -1 is reported either.
    ui.click(2, 2);
    EXPECT_EQ(chosen, (std::vector<int>{1, 1}));
    EXPECT_FALSE(d->isClosing());
}

TEST_F(DialogTest, AKindsEntryShowsItsPictureAndAKindTheTableLacksNone) {
    auto designed = core_test::makeKind(2, "Orc", {});
    // The custom image is what makes kind 2 a designed one, drawn from layers.
    designed->image = CustomFollower(13 << 5, 0);
    FollowerType::list = {core_test::makeKind(0, "Imp", {}), nullptr, designed};
    // Tiles come in threes: x, y and the tile's number. A plain kind gives one such group, its
    // number being SHEET_START plus the kind's index.
    EXPECT_EQ(KindPicture::tiles(0, 0.5, 3.5), (std::vector<double>{0.5, 3.5, FollowerType::SHEET_START + 0.0}));
    auto layers = KindPicture::tiles(2, 0.5, 3.5);
    ASSERT_FALSE(layers.empty());
    ASSERT_EQ(layers.size() % 3, 0u);
    for (size_t i = 0; i < layers.size(); i += 3) {
        EXPECT_EQ(layers[i], 0.5);
        EXPECT_EQ(layers[i + 1], 3.5);
        EXPECT_NE(layers[i + 2], FollowerType::SHEET_START + 2.0) << "a designed kind shows its layers, not a cell";
    }

    // -2 - k names kind k: kind 0, an empty entry, a designed kind, one past the table.
    auto d = ui.show(std::make_shared<ChoiceDialog>(std::vector<std::string>{"Imp", "None", "Orc", "Past"},
                                                     std::vector<int>{-2, -3, -4, -5}, record()));
    EXPECT_FALSE(d->entryIcon(0).graphics().isEmpty());
    EXPECT_TRUE(d->entryIcon(1).graphics().isEmpty());
    EXPECT_FALSE(d->entryIcon(2).graphics().isEmpty());
    EXPECT_TRUE(d->entryIcon(3).graphics().isEmpty());
}

TEST_F(DialogTest, ConfirmRunsYesOnlyThroughItsButton) {
    int yes = 0;
    // 40 characters, too many for one line of the window, so the question takes two and the
    // buttons stand lower than under a short question.
    std::string question = std::string(25, 'q') + " " + std::string(14, 'r');
    auto c = ui.show(std::make_shared<ui::ConfirmWindow>(question, [&] { ++yes; }));
    EXPECT_EQ(c->winWidth(), 280);
    EXPECT_EQ(c->winHeight(), 66);
    ui.step(5);
    // Yes at (8, 40) in the window, No at (224, 40).
    ui.click(c->x + 20, c->y + 45);
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(c->isClosing());
    // The window leaves the stack as soon as it begins to close, before it has slid out.
    EXPECT_TRUE(Main::menus.empty());

    auto no = ui.show(std::make_shared<ui::ConfirmWindow>("Quit?", [&] { ++yes; }));
    ui.step(5);
    // "Quit?" fits on one line, so No is aimed at higher up than Yes was above.
    ui.click(no->x + 236, no->y + 26 + 5);
    EXPECT_TRUE(no->isClosing());
    EXPECT_EQ(yes, 1);
}

TEST_F(DialogTest, ButtonActsOnlyInTheTopWindowAndNeverWithoutAnAction) {
    int pressed = 0;
    auto lower = ui.show(std::make_shared<ui::Window>(200, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    auto button = std::make_shared<ui::Button>("Okay", [&] { ++pressed; });
    lower->addChild(button);
    // Never shown on the stage: being made puts it on top of the stack, and that alone silences
    // the button in the lower window.
    auto upper = std::make_shared<ui::Window>(10, 10, ui::WindowOptions{.align = ui::WindowAlign::Centre});
    ui.step(5);
    kit::MouseEvent e(kit::MouseEvent::MOUSE_UP, 0, 0, false);
    // The handler is called directly, so the pointer's position plays no part and the window order
    // decides.
    button->mouse_up(e);
    EXPECT_EQ(pressed, 0);
    // Takes the upper window off the stack, which makes the lower one the top again.
    upper->beginClose();
    button->mouse_up(e);
    EXPECT_EQ(pressed, 1);
    ui::Button inert("Okay", nullptr);
    EXPECT_NO_THROW(inert.dispatchEvent(e));
}

// A press made before the dialog came up (the click that dismissed the line before it,
// held while the dialog opened under the pointer) neither chooses nor closes, released
// on an entry or outside; a click on the dialog does.
TEST_F(DialogTest, OnlyAPressOnTheDialogChooses) {
    for (bool onEntry : {true, false}) {
        SCOPED_TRACE(onEntry ? "released on an entry" : "released outside");
        // The button goes down before the dialog exists and is still held while it slides in.
        ui.press(160, 112);
        ui.step();
        auto d = open(2);
        auto p = entryAt(*d, 1);
        if (onEntry) ui.release(p.x, p.y);
        else ui.release(2, 2);
        ui.step();
        EXPECT_TRUE(chosen.empty());
        ASSERT_FALSE(d->isClosing());
        // A whole click, pressed and released on the entry, shows that the ignored release did not
        // leave the dialog deaf.
        ui.click(p.x, p.y);
        EXPECT_EQ(chosen, std::vector<int>{1});
        chosen.clear();
        // Lets this dialog slide out before the next round presses on the stage.
        ui.step(6);
    }
}
