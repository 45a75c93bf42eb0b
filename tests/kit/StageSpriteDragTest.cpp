// A stage sprite's drag: it hears the stage's moves and the release anywhere only
// between beginDrag and its end, and leaving the stage ends it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/Graphics.h"
#include "kit/HeadlessStage.h"
#include "kit/MouseEvent.h"
#include "kit/StageSprite.h"

namespace {

// A 10 by 10 sprite that starts a drag when pressed and records what it hears until the release.
// Moves are kept as stage x positions, and releases are counted, so a test can tell which events
// reached it.
struct Dragger : kit::StageSprite {
    Dragger() : kit::StageSprite({.presses = true}) {
        graphics().beginFill(0xFFFFFF, 1);
        graphics().drawRect(0, 0, 10, 10);
        graphics().endFill();
    }
    void mouse_down(kit::MouseEvent&) override { beginDrag(); }
    void drag_move(kit::MouseEvent& e) override { moves.push_back(e.stageX); }
    void drag_end(kit::MouseEvent&) override {
        ++ends;
        // The handler closes the drag itself, so a later move or release finds nothing listening.
        endDrag();
    }
    bool heard() const { return isDragging(); }
    std::vector<double> moves;
    int ends = 0;
};

struct StageSpriteDrag : ::testing::Test {
    kit::HeadlessStage hs{100, 100};
    std::shared_ptr<Dragger> d = std::make_shared<Dragger>();
    StageSpriteDrag() { hs.stage().addChild(d); }
};

TEST_F(StageSpriteDrag, MovesAnywhereAreHeardOnlyBetweenThePressAndTheRelease) {
    hs.mouseMove(50, 50);
    // The press lands inside the square; the moves that follow lie outside it, so only the drag
    // can bring them to the sprite.
    hs.mouseDown(5, 5);
    hs.mouseMove(60, 70);
    hs.mouseMove(90, 10);
    hs.mouseUp(90, 10);
    hs.mouseMove(30, 30);
    hs.mouseUp(30, 30);
    // The move to 50 came before the press and the one to 30 after the release, so neither is
    // recorded.
    EXPECT_EQ(d->moves, (std::vector<double>{60, 90}));
    EXPECT_EQ(d->ends, 1);
    EXPECT_FALSE(d->heard());
}

TEST_F(StageSpriteDrag, LeavingTheStageEndsTheDragAndComingBackDoesNotResumeIt) {
    hs.mouseDown(5, 5);
    // Removal ends the drag without calling drag_end, which is why the count of ends stays at 0
    // below.
    hs.stage().removeChild(d.get());
    EXPECT_FALSE(d->heard());
    hs.mouseMove(40, 40);
    hs.mouseUp(40, 40);
    hs.stage().addChild(d);
    hs.mouseMove(50, 50);
    hs.mouseUp(50, 50);
    EXPECT_TRUE(d->moves.empty());
    EXPECT_EQ(d->ends, 0);
}

TEST(StageSpriteDragLifetime, AStageGoneBeforeTheDragEndsLeavesNothingToRemove) {
    auto d = std::make_shared<Dragger>();
    {
        // The inner scope destroys the stage in mid-drag while the outer pointer keeps the sprite
        // alive.
        kit::HeadlessStage hs{100, 100};
        hs.stage().addChild(d);
        hs.mouseDown(5, 5);
        EXPECT_TRUE(d->heard());
    }
    EXPECT_FALSE(d->heard());
    d.reset();  // destroying the sprite must not reach the stage that went first
}

} // namespace
