// Coordinates, bounds, colour and drawing through the display tree.
#include <gtest/gtest.h>

#include "kit/Bitmap.h"
#include "kit/HeadlessStage.h"
#include "kit/Sprite.h"

namespace {

// x and y place the rectangle within the sprite's own drawing; the sprite itself stays at (0, 0)
// until a test moves it.
std::shared_ptr<kit::Sprite> filledBox(double x, double y, double w, double h, uint32_t rgb = 0xFFFFFF) {
    auto s = std::make_shared<kit::Sprite>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

TEST(DisplayTransform, LocalAndGlobalPointsRoundTripThroughMirrorsRotationsAndScales) {
    auto root = std::make_shared<kit::Sprite>();
    auto mid = root->addChild(std::make_shared<kit::Sprite>());
    auto leaf = mid->addChild(std::make_shared<kit::Sprite>());
    root->x = 100;
    root->y = 50;
    root->scaleX = root->scaleY = 2;
    mid->x = 10;
    mid->rotation = 90;
    leaf->scaleX = -1;
    leaf->y = 3;
    // leaf (1, 0) → mirrored (-1, 3) → rotated (-3, -1) + (10, 0) → ×2 + (100, 50)
    kit::Point g = leaf->localToGlobal({1, 0});
    EXPECT_DOUBLE_EQ(g.x, 114);
    EXPECT_DOUBLE_EQ(g.y, 48);
    // A turn that is no multiple of 90 and unequal scales now join the mirror left from above, so
    // the way back needs a full inverse.
    mid->rotation = 33.3;
    leaf->scaleY = 0.75;
    for (kit::Point p : {kit::Point{0, 0}, kit::Point{-7.25, 3.5}, kit::Point{1e4, -2e3}}) {
        kit::Point back = leaf->globalToLocal(leaf->localToGlobal(p));
        // The tolerance grows with the coordinate: 1e-9 at 0, about 1e-5 at 10000.
        EXPECT_NEAR(back.x, p.x, 1e-9 * (1 + std::abs(p.x)));
        EXPECT_NEAR(back.y, p.y, 1e-9 * (1 + std::abs(p.y)));
    }
}

TEST(DisplayTransform, MatrixSetAndReadKeepsMirrorAndRotation) {
    kit::Sprite s;
    // The same matrix could also be read as a turn of 180 with scales 2 and -3, so the checks pin
    // down which reading is chosen.
    s.setTransformMatrix({-2, 0, 0, 3, 5, 6});
    EXPECT_EQ(s.scaleX, -2); // a plain mirror keeps its sign where it was
    EXPECT_EQ(s.scaleY, 3);
    EXPECT_EQ(s.rotation, 0);
    kit::Sprite r;
    r.rotation = 30;
    r.scaleX = 2;
    r.scaleY = -0.5;
    r.x = 7;
    kit::Matrix m = r.transformMatrix();
    kit::Sprite copy;
    copy.setTransformMatrix(m);
    // Matrices are compared, not scales and rotation, because different sets of those can give the
    // same matrix.
    kit::Matrix again = copy.transformMatrix();
    for (double* p : {&m.a, &m.b, &m.c, &m.d, &m.tx, &m.ty}) {
        size_t i = p - &m.a;
        EXPECT_NEAR((&again.a)[i], *p, 1e-12);
    }
}

TEST(DisplayTransform, BoundsIncludeChildrenInTheParentsCoordinates) {
    auto parent = filledBox(0, 0, 10, 10);
    auto child = parent->addChild(filledBox(0, 0, 4, 30));
    child->x = 20;
    child->scaleX = 2;
    // The child reaches from 20 to 20 + 4 × 2 = 28, and the parent's own box starts at 0.
    EXPECT_DOUBLE_EQ(parent->width(), 28);
    EXPECT_DOUBLE_EQ(parent->height(), 30);
    parent->scaleY = 0.5;
    // The size counts the sprite's own scale: 30 × 0.5 = 15.
    EXPECT_DOUBLE_EQ(parent->height(), 15);
    // Measured in the parent's coordinates, the child's bounds take in its own scale, 4 × 2 = 8.
    kit::Rectangle b = child->getBounds(parent.get());
    EXPECT_DOUBLE_EQ(b.x, 20);
    EXPECT_DOUBLE_EQ(b.width, 8);
    EXPECT_TRUE(std::make_shared<kit::Sprite>()->getBounds(nullptr).isEmpty());
}

TEST(DisplayTransform, AlphaAndColourTransformsMultiplyDownTheTree) {
    auto outer = std::make_shared<kit::Sprite>();
    auto inner = outer->addChild(std::make_shared<kit::Sprite>());
    outer->alpha = 0.5;
    outer->colorTransform.redMultiplier = 0.25;
    inner->alpha = 0.5;
    inner->colorTransform.redOffset = 40;
    kit::ColorTransform ct = inner->concatenatedColorTransform();
    EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.25);
    // The inner offset passes through the outer multiplier: 40 × 0.25 = 10.
    EXPECT_DOUBLE_EQ(ct.redOffset, 10);
}

TEST(DisplayTransform, StageDrawsChildrenOverTheirParentAndSkipsMasksAndInvisibles) {
    kit::HeadlessStage hs(40, 20);
    auto back = hs.stage().addChild(filledBox(0, 0, 20, 20, 0x0000FF));
    back->addChild(filledBox(5, 5, 5, 5, 0x00FF00));
    hs.stage().addChild(filledBox(30, 0, 10, 10, 0xFF0000))->visible = false;
    auto masked = hs.stage().addChild(filledBox(20, 0, 20, 20, 0xFFFF00));
    // The mask covers x from 20 to 30, the left half of the yellow box. It is added last, so if it
    // were drawn it would show as magenta on top.
    auto mask = hs.stage().addChild(filledBox(20, 0, 10, 20, 0xFF00FF));
    masked->setMask(mask);
    const auto& fb = hs.render();
    EXPECT_EQ(fb.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(fb.getPixel32(7, 7), 0xFF00FF00u);
    EXPECT_EQ(fb.getPixel32(25, 5), 0xFFFFFF00u); // inside the mask: drawn, the mask itself not
    EXPECT_EQ(fb.getPixel32(35, 5), 0xFF000000u); // outside the mask; the hidden red box not drawn
}

TEST(DisplayTransform, SnapshotOfAnOffStageTreeIgnoresItsOwnPlacement) {
    auto tree = filledBox(0, 0, 2, 2, 0xFF0000);
    // Any of these three settings would spoil the picture if it counted: x alone would move the
    // tree out of a bitmap 4 pixels wide. The child's place inside the tree does count, so green
    // starts at x = 2.
    tree->x = 50;
    tree->scaleX = 3;
    tree->alpha = 0.1;
    tree->addChild(filledBox(2, 0, 2, 2, 0x00FF00));
    kit::BitmapData shot(4, 2, false, 0xFF000000);
    shot.draw(*tree);
    EXPECT_EQ(shot.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(shot.getPixel32(3, 0), 0xFF00FF00u);
}

TEST(DisplayTransform, FramebufferFollowsResizeAndSavesAsPng) {
    kit::HeadlessStage hs(8, 4);
    hs.stage().addChild(filledBox(0, 0, 1, 1, 0xFFFFFF));
    hs.resize(16, 8);
    EXPECT_EQ(hs.render().width(), 16);
    std::string path = testing::TempDir() + "headless_stage.png";
    hs.savePng(path);
    auto back = kit::BitmapData::loadPng(path);
    EXPECT_EQ(back->width(), 16);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFFFFFFu);
    // The box covers one pixel, so its neighbour shows the black background.
    EXPECT_EQ(back->getPixel32(1, 0), 0xFF000000u);
}

TEST(DisplayTransform, DraggedSpriteKeepsItsOffsetFromThePointer) {
    kit::HeadlessStage hs(200, 200);
    auto holder = hs.stage().addChild(std::make_shared<kit::Sprite>());
    holder->scaleX = holder->scaleY = 2;
    auto token = holder->addChild(filledBox(0, 0, 10, 10));
    token->x = 10;
    hs.mouseMove(30, 10); // 5 logical pixels right of the token's origin
    // In the holder's coordinates the pointer is at (15, 5) and the token at (10, 0), an offset of
    // (-5, -5). The move to (50, 40) is (25, 20) there, which puts the token at (20, 15).
    token->startDrag();
    hs.mouseMove(50, 40);
    EXPECT_DOUBLE_EQ(token->x, 20);
    EXPECT_DOUBLE_EQ(token->y, 15);
    token->stopDrag();
    // After stopDrag the pointer no longer moves the token.
    hs.mouseMove(0, 0);
    EXPECT_DOUBLE_EQ(token->x, 20);
}

TEST(DisplayTransform, ChildListErrorsAreReportedAndLeaveTheTreeAlone) {
    auto a = std::make_shared<kit::Sprite>();
    auto b = a->addChild(std::make_shared<kit::Sprite>());
    auto stranger = std::make_shared<kit::Sprite>();
    EXPECT_THROW(a->addChildAt(stranger, 5), std::out_of_range);
    EXPECT_THROW(a->removeChild(stranger.get()), std::invalid_argument);
    EXPECT_THROW(a->getChildAt(1), std::out_of_range);
    EXPECT_THROW(b->addChild(a), std::invalid_argument); // a container cannot hold its ancestor
    // The cast picks the overload that takes a plain pointer; a bare nullptr would fit the shared
    // pointer too.
    EXPECT_THROW(a->addChild(static_cast<kit::DisplayObject*>(nullptr)), std::invalid_argument);
    // No shared pointer owns this sprite, so the tree could not share ownership of it.
    kit::Sprite unshared;
    EXPECT_THROW(a->addChild(&unshared), std::invalid_argument);
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_EQ(stranger->parent(), nullptr);

    auto c = a->addChild(std::make_shared<kit::Sprite>());
    // c moves from 1 to 0 and pushes b up to 1; adding c again puts it back at 1, behind b.
    a->setChildIndex(c.get(), 0);
    EXPECT_EQ(a->getChildAt(0), c.get());
    a->addChild(c.get()); // an existing child moves to the top
    EXPECT_EQ(a->getChildIndex(c.get()), 1);
}

} // namespace
