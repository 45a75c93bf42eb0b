/*
 * Steps windows through opening, covering, clicking and closing on a headless stage. A modal
 * window joins Main::menus when it is constructed and leaves when its close begins, while its
 * picture slides in and out on frame events and leaves the stage at the end. A small window
 * subclass counts the close and activate calls and lets a test forbid closing. Positions are
 * logical pixels on a 320 by 224 screen, and a window comes to rest four frames after it is shown.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "shell/Main.h"
#include "ui/Window.h"
#include "kit/MouseEvent.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"

using shell_test::TempFolder;
using ui_test::UiStage;

namespace {

// The window stack as plain pointers, bottom first.
std::vector<ui::Window*> stackEntries() {
    std::vector<ui::Window*> out;
    for (const auto& e : Main::menus) out.push_back(e.get());
    return out;
}

class CountingWindow : public ui::Window {
public:
    CountingWindow(int w, int h, ui::WindowOptions options) : ui::Window(w, h, options) {}
    bool onClose() override {
        ++closed;
        return true;
    }
    void activate() override { ++activated; }
    bool canClose() override { return closable; }
    int closed = 0, activated = 0;
    // Answer to canClose; outside clicks ask it, the close button does not.
    bool closable = true;
};

struct WindowTest : ::testing::Test {
    UiStage ui;
    std::vector<double> slide(ui::Window& w, int frames) {
        std::vector<double> ys;
        for (int i = 0; i < frames; ++i) {
            // The step comes first, so the first entry is the position after one frame and the
            // starting one is left out.
            ui.step();
            ys.push_back(w.y);
        }
        return ys;
    }
};

} // namespace

TEST_F(WindowTest, SlidesInFourFramesFromAboveOrBelow) {
    auto top = ui.show(std::make_shared<CountingWindow>(300, 52, ui::WindowOptions{.align = ui::WindowAlign::Top}));
    EXPECT_EQ(top->x, 10);
    EXPECT_EQ(top->y, -44);
    // The window rests 8 below the top edge and starts its own height higher: 52 / 4 is 13 a
    // frame.
    EXPECT_EQ(slide(*top, 4), (std::vector<double>{-31, -18, -5, 8}));
    EXPECT_TRUE(top->handle_frame());

    auto centred = ui.show(std::make_shared<CountingWindow>(301, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    EXPECT_EQ(centred->x, 9.5);
    // From 216 to the centred (224 - 100) / 2 = 62 is 154, or 38.5 a frame.
    EXPECT_EQ(slide(*centred, 4), (std::vector<double>{177.5, 139, 100.5, 62}));

    auto bottom = ui.show(std::make_shared<CountingWindow>(100, 52, ui::WindowOptions{.align = ui::WindowAlign::Bottom}));
    EXPECT_EQ(bottom->x, 110);
    slide(*bottom, 5);
    // 224 - 52 - 8; the fifth frame shows that it stays there.
    EXPECT_EQ(bottom->y, 164);
}

TEST_F(WindowTest, ModalWindowPausesFromConstructionAndLeavesTheStackOnClose) {
    auto lower = std::make_shared<CountingWindow>(100, 50, ui::WindowOptions{.align = ui::WindowAlign::Centre});
    ASSERT_EQ(Main::peekLast(), lower.get()) << "on the stack before it is shown";
    auto upper = std::make_shared<CountingWindow>(100, 50, ui::WindowOptions{.align = ui::WindowAlign::Centre});
    EXPECT_TRUE(lower->isPaused());
    EXPECT_FALSE(upper->isPaused());
    upper->beginClose();
    // upper is off the stack although no frame has run, and its removal activates lower.
    EXPECT_EQ(stackEntries(), (std::vector<ui::Window*>{lower.get()}));
    EXPECT_EQ(lower->activated, 1);
    EXPECT_TRUE(upper->isClosing());
    auto free = std::make_shared<CountingWindow>(100, 50, ui::WindowOptions{.align = ui::WindowAlign::Centre, .modal = false});
    EXPECT_EQ(Main::menus.size(), 1u) << "a window that is not modal never touches the stack";
}

TEST_F(WindowTest, ClosingHalfWayTurnsBackAndEndsOnce) {
    auto w = ui.show(std::make_shared<CountingWindow>(100, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    ui.step(2);
    ASSERT_EQ(w->y, 139);
    w->beginClose();
    // The way out retraces the way in at the same 38.5 a frame, so two frames in need two frames
    // out.
    EXPECT_EQ(slide(*w, 2), (std::vector<double>{177.5, 216}));
    EXPECT_EQ(w->closed, 1);
    EXPECT_EQ(w->parent(), nullptr);
    ui.step(3);
    EXPECT_EQ(w->closed, 1);
}

TEST_F(WindowTest, OutsideClickClosesButADragOutOfTheContentDoesNot) {
    auto w = ui.show(std::make_shared<CountingWindow>(100, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre}));  // content (110, 62)-(210, 162)
    ui.step(5);
    ui.press(150, 100);
    ui.release(5, 5);
    EXPECT_FALSE(w->isClosing()) << "pressed inside, released outside";
    ui.press(210, 162);
    ui.release(210, 162);
    EXPECT_FALSE(w->isClosing()) << "the right and bottom edges count as inside";
    w->closable = false;
    ui.click(5, 5);
    EXPECT_FALSE(w->isClosing()) << "canClose forbids it";
    w->closable = true;
    ui.click(5, 5);
    EXPECT_TRUE(w->isClosing());
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(WindowTest, CloseButtonClosesEvenWhenOutsideClicksMayNot) {
    auto w = ui.show(std::make_shared<CountingWindow>(100, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre, .closeButton = true}));
    w->closable = false;
    ui.step(5);
    ASSERT_NE(w->getCloseButton(), nullptr);
    // The button's square straddles the top-right corner: (194, 46) to (226, 78).
    ui.click(224, 48);
    // (224, 48) is also outside the content, where closable blocks an outside click, so it must be
    // the button that closed the window.
    EXPECT_TRUE(w->isClosing());
}

TEST_F(WindowTest, CoveredWindowIgnoresReleasesUntilActivatedAgain) {
    auto lower = ui.show(std::make_shared<CountingWindow>(100, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    auto upper = ui.show(std::make_shared<CountingWindow>(50, 50, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    ui.step(5);
    // Handed to lower directly, because a click on the stage would reach upper as well.
    lower->mouse_up(*std::make_shared<kit::MouseEvent>(kit::MouseEvent::MOUSE_UP, 0, 0, false));
    EXPECT_FALSE(lower->isClosing());
    upper->beginClose();
    EXPECT_EQ(lower->activated, 1);
    ui.step(5);
    ui.click(5, 5);
    EXPECT_TRUE(lower->isClosing());
}

TEST_F(WindowTest, RemovedAndAddedAgainListensOnce) {
    auto w = ui.show(std::make_shared<CountingWindow>(100, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    ui.screen->removeChild(w.get());
    ui.show(w);
    ui.step();
    // 216 - 38.5; a second listener would have moved it to 139.
    EXPECT_EQ(w->y, 177.5) << "one step a frame, not two";
}

TEST(WindowWithoutMedia, OpensWithoutItsPictures) {
    TempFolder empty;  // no fonts, no frame texture, no sprite sheet
    // These are static and may still hold pictures loaded by an earlier test, which would hide the
    // empty folder.
    auto forget = [] {
        ui::Frame::bg.reset();
        Main::core_img.reset();
        Main::core.reset();
        ui::Text::forgetFonts();
    };
    forget();
    // Declared outside the macro so that it outlives the statement.
    std::shared_ptr<ui::DialogBox> box;
    EXPECT_NO_THROW(box = std::make_shared<ui::DialogBox>(
                        "Corrupted Save File", nullptr,
                        ui::DialogBoxOptions{.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::Textured}));
    EXPECT_EQ(Main::peekLast(), box.get());
    box.reset();
    forget();
}
