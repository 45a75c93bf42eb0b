/*
 * Drives a slider and a spinner on a test stage with mouse presses, moves and stepped frames, and
 * checks the values they end up with. The slider is tested through a small subclass that supplies
 * the drag step and counts its calls. Positions are stage pixels, so the slider tests add the
 * bar's left edge, 7, to the thumb position they aim for.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "kit/MouseEvent.h"
#include "ui/Slider.h"
#include "ui/Spinner.h"
#include "ui/Text.h"
#include "ui/Window.h"

using ui_test::UiStage;

namespace {

// A slider whose value is the thumb's x, as the game's sliders place it.
class TestSlider : public ui::Slider {
public:
    using ui::Slider::Slider;
    // Turns the stage position into the slider's own coordinates and takes off the grab offset, so
    // the thumb keeps its place under the pointer. The clamp holds it on the bar.
    void drag(kit::MouseEvent& e) override {
        ++drags;
        thumb->x = std::clamp(globalToLocal({e.stageX, e.stageY}).x - offX, 0.0, double(WIDTH));
    }
    int drags = 0;
};

struct ControlsTest : ::testing::Test {
    UiStage ui;
};

} // namespace

TEST_F(ControlsTest, SliderPressOnTheBarJumpsAndDragsUntilAnyRelease) {
    auto s = ui.show(std::make_shared<TestSlider>(306));  // bar at (7, 172)
    ui.press(107, 175);
    EXPECT_EQ(s->drags, 1);
    EXPECT_EQ(s->thumbSprite().x, 100);
    ui.move(157, 175);
    EXPECT_EQ(s->thumbSprite().x, 150);
    // Released far from the bar on purpose: the drag must end wherever the button comes up.
    ui.release(300, 10);
    EXPECT_FALSE(s->dragging());
    ui.move(57, 175);
    EXPECT_EQ(s->thumbSprite().x, 150) << "moves after the release do not drag";
}

TEST_F(ControlsTest, SliderPressOnTheThumbKeepsTheGrabOffset) {
    auto s = ui.show(std::make_shared<TestSlider>(306));
    s->thumbSprite().x = 100;
    ui.press(7 + 100 + 2, 175);  // 2 pixels right of the thumb's origin
    EXPECT_EQ(s->grabOffset(), 2);
    EXPECT_EQ(s->drags, 0);
    // Pointer at 159, less the bar's 7 and the grab offset 2, puts the thumb at 150.
    ui.move(7 + 150 + 2, 175);
    EXPECT_EQ(s->thumbSprite().x, 150);
}

TEST_F(ControlsTest, SliderReactsOnlyWhenItsWindowIsOnTop) {
    auto owner = std::make_shared<ui::Window>(300, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::None});
    auto s = std::make_shared<TestSlider>(306, owner.get());
    auto free = ui.show(std::make_shared<TestSlider>(306));
    EXPECT_FALSE(s->isPaused());
    EXPECT_TRUE(free->isPaused()) << "without a window it waits while any window is open";
    // Making the window is enough to put it on the stack above owner, which pauses the owner's
    // slider.
    auto cover = std::make_shared<ui::Window>(10, 10, ui::WindowOptions{.align = ui::WindowAlign::Centre});
    EXPECT_TRUE(s->isPaused());
}

TEST_F(ControlsTest, SpinnerStepsAtThePressThenRepeatsFromTheTenthFrame) {
    auto sp = ui.show(std::make_shared<ui::Spinner>(1, 3, 3));
    int changes = 0;
    sp->onChange = [&](ui::Spinner& s) {
        ++changes;
        EXPECT_EQ(&s, sp.get());
    };
    kit::MouseEvent press(kit::MouseEvent::MOUSE_DOWN, 0, 0, true);
    sp->up(press);
    EXPECT_EQ(sp->getValue(), 3) << "at the maximum";
    // Ends the press on up; otherwise the next one would count as a press during a repeat.
    ui.release(300, 200);
    sp->down(press);
    EXPECT_EQ(sp->getValue(), 2);
    ui.step(8);
    EXPECT_EQ(sp->getValue(), 2);
    ui.step(1);
    EXPECT_EQ(sp->getValue(), 2);
    ui.step(1);
    EXPECT_EQ(sp->getValue(), 1) << "the tenth frame after the press";
    ui.step(5);
    EXPECT_EQ(sp->getValue(), 1);
    // The steps 3 to 2 and 2 to 1; the press at the maximum reported nothing.
    EXPECT_EQ(changes, 2);
    sp->down(press);
    EXPECT_EQ(sp->getValue(), 1) << "a press during a repeat only changes the direction";
}

TEST_F(ControlsTest, SpinnerSetValueIsNotClampedAndSetMaxLeavesTheValue) {
    ui::Spinner sp(0, 5, 2);
    sp.setValue(10);
    EXPECT_EQ(sp.valueText().length(), 2);
    // Already past the maximum of 5, the value neither rises nor is pulled back.
    sp.valUp();
    EXPECT_EQ(sp.getValue(), 10);
    sp.valDown();
    EXPECT_EQ(sp.getValue(), 9);
    sp._setMax(3);
    EXPECT_EQ(sp.getValue(), 9);
    EXPECT_EQ(sp.valueText().charAt(0), '9');
}

TEST_F(ControlsTest, SpinnerButtonsArePressedByTheMouse) {
    auto sp = ui.show(std::make_shared<ui::Spinner>(0, 9, 4));
    ui.press(90, 10);  // the up button's frame (68, 0)-(114, 26)
    EXPECT_EQ(sp->getValue(), 5);
    ui.release(90, 10);
    ui.press(90, 40);
    EXPECT_EQ(sp->getValue(), 4);
}
