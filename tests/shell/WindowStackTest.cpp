/*
 * Drives the controller's stack of open windows together with what surrounds it: the start-up
 * fade, the refitting of the screen, changes of view, the Escape key, the credits and the
 * game-over screen. A window enters the static stack Main::menus when it is constructed, and a
 * null entry is a pause token; being shown on the stage is a separate step. The tests build stacks
 * from small windows that count what they are asked, call the controller's static functions or
 * press Escape, and compare what is left. Frames have to be stepped wherever a fade, a mosaic or a
 * queued window is involved.
 */
#include <gtest/gtest.h>

#include "ShellStage.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "kit/Shape.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"
#include "world/Followers.h"

using shell_test::ShellStage;

namespace {

// The window stack as plain pointers, bottom first.
std::vector<ui::Window*> stackEntries() {
    std::vector<ui::Window*> out;
    for (const auto& e : Main::menus) out.push_back(e.get());
    return out;
}

// A window that refuses a forced close a given number of times, and counts what it is asked.
class TestWindow : public ui::Window {
public:
    explicit TestWindow(int refusals = 0) : ui::Window(100, 50, {.align = ui::WindowAlign::Centre}), refusals(refusals) {}
    // Only forced closes use up refusals, and a refusal leaves the window as it was. With none
    // left the base class does the closing, so a window built with 1 stays the first time and goes
    // the second.
    bool doClose(bool force) override {
        ++asked;
        if (force && refusals > 0) {
            --refusals;
            return false;
        }
        return ui::Window::doClose(force);
    }
    bool onClose() override {
        ++closed;
        return true;
    }
    void activate() override { ++activated; }
    int refusals, asked = 0, closed = 0, activated = 0;
};

// A window that, asked to close by force, refuses and opens a question instead.
class AskingWindow : public ui::Window {
public:
    AskingWindow() : ui::Window(100, 50, {.align = ui::WindowAlign::Centre}) {}
    bool doClose(bool force) override {
        if (!force) return ui::Window::doClose(force);
        // Constructing the question already puts it on the stack, above this window; the call
        // after it only queues it to be shown.
        questions.push_back(std::make_shared<TestWindow>());
        Main::openMenuLater(questions.back());
        return false;
    }
    // Holds on to each question, so a test can count how often the window was asked.
    std::vector<std::shared_ptr<TestWindow>> questions;
};

// Adds nothing but a type of its own, by which closeTo can tell it from the other test windows.
class MarkedWindow : public TestWindow {};

struct WindowStackTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override { shell.toTitle(); }
};

} // namespace

TEST(StartUp, FadesFromTheSplashToTheTitleScreenAfterFrame48) {
    ShellStage fresh;
    fresh.headless->step(Main::SPLASH_FRAMES + 11);
    EXPECT_EQ(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr) << "still fading out of the splash";
    // The view changes on exactly this frame, while the screen is black. The 12 frames stepped
    // further down bring the colours back to full.
    fresh.headless->step(1);
    EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(Main::instance->inner->colorTransform.redMultiplier, 0) << "the title appears at the black midpoint";
    fresh.headless->step(12);
    EXPECT_EQ(Main::instance->inner->colorTransform.redMultiplier, 1);
    EXPECT_EQ(Main::player, nullptr);
    EXPECT_EQ(Main::cur_bgm, "Title");
    EXPECT_EQ(Main::SFX_VOL, 1.0);
    EXPECT_EQ(Main::BGM_VOL, 1.0);
}

// A change of the stage's size reaches the controller, which refits the logical screen
// and redraws the black bars around it.
TEST(StartUp, AStageResizeRefitsTheScreenAndItsBars) {
    ShellStage fresh;
    auto& inner = *Main::instance->inner;
    auto& bars = *Main::instance->top;
    EXPECT_EQ(bars.numChildren(), 0) << "640 x 448 is filled exactly";
    // The height still allows only a scale of 2, so the 640 pixels of the screen leave 160 over,
    // 80 on each side. The points tested at 40 and 760 are the middles of those bars.
    fresh.headless->resize(800, 448);
    EXPECT_EQ(Main::scale, 2);
    EXPECT_EQ(inner.scaleX, 2);
    EXPECT_EQ(inner.scaleY, 2);
    EXPECT_EQ(inner.x, 80);
    EXPECT_EQ(inner.y, 0);
    EXPECT_TRUE(bars.hitTestPoint(40, 200));
    EXPECT_TRUE(bars.hitTestPoint(760, 200));
    EXPECT_FALSE(bars.hitTestPoint(400, 200));
    // 200 / 224 is the tighter fit and is rounded down to 0.875. The screen is then 280 x 196,
    // which leaves bars 10 pixels wide at the sides and 2 high above and below.
    fresh.headless->resize(300, 200);
    EXPECT_EQ(inner.scaleX, 0.875);
    EXPECT_EQ(inner.x, 9.5) << "shifted by half a pixel";
    EXPECT_EQ(inner.y, 1.5);
    EXPECT_TRUE(bars.hitTestPoint(150, 1)) << "a bar above";
    EXPECT_TRUE(bars.hitTestPoint(5, 100)) << "and one to the left";
    EXPECT_FALSE(bars.hitTestPoint(150, 100));
    fresh.headless->resize(640, 448);
    EXPECT_EQ(bars.numChildren(), 0);
    EXPECT_EQ(inner.x, 0);
}

// What changes beneath the bars is out of sight: a frame paints nothing there again but
// the pixels along each bar's edges.
TEST(StartUp, WhatChangesBeneathTheBarsIsNotPaintedAgain) {
    ShellStage fresh(1000, 448);  // the logical screen twice its size, bars of 180 pixels left and right
    // Each bar without its outermost pixels: the bars cover 0 to 180 and 820 to 1000, and one
    // pixel is left out at each edge because repainting there is allowed.
    const kit::PixelRect barsWithin[] = {{1, 1, 179, 447}, {821, 1, 999, 447}};
    auto wide = std::make_shared<kit::Shape>();
    wide->graphics().beginFill(0xFFFFFF, 1);
    // Reaches 100 units past the logical screen on both sides, which is 200 pixels at scale 2 and
    // so more than the 180 of a bar. Each change of its alpha therefore touches everything beneath
    // the bars.
    wide->graphics().drawRect(-100, 0, Main::WIDTH + 200, Main::HEIGHT);
    wide->graphics().endFill();
    Main::instance->inner->addChild(wide);
    fresh.headless->render();
    fresh.headless->render();  // the frame after a change paints it again
    for (double alpha : {0.5, 0.25}) {
        wide->alpha = alpha;
        fresh.headless->render();
        // Without this the loop below would pass on a frame that painted nothing at all.
        ASSERT_FALSE(fresh.headless->painted().empty());
        for (const kit::PixelRect& r : fresh.headless->painted())
            for (const kit::PixelRect& bar : barsWithin)
                EXPECT_TRUE(r.intersected(bar).isEmpty()) << r.x0 << "," << r.y0 << " to " << r.x1 << "," << r.y1;
    }
}

TEST_F(WindowStackTest, SetViewDropsEveryWindowWithoutClosingThem) {
    auto a = std::make_shared<TestWindow>(), b = std::make_shared<TestWindow>(), queued = std::make_shared<TestWindow>();
    Main::instance->inner->addChild(a);
    Main::instance->inner->addChild(b);
    Main::openMenuLater(queued);
    Main::pause(nullptr);
    // The two windows shown, the queued one and the pause token.
    ASSERT_EQ(Main::menus.size(), 4u);
    Main::instance->setView(std::make_shared<MainMenu>(), false);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(Main::open_menu, nullptr);
    // The queue has to be emptied along with the stack, or this frame would still put the queued
    // window on the new view.
    shell.headless->step();
    EXPECT_EQ(queued->parent(), nullptr) << "nothing is shown on the next frame";
    EXPECT_EQ(a->closed + b->closed + queued->closed, 0);
    EXPECT_EQ(Main::instance->inner->numChildren(), 1);
}

TEST_F(WindowStackTest, QueuedWindowsShowNextFrameAndASecondWithdrawsTheFirst) {
    auto first = std::make_shared<TestWindow>(), second = std::make_shared<TestWindow>();
    Main::openMenuLater(first);
    Main::openMenuLater(second);
    // The first window leaves the stack as well as the queue, before any frame has run.
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{second.get()}));
    shell.headless->step();
    EXPECT_EQ(second->parent(), Main::instance->inner.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(Main::instance->inner->getChildAt(Main::instance->inner->numChildren() - 1), second.get());
}

// One entry of any kind counts as paused, and isPaused2 needs two. The peeks give null both for a
// token and for a place below the bottom of the stack, so null alone does not tell which it was.
TEST_F(WindowStackTest, PauseTokensAndPeeks) {
    Main::pause(nullptr);
    EXPECT_TRUE(Main::isPaused());
    EXPECT_FALSE(Main::isPaused2());
    EXPECT_EQ(Main::peekSecond(), nullptr);
    auto w = std::make_shared<TestWindow>();
    EXPECT_TRUE(Main::isPaused2());
    EXPECT_EQ(Main::peekLast(), w.get());
    EXPECT_EQ(Main::peekSecond(), nullptr);  // the token
    EXPECT_EQ(Main::peekThird(), nullptr);
    // Takes the token out from beneath the window, so an entry need not be on top to be removed.
    Main::unpause(nullptr);
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{w.get()}));
    EXPECT_EQ(w->activated, 1) << "the top is activated after a removal";
    auto stranger = std::make_shared<TestWindow>();
    // Constructing the stranger pushed it, so it is popped by hand to make a window the stack does
    // not hold. Unpausing it removes nothing, yet the top is activated once more.
    Main::menus.pop_back();
    Main::unpause(stranger.get());
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{w.get()}));
    EXPECT_EQ(w->activated, 2);
}

// The top entry is the one that goes, whatever equal entries lie below it.
TEST_F(WindowStackTest, CloseLastTakesTheTopEntryNotAnEqualOneBelow) {
    // Builds token, window, token. A removal that searched from the bottom for an equal entry
    // would lift the lower token and leave the window under a token.
    Main::pause(nullptr);
    auto w = std::make_shared<TestWindow>();
    Main::pause(nullptr);
    Main::closeLast();
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{nullptr, w.get()})) << "the upper token is lifted";
    EXPECT_EQ(w->asked, 0) << "a token is not asked anything";
    EXPECT_EQ(w->activated, 1);

    auto other = std::make_shared<TestWindow>();
    // Assigned directly, because constructing a window pushes it only once. Removing the lower
    // copy would leave the other window below this one instead of on top.
    Main::menus = {w, other, w};  // the same window twice
    Main::closeLast();
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{w.get(), other.get()}));
    EXPECT_EQ(other->activated, 1);
}

TEST_F(WindowStackTest, CloseAllStopsAtTheFirstRefusal) {
    auto below = std::make_shared<TestWindow>();
    auto paged = std::make_shared<TestWindow>(1);
    // The refusal ends the whole call, so the window below stays too. The second call asks again,
    // finds no refusals left and empties the stack.
    Main::closeAll();
    EXPECT_EQ(paged->asked, 1);
    EXPECT_EQ(Main::menus.size(), 2u);
    Main::closeAll();
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_TRUE(paged->isClosing());
    EXPECT_TRUE(below->isClosing());
}

// Each refusal puts a fresh question on top, so a loop that ran until the stack was empty would
// close the question, ask again and never finish. What remains is the asking window and its one
// question.
TEST_F(WindowStackTest, CloseAllEndsOverAWindowThatAlwaysAsksBack) {
    auto asking = std::make_shared<AskingWindow>();
    Main::closeAll();
    EXPECT_EQ(asking->questions.size(), 1u) << "asked once, not for ever";
    EXPECT_EQ(Main::menus.size(), 2u);
}

TEST_F(WindowStackTest, CloseToAndGetWindow) {
    auto bottom = std::make_shared<TestWindow>();
    auto marked = std::make_shared<MarkedWindow>();
    auto t1 = std::make_shared<TestWindow>(), t2 = std::make_shared<TestWindow>();
    // Closes from the top down to and including the nearest window of that type: both plain
    // windows above it go, then the marked one, and the bottom window is left and activated once.
    Main::closeTo<MarkedWindow>();
    EXPECT_TRUE(marked->isClosing());
    EXPECT_TRUE(t2->isClosing());
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{bottom.get()}));
    EXPECT_EQ(bottom->activated, 1);
    // No window of this type is on the stack, so nothing stops the closing and the stack ends up
    // empty.
    Main::closeTo<GameOver>();
    EXPECT_TRUE(Main::menus.empty());
    auto child = std::make_shared<kit::Sprite>();
    auto inner = std::make_shared<kit::Sprite>();
    inner->addChild(child);
    t1->addChild(inner);
    // The search climbs through parents, here two levels. It starts above the object given, so a
    // window that was never added to the stage yields null for itself.
    EXPECT_EQ(Main::getWindow(child.get()), t1.get());
    EXPECT_EQ(Main::getWindow(t1.get()), nullptr);
}

TEST_F(WindowStackTest, EscapeClosesTheTopWindowUnlessItRefuses) {
    auto below = std::make_shared<TestWindow>(), top = std::make_shared<TestWindow>(1);
    shell.escape();
    EXPECT_EQ(Main::menus.size(), 2u) << "the refusing window stays";
    shell.escape();
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{below.get()}));
    EXPECT_EQ(below->activated, 1);
    // Now a token lies on top of the remaining window. Escape neither lifts it nor reaches past it
    // to the window beneath.
    Main::pause(nullptr);
    shell.escape();
    EXPECT_EQ(Main::menus.size(), 2u) << "a pause token is not lifted by Escape";
}

TEST_F(WindowStackTest, EscapeOnTheTitleDoesNothingAndCancelsAPlacementFirst) {
    auto view = Main::instance->getView();
    shell.escape();
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(Main::open_menu, nullptr);
    EXPECT_EQ(Main::instance->getView(), view);
    int placed = 0, cancelled = 0;
    // A placement is pending while this callback is set. It captures the counters by reference, so
    // Escape clearing it also matters for the test: a callback left set would outlive them.
    world::Followers::onBump = [&](world::Followers* party, int, int, int32_t) { ++(party ? placed : cancelled); };
    shell.escape();
    EXPECT_FALSE(world::Followers::onBump) << "the placement is given up";
    EXPECT_EQ(cancelled, 1) << "its box is told, with no party";
    EXPECT_EQ(placed, 0) << "and nothing is placed";
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(WindowStackTest, EscapeLeavesCreditsOnceAndTitleChoicesOpenWindows) {
    int ended = 0;
    Main::showCredits([&] { ++ended; });
    shell.escape();
    EXPECT_EQ(ended, 0) << "no key reaches a view while the mosaic hides it";
    // The same key press counts only after these frames, since the credits came in by a mosaic.
    shell.pastMosaic();
    shell.escape();
    EXPECT_EQ(ended, 1);
    // More frames than the credits need to scroll to their end, so that reaching the end after
    // Escape would show up as a second report.
    shell.headless->step(1400);
    EXPECT_EQ(ended, 1) << "the end is reported once";
    Main::instance->returnToTitle();
    shell.pastMosaic();
    auto* title = dynamic_cast<MainMenu*>(Main::instance->getView());
    ASSERT_NE(title, nullptr);
    title->onSelect(2);
    EXPECT_EQ(Main::menus.size(), 1u);
    // A frame for the chosen window to be shown before Escape is sent to it.
    shell.headless->step();
    shell.escape();
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(WindowStackTest, CreditsScrollToTheirEnd) {
    int ended = 0;
    auto credits = std::make_shared<Credits>([&] { ++ended; });
    Main::instance->setView(credits, false);
    // The text moves up by one unit a frame from the first frame on, and the end is reported on
    // frame 1301, one after the text has reached -1300.
    shell.headless->step(1300);
    EXPECT_EQ(credits->credits->y, -1300);
    EXPECT_EQ(ended, 0);
    shell.headless->step(1);
    EXPECT_EQ(ended, 1);
    shell.headless->step(5);
    EXPECT_EQ(ended, 1);
}

// Leaving the game-over screen goes back to the autosave, and says so; without one the loader
// takes, the player lands on the title screen instead of staying on the game-over screen.
TEST_F(WindowStackTest, LeavingGameOverLoadsTheAutosaveOrFallsBackToTheTitle) {
    enum Autosave { NONE, DAMAGED, GOOD };
    for (Autosave autosave : {NONE, DAMAGED, GOOD}) {
        // The path lies in the test's own working folder. Clearing it for each case keeps one
        // case's autosave from being loaded in the next.
        std::filesystem::remove_all("saves");
        Main::newGame("Orla", 0, 1, 3);
        // A file that exists but cannot be loaded has to lead to the title just as a missing one
        // does.
        if (autosave == DAMAGED) Main::saveFile("autosave", kit::ByteArray::fromString("not a saved game"));
        if (autosave == GOOD) {
            ASSERT_TRUE(Main::autosave());
        }
        Main::showGameOver();
        shell.pastMosaic();
        ASSERT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
        // Starts the return to the autosave or the title, which again comes in by a mosaic that
        // has to run out before the view is looked at.
        shell.escape();
        shell.pastMosaic();
        bool atTitle = dynamic_cast<MainMenu*>(Main::instance->getView()) != nullptr;
        EXPECT_EQ(atTitle, autosave != GOOD) << "autosave case " << autosave;
        if (autosave == GOOD) {
            // The game brought back says so, and nothing else waits.
            auto* box = dynamic_cast<ui::DialogBox*>(Main::menus.empty() ? nullptr : Main::peekLast());
            ASSERT_NE(box, nullptr);
            // Compares the first eight characters only, so the rest of the message is not checked
            // here.
            EXPECT_EQ(box->getText().substr(0, 8), std::string(GameOver::BROUGHT_BACK).substr(0, 8));
            // The message is dismissed first, so that the checks below, that no window is left,
            // hold for this case too.
            Main::closeAll();
            shell.headless->step(12);
        }
        EXPECT_EQ(Main::open_menu, nullptr) << "no message about the refused file, case " << autosave;
        EXPECT_TRUE(Main::menus.empty());
    }
}
