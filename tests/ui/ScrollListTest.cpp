/*
 * Drives the vertical and the horizontal list with presses, moves and frame steps on a headless
 * stage, and checks where their content comes to rest. A move sets a velocity and the frames after
 * it turn that into scrolling, so the content's position is read only after a step. The fixture
 * steps a new list to its resting place first, since the pointer coordinates used here are screen
 * positions.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "ui/HorizScrollList.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"

using ui_test::UiStage;

namespace {

struct ScrollListTest : ::testing::Test {
    UiStage ui;
    std::shared_ptr<ui::ScrollList> open(int h, bool closeButton = false) {
        auto list = ui.show(std::make_shared<ui::ScrollList>(280, h, ui::ScrollOptions{.closeButton = closeButton}));
        ui.step(5);
        return list;
    }
};

} // namespace

TEST_F(ScrollListTest, TallListRestsNearTheTopWithTheHintAndClampsItsScroll) {
    auto list = open(400);
    EXPECT_EQ(list->y, 20);
    EXPECT_TRUE(list->hint().visible);
    // Beside the frame's right edge (x 284), a pixel clear of it, its cells 9 pixels wide so
    // that its 18 run from y 20 to 182, short of the frame's bottom at 188.
    EXPECT_EQ(list->hint().x, 294);
    EXPECT_EQ(list->getBottom(), 184);
    ui.press(100, 150);
    for (int i = 0; i < 20; ++i) {
        // The remainder applies to the whole product: the pointer climbs from 140 to 20, jumps
        // back to 150 at i = 13, then climbs again to 90.
        ui.move(100, 150 - 10 * (i + 1) % 140);
        ui.step();
    }
    ui.release(100, 100);
    ui.step(30);
    // The band shows 184 of the 400 pixels, so the content stops at 184 - 400 = -216.
    EXPECT_GE(list->content().y, -216);
    EXPECT_LE(list->content().y, 0);
    EXPECT_EQ(list->getVelocity(), 0) << "the glide dies out";
    auto shortList = open(100);
    EXPECT_FALSE(shortList->hint().visible);
    EXPECT_EQ(shortList->getBottom(), 100);
}

TEST_F(ScrollListTest, GlideDecaysByAQuarterEachFrame) {
    auto list = open(400);
    ui.press(100, 100);
    ui.move(100, 92);  // velocity -8
    ui.step();
    EXPECT_EQ(list->content().y, -8);
    EXPECT_EQ(list->getVelocity(), -6);
    ui.step();
    EXPECT_EQ(list->content().y, -14);
    ui.release(100, 92);
    ui.step(20);
    // -8, -6, -4.5, -3.375, ... floored each frame, until below one pixel
    EXPECT_EQ(list->content().y, -8 - 6 - 5 - 4 - 3 - 2 - 2 - 2);
}

TEST_F(ScrollListTest, SixteenPixelsMakeADragNotAClick) {
    struct Case {
        double step;
        bool drag;
    };
    // A glide from 4 sums to less than 4 / (1 - 0.75) = 16 however long it runs; one from 5 passes
    // 16 on its sixth frame, at about 16.4.
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        auto list = open(400);
        ui.press(100, 100);
        ui.move(100, 100 - c.step);
        ui.step(8);  // the glide adds 4 + 3 + 2.25 + ... for a step of 4, 5 + 3.75 + ... for 5
        EXPECT_EQ(list->isMoving(), c.drag) << "step " << c.step << " moved " << list->getMoved();
        ui.release(100, 100 - c.step);
        EXPECT_FALSE(list->isMoving());
        list->beginClose();
        ui.step(6);
    }
}

TEST_F(ScrollListTest, OutsideClickClosesButPressesBeginningInsideDoNot) {
    auto list = open(100);  // content (20, 62)-(300, 162)
    ui.press(100, 100);
    ui.release(5, 5);
    EXPECT_FALSE(list->isClosing());
    ui.press(5, 5);
    ui.release(100, 100);
    EXPECT_FALSE(list->isClosing()) << "released on the content";
    ui.click(5, 5);
    EXPECT_TRUE(list->isClosing());
}

TEST_F(ScrollListTest, CloseButtonStartsNoDragAndClosesOnRelease) {
    auto list = open(100, true);  // button square (284, 46)-(316, 78)
    ui.press(300, 60);
    EXPECT_FALSE(list->isMoving());
    ui.release(300, 60);
    EXPECT_TRUE(list->isClosing());
}

TEST_F(ScrollListTest, HorizontalListCentresOnItsVisibleWidthAndScrollsSideways) {
    auto list = ui.show(std::make_shared<ui::HorizScrollList>(600, 100));
    ui.step(5);
    EXPECT_EQ(list->x, 20);
    EXPECT_TRUE(list->hint().visible);
    ui.press(100, 100);
    for (int i = 1; i <= 8; ++i) {
        ui.move(100 - 10 * i, 100);
        ui.step();
    }
    ui.release(20, 100);
    ui.step(30);
    // 280 of the 600 pixels show, hence 280 - 600 = -320. A content left at 0 would pass both
    // bounds, so the strict check after them is what proves it moved.
    EXPECT_GE(list->content().x, -320);
    EXPECT_LE(list->content().x, 0);
    EXPECT_LT(list->content().x, 0);
}
