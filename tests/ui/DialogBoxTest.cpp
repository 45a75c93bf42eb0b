#include <gtest/gtest.h>

#include "UiStage.h"
#include "kit/Keyboard.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Notice.h"
#include "ui/Text.h"
#include "ui/TextCode.h"

using ui::DialogBox;
using ui_test::UiStage;

namespace {

namespace Key = kit::Keyboard;

std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

struct DialogBoxTest : ::testing::Test {
    UiStage ui;
    std::shared_ptr<DialogBox> open(const std::string& text, DialogBox::CloseCallback cb = nullptr, int lines = 4) {
        auto box = ui.show(std::make_shared<DialogBox>(text, std::move(cb), ui::DialogBoxOptions{.lines = lines}));
        ui.step(4);  // slid in; typing starts on the next frame
        return box;
    }
    // The runs of a line as (x, text length, colour red/green/blue multipliers).
    static std::vector<ui::Text*> runs(DialogBox& box, int line) {
        std::vector<ui::Text*> out;
        auto& sp = box.lineSprite(line);
        for (int i = 0; i < sp.numChildren(); ++i) out.push_back(static_cast<ui::Text*>(sp.getChildAt(i)));
        return out;
    }
    static int typed(DialogBox& box) {
        int n = 0;
        for (int l = 0; l < box.numLines(); ++l)
            for (auto* r : runs(box, l)) n += r->length();
        return n;
    }
};

} // namespace

TEST_F(DialogBoxTest, ColourCodeStartsANewRunWithoutCostingAFrame) {
    auto box = open(bytes({1, 'H', 'i', 4}) + "there");
    EXPECT_EQ(typed(*box), 1) << "setText typed the first character";
    ui.step();
    EXPECT_EQ(typed(*box), 2);
    ui.step();
    auto r = runs(*box, 0);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1]->x, 20);
    EXPECT_EQ(r[1]->length(), 1) << "the code and the t in the same frame";
    EXPECT_DOUBLE_EQ(r[1]->colorTransform.greenMultiplier, 0xE0 / 255.0);
    EXPECT_DOUBLE_EQ(r[0]->colorTransform.greenMultiplier, 1);
}

TEST_F(DialogBoxTest, ExplicitColourAndLineBreak) {
    auto box = open(bytes({7, 255, 128, 0, 'a', 10, 'b'}));
    auto r = runs(*box, 0);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0]->colorTransform.greenMultiplier, 128 / 255.0);
    ui.step();  // the line break takes a frame
    EXPECT_TRUE(runs(*box, 1).empty());
    ui.step();
    ASSERT_EQ(runs(*box, 1).size(), 1u);
    EXPECT_EQ(runs(*box, 1)[0]->x, 0);
}

TEST_F(DialogBoxTest, PauseHoldsTypingAndHeldInputCutsItShort) {
    auto box = open(bytes({'a', 197, 'b', 'c'}));
    ui.step();  // reads the pause
    ui.step(5);
    EXPECT_EQ(typed(*box), 1);
    ui.step();
    EXPECT_EQ(typed(*box), 2);
    auto held = open(bytes({'a', 197, 'b', 'c', 'd', 'e'}));
    ui.step();  // reads the pause
    ui.keyDown(Key::LEFT);
    ui.step();  // the key is seen by the frames after the one it falls in
    EXPECT_EQ(typed(*held), 1);
    ui.step();
    EXPECT_EQ(typed(*held), 4) << "held input: no pause and three bytes a frame";
    ui.keyUp(Key::LEFT);
}

TEST_F(DialogBoxTest, InstantStretchTypesInOneFrame) {
    auto box = open(bytes({'a', 192, 'x', 'y', 'z', 192, 'b'}));
    ui.step();
    EXPECT_EQ(typed(*box), 4);
}

TEST_F(DialogBoxTest, InstantStretchLeftOpenEndsWithThePage) {
    // The switch is never turned off: typing must stop at the end of the text.
    auto box = open(bytes({'a', 192, 'x', 'y'}));
    ui.step();
    EXPECT_EQ(typed(*box), 3);
    EXPECT_FALSE(box->typing());
}

TEST_F(DialogBoxTest, InstantTypingNeverRunsPastTheLastLine) {
    std::string text = "a" + bytes({192});
    for (int i = 0; i < 6; ++i) text += "line" + bytes({10});
    auto box = open(text, nullptr, 2);
    ui.step();
    EXPECT_FALSE(box->typing());
    EXPECT_EQ(typed(*box), 9) << "a and line on the first line, line on the second, nothing more";
}

// A click completes a typing page and dismisses a typed one, however quick: a click held
// over a frame, or one pressed and released between two frames.
TEST_F(DialogBoxTest, AClickCompletesThePageAndTheNextDismissesIt) {
    struct Click {
        const char* what;
        void (UiStage::*make)(double, double);
    };
    for (const Click& c : {Click{"held over a frame", &UiStage::tap}, Click{"quicker than a frame", &UiStage::click}}) {
        SCOPED_TRACE(c.what);
        int closes = 0;
        auto box = open("Hello there, traveller", [&](DialogBox&) { return ++closes, true; });
        (ui.*c.make)(160, 100);
        EXPECT_EQ(typed(*box), 22) << "the release shows the rest of the page";
        ui.step(3);
        EXPECT_EQ(closes, 0) << "the click that completes a page does not dismiss it";
        EXPECT_FALSE(box->typing());
        (ui.*c.make)(160, 100);
        ui.step(2);
        EXPECT_EQ(closes, 1) << "a click on a typed page dismisses it";
        EXPECT_TRUE(box->isClosing());
        ui.step(6);
    }
}

// A press that speeds the typing up to the page's end was meant to show the page: its
// release leaves the page up; the next click dismisses it.
TEST_F(DialogBoxTest, AReleaseAfterAPressThatFinishedTypingLeavesThePageUp) {
    int closes = 0;
    auto box = open("Hello there, traveller", [&](DialogBox&) { return ++closes, true; });
    ui.press(160, 100);
    for (int i = 0; i < 20 && box->typing(); ++i) ui.step();
    ASSERT_FALSE(box->typing()) << "held input types three characters a frame";
    ui.step(2);
    ui.release(160, 100);
    ui.step(3);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(box->isClosing());
    ui.tap(160, 100);
    ui.step(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(DialogBoxTest, HoldingInputWithTheArrowShowingDismissesOnTheFifthFrame) {
    auto box = open("Hi", [](DialogBox&) { return true; });
    ui.step(2);
    ASSERT_FALSE(box->typing());
    ui.press(160, 100);
    ui.step(4);
    EXPECT_FALSE(box->isClosing());
    ui.step();
    EXPECT_TRUE(box->isClosing());
    ui.release(160, 100);
}

TEST_F(DialogBoxTest, ADirectionKeyTappedOnATypedPageDismissesIt) {
    for (int key : {Key::LEFT, Key::UP, Key::RIGHT, Key::DOWN, Key::A, Key::W, Key::D, Key::S}) {
        auto box = open("Hi", [](DialogBox&) { return true; });
        ui.step(2);
        ui.keyDown(key);
        ui.step(2);  // seen from the second frame on
        ui.keyUp(key);
        ui.step(3);  // a release stays visible for one more frame
        EXPECT_TRUE(box->isClosing()) << "key " << key;
        ui.step(4);  // slid out
    }
}

// The walk that bumps into a sign holds its key as the sign's box comes up: that key
// dismisses nothing until it has been let go; a fresh press then does.
TEST_F(DialogBoxTest, AKeyStillHeldFromTheWalkThatOpenedTheBoxDoesNotDismissIt) {
    ui.keyDown(Key::DOWN);
    ui.step(2);
    auto box = open("A sign by the road.", [](DialogBox&) { return true; });
    ui.step(60);
    EXPECT_FALSE(box->isClosing()) << "typed out and waiting, the key still held";
    ui.keyUp(Key::DOWN);
    ui.step(3);
    EXPECT_FALSE(box->isClosing()) << "letting the key go does not dismiss it either";
    ui.keyDown(Key::DOWN);
    ui.step(2);
    ui.keyUp(Key::DOWN);
    ui.step(3);
    EXPECT_TRUE(box->isClosing()) << "a fresh press does";
}

TEST_F(DialogBoxTest, OtherKeysDoNotDismiss) {
    auto box = open("Hi", [](DialogBox&) { return true; });
    ui.step(2);
    ui.keyDown(Key::Q);
    ui.step(2);
    ui.keyUp(Key::Q);
    ui.step(3);
    EXPECT_FALSE(box->isClosing());
}

TEST_F(DialogBoxTest, FullLineMovesTheNextCharacterDown) {
    auto box = open(std::string(31, 'x'));
    ui.click(160, 100);
    EXPECT_EQ(runs(*box, 0)[0]->length(), 30);
    EXPECT_EQ(runs(*box, 1)[0]->length(), 1);
    auto exact = open(std::string(30, 'x') + "\ny");
    ui.click(160, 100);
    EXPECT_EQ(runs(*exact, 1)[0]->length(), 1) << "a following line break does not skip a line";
}

TEST_F(DialogBoxTest, ALineOfColouredStretchesIsMeasuredWhole) {
    // "Found a " and a coloured name fill the line: the "!" after them goes below.
    auto box = open("Found a " + bytes({4}) + std::string(22, 'n') + bytes({1}) + "!");
    ui.click(160, 100);
    auto first = runs(*box, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->length() + first[1]->length(), 30);
    ASSERT_EQ(runs(*box, 1).size(), 1u);
    EXPECT_EQ(runs(*box, 1)[0]->length(), 1);

    // A full line whose colour ends just before its line break does not skip a line.
    auto exact = open(std::string(22, 'g') + bytes({5}) + "382K EXP" + bytes({1}) + "\nnext");
    ui.click(160, 100);
    ASSERT_EQ(runs(*exact, 1).size(), 1u);
    EXPECT_EQ(runs(*exact, 1)[0]->length(), 4);

    // Centred, the stretches stand side by side in the middle.
    auto centred = ui.show(std::make_shared<DialogBox>("ab" + bytes({4}) + "cd", nullptr,
                                                       ui::DialogBoxOptions{.alignh = ui::TextAlign::Centre}));
    ui.step(4);
    ui.click(160, 100);
    auto r = runs(*centred, 0);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]->x, (300 - 40) / 2);
    EXPECT_EQ(r[1]->x, r[0]->x + 20);
}

TEST_F(DialogBoxTest, SixLinesInAFourLineBoxStopAfterTheFourth) {
    auto box = open("1\n2\n3\n4\n5\n6");
    ui.click(160, 100);
    EXPECT_EQ(typed(*box), 4);
    EXPECT_FALSE(box->typing());
}

TEST_F(DialogBoxTest, ListShowsEveryPageThenTheFinalCallback) {
    std::vector<std::string> seen;
    bool finished = false;
    auto box = open("one", DialogBox::list({"two", "three"}, [&](DialogBox&) { return finished = true; }));
    for (const char* expected : {"two", "three"}) {
        box->close();
        EXPECT_FALSE(box->isClosing());
        EXPECT_EQ(runs(*box, 0)[0]->charAt(0), expected[0]);
    }
    box->close();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(box->isClosing());
}

TEST_F(DialogBoxTest, CallbackKeepsTheBoxOpenAndTheNextEscapeCloses) {
    int calls = 0;
    auto box = open("page", [&](DialogBox& d) {
        ++calls;
        d.setText("next");
        return false;
    });
    EXPECT_FALSE(box->doClose(true));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(box->doClose(true)) << "the callback field was cleared";
    EXPECT_EQ(calls, 1);
}

TEST_F(DialogBoxTest, CallbackInstalledByTheFirstRunsAfterTheSlideOut) {
    bool after = false;
    auto box = open("x", [&](DialogBox& d) {
        d.setOnClose([&](DialogBox&) { return after = true; });
        return true;
    });
    box->close();
    EXPECT_FALSE(after);
    ui.step(4);
    EXPECT_TRUE(after);
    EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(DialogBoxTest, EitherEndCodeDismissesAndAReplacingPageTypesFromItsStart) {
    for (int end : {ui::TextCode::PAGE, ui::TextCode::CLOSE}) {
        int closes = 0;
        auto box = open(bytes({'a', end}), [&](DialogBox& d) {
            ++closes;
            d.setText("xyz");
            return false;
        });
        ui.step();
        EXPECT_EQ(closes, 1) << "code " << end;
        ui.step();
        auto r = runs(*box, 0);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0]->length(), 2) << "x, then y: no character of the new page skipped; code " << end;
        EXPECT_EQ(r[0]->charAt(1), 'y');
    }
}

TEST_F(DialogBoxTest, EndCodesArePassedOverWhenAClickCompletesThePage) {
    int closes = 0;
    auto box = open(bytes({'a', 'b', ui::TextCode::PAGE, 'c', ui::TextCode::CLOSE}), [&](DialogBox&) { return ++closes, true; });
    ui.click(160, 100);
    EXPECT_EQ(typed(*box), 3);
    EXPECT_EQ(closes, 0);
}

TEST(BreakLines, WrapsAtSpacesAndCutsLongWords) {
    struct Case {
        std::string text;
        int width, maximum;
        std::string lines;
        int answer;
    };
    for (const Case& c : {Case{"Hello brave new world", 10, 10000, "Hello\nbrave new\nworld", 3},
                          Case{std::string(25, 'a'), 10, 10000, std::string(10, 'a') + "\n" + std::string(10, 'a') +
                                                                 "\n" + std::string(5, 'a'), 3},
                          Case{"aa bb cc dd", 2, 2, "aa\nbb\n", 2}, Case{"short", 10, 10000, "short", 1},
                          Case{"ab\ncd efgh ij", 10, 10000, "ab\ncd efgh ij", 2}}) {
        std::string out;
        EXPECT_EQ(DialogBox::breakLines(out, c.text, c.width, 0, c.maximum), c.answer) << c.text;
        EXPECT_EQ(out, c.lines) << c.text;
    }
}

// A notice (a game saved) asks for nothing: it stays off the window stack, so the game goes
// on and a click reaches the screen beneath; it leaves by itself a few seconds after its
// line is typed, or at the next click, but not at the click under way as it opened.
TEST(NoticeTest, LeavesByItselfOrAtTheNextClickAndTakesNoClick) {
    UiStage ui;
    const std::string text = "Game Successfully Saved!";
    auto alone = ui.show(std::make_shared<ui::Notice>(text));
    EXPECT_TRUE(Main::menus.empty()) << "a notice pauses nothing";
    EXPECT_FALSE(alone->mouseEnabled) << "clicks pass through it";
    bool arrow = false;
    for (int i = 0; i < static_cast<int>(text.size()) + ui::Notice::SHOWN_FRAMES; ++i) {
        ui.step();
        arrow = arrow || alone->arrowVisible();
    }
    EXPECT_FALSE(arrow) << "no arrow asks for a click";
    EXPECT_NE(alone->parent(), nullptr) << "it stays its time";
    ui.step(16);
    EXPECT_EQ(alone->parent(), nullptr) << "then slides out by itself";

    ui.press(160, 150);  // the click that saved, still held as the notice comes
    auto clicked = ui.show(std::make_shared<ui::Notice>(text));
    ui.step(6);
    ui.release(160, 150);
    ui.step(6);
    EXPECT_FALSE(clicked->isClosing()) << "the click under way as it opened";
    ui.tap(160, 150);
    ui.step(12);
    EXPECT_EQ(clicked->parent(), nullptr) << "the next click sends it away";
}
