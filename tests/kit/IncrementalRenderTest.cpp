// The incremental renderer: after every kind of change to the display list the
// framebuffer it keeps equals a full render, pixel for pixel; a frame where nothing
// changed paints nothing; and only the changed part is painted.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/HeadlessStage.h"
#include "kit/IncrementalRenderer.h"
#include "kit/RenderTarget.h"
#include "kit/RichText.h"
#include "kit/RichTextField.h"
#include "kit/Shape.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"

using kit::Bitmap;
using kit::BitmapData;
using kit::HeadlessStage;
using kit::IncrementalRenderer;
using kit::PixelRect;
using kit::RenderTarget;
using kit::RichText;
using kit::Shape;
using kit::Sprite;
using kit::Stage;
using kit::Tilesheet;

namespace {

// A small stage with one of each kind of object: translucent and opaque shapes that
// overlap, two bitmaps sharing one BitmapData, a tile map, a text field, a masked group,
// a stack of translucent rectangles enough for a layer, whose pixels through the layer
// differ from those painted directly (so the frame a layer is first used counts), and an
// opaque panel over part of the glass circle.
struct Scene {
    std::shared_ptr<Stage> stage = Stage::create(96, 64);
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Shape> back = std::make_shared<Shape>();
    std::shared_ptr<Shape> glass = std::make_shared<Shape>();
    std::shared_ptr<BitmapData> shared = BitmapData::create(6, 5, true, 0xFF3366CC);
    std::shared_ptr<Bitmap> left = std::make_shared<Bitmap>(shared);
    std::shared_ptr<Bitmap> right = std::make_shared<Bitmap>(shared);
    std::shared_ptr<BitmapData> sheetPixels = BitmapData::create(8, 4, true, 0xFF20A020);
    Tilesheet sheet{sheetPixels};
    std::shared_ptr<Shape> tiles = std::make_shared<Shape>();
    std::shared_ptr<kit::RichTextField> text;
    std::shared_ptr<Sprite> masked = std::make_shared<Sprite>();
    std::shared_ptr<Shape> maskShape = std::make_shared<Shape>();
    std::shared_ptr<Shape> stack = std::make_shared<Shape>();
    std::shared_ptr<Shape> panel = std::make_shared<Shape>();

    Scene() {
        stage->backgroundColor = 0x102030;
        back->graphics().beginFill(0xC08040);
        back->graphics().drawRect(4, 4, 40, 30);
        glass->graphics().beginFill(0x40A0FF, 0.5);
        glass->graphics().drawCircle(30, 24, 14);
        glass->x = 0.25;  // off the pixel grid
        left->x = 50, left->y = 6;
        right->x = 60, right->y = 6, right->scaleX = 2, right->rotation = 30;
        sheet.addTileRect({0, 0, 4, 4});
        sheet.addTileRect({4, 0, 4, 4});
        sheetPixels->setPixel32(5, 1, 0x80FFFFFF);
        std::vector<float> data;
        for (int i = 0; i < 40; ++i) data.insert(data.end(), {float(i % 10) * 4.f, float(i / 10) * 4.f, float(i % 2)});
        tiles->graphics().drawTiles(sheet, data);  // enough tiles for the graphics to keep a layer
        tiles->x = 50, tiles->y = 40;
        auto font = BitmapData::create(40, 4, true, 0xFFFFFFFF);
        text = std::make_shared<kit::RichTextField>(RichText::Font{font, 4, 4, 33, 1},
                                                    kit::RichTextField::Options{40, 12, 4, true, 0xFFFF00});
        text->setHtmlText("AB<b>CD</b>");
        text->x = 4, text->y = 44;
        maskShape->graphics().beginFill(0);
        maskShape->graphics().drawRect(0, 0, 12, 12);
        maskShape->x = 70, maskShape->y = 30;
        auto inMask = std::make_shared<Shape>();
        inMask->graphics().beginFill(0xFF00FF);
        inMask->graphics().drawRect(64, 24, 30, 30);
        masked->addChild(inMask);
        masked->setMask(maskShape);
        group->addChild(back);
        group->addChild(glass);
        group->addChild(left);
        group->addChild(right);
        group->addChild(tiles);
        group->addChild(text);
        for (int i = 0; i < 40; ++i) {
            stack->graphics().beginFill((0x10305070u * uint32_t(i + 1)) & 0xFFFFFFu, 0.3);
            stack->graphics().drawRect(i % 7, i % 5, 14, 12);
        }
        stack->x = 20, stack->y = 36;
        group->addChild(stack);
        panel->graphics().beginBitmapFill(shared);
        panel->graphics().drawRect(0, 0, 16, 12);
        panel->x = 24, panel->y = 14;
        group->addChildAt(panel, 2);
        stage->addChild(group);
        stage->addChild(masked);
        stage->addChild(maskShape);
    }
};

// A stage rendered frame after frame both ways: incrementally into `shown`, and whole
// into a framebuffer of its own (with layers of its own, as a full render every frame
// would keep them).
struct TwoWays {
    IncrementalRenderer renderer;
    std::unique_ptr<BitmapData> shown, full;

    // One frame both ways; answers the rectangles the incremental render painted.
    const std::vector<PixelRect>& frame(const Stage& stage) {
        int w = stage.stageWidth(), h = stage.stageHeight();
        if (!shown || shown->width() != w || shown->height() != h) {
            shown = std::make_unique<BitmapData>(w, h, false, 0xFF000000);
            full = std::make_unique<BitmapData>(w, h, false, 0xFF000000);
        }
        RenderTarget target(*full, RenderTarget::kCheckLayers);
        stage.render(target);
        return renderer.render(stage, *shown);
    }
    ::testing::AssertionResult same() const {
        for (int y = 0; y < full->height(); ++y)
            for (int x = 0; x < full->width(); ++x)
                if (full->row(y)[x] != shown->row(y)[x])
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                         << shown->row(y)[x] << ", a full render gives "
                                                         << full->row(y)[x];
        return ::testing::AssertionSuccess();
    }
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

const Change kChanges[] = {
    {"x", [](Scene& s) { s.back->x += 3; }},
    {"panel sinks below the glass", [](Scene& s) { s.group->setChildIndex(s.panel.get(), 0); }},
    {"glass rises over the panel", [](Scene& s) { s.group->setChildIndex(s.glass.get(), s.group->numChildren() - 1); }},
    {"panel goes", [](Scene& s) { s.group->removeChild(s.panel.get()); }},
    {"panel turns translucent", [](Scene& s) { s.shared->setPixel32(0, 0, 0x80FFFFFF); }},
    {"layered stack moves", [](Scene& s) { s.stack->x += 0.5; }},
    {"layered stack tinted", [](Scene& s) { s.stack->colorTransform.blueMultiplier = 0.5; }},
    {"sub-pixel y", [](Scene& s) { s.glass->y += 0.4; }},
    {"scale", [](Scene& s) { s.left->scaleY = 1.5; }},
    {"rotation", [](Scene& s) { s.right->rotation = 75; }},
    {"parent moves", [](Scene& s) { s.group->x = -5; }},
    {"hidden", [](Scene& s) { s.glass->visible = false; }},
    {"alpha", [](Scene& s) { s.back->alpha = 0.3; }},
    {"parent alpha to zero", [](Scene& s) { s.group->alpha = 0; }},
    {"colour transform", [](Scene& s) { s.group->colorTransform.redOffset = 60; }},
    {"mask moves", [](Scene& s) { s.maskShape->x -= 9; }},
    {"mask removed", [](Scene& s) { s.masked->setMask(nullptr); }},
    {"child added", [](Scene& s) {
         auto dot = std::make_shared<Shape>();
         dot->graphics().beginFill(0xFFFFFF);
         dot->graphics().drawRect(10, 10, 3, 3);
         s.group->addChildAt(dot, 1);
     }},
    {"child removed", [](Scene& s) { s.group->removeChild(s.glass.get()); }},
    {"children reordered", [](Scene& s) { s.group->setChildIndex(s.glass.get(), 0); }},
    {"graphics redrawn", [](Scene& s) {
         s.glass->graphics().clear();
         s.glass->graphics().lineStyle(3, 0x00FF00);
         s.glass->graphics().drawRect(8, 8, 20, 10);
     }},
    {"shared bitmap painted in place", [](Scene& s) { s.shared->setPixel32(2, 2, 0xFFFFFFFF); }},
    {"shared bitmap rewritten whole", [](Scene& s) {
         std::vector<uint32_t> words(6 * 5, 0xFF20C060);
         s.shared->setPixels(s.shared->rect(), words);
     }},
    {"bitmap swapped", [](Scene& s) { s.left->bitmapData = BitmapData::create(6, 5, true, 0xFF3366CC); }},
    {"tile sheet painted in place", [](Scene& s) { s.sheetPixels->fillRect({0, 0, 2, 2}, 0xFFFF0000); }},
    {"text", [](Scene& s) { s.text->setHtmlText("<font color='#00FF00'>EF</font>"); }},
    {"background", [](Scene& s) { s.stage->backgroundColor = 0x405060; }},
};


class IncrementalChange : public ::testing::TestWithParam<Change> {};

TEST_P(IncrementalChange, RepaintsExactlyWhatAFullRenderShows) {
    Scene s;
    TwoWays both;
    for (int frame = 0; frame < 3; ++frame) both.frame(*s.stage);  // layers made
    EXPECT_TRUE(both.renderer.painted().empty()) << "a frame without changes paints nothing";
    GetParam().apply(s);
    for (int frame = 0; frame < 3; ++frame) {
        both.frame(*s.stage);
        ASSERT_TRUE(both.same()) << GetParam().name << ", frame " << frame;
    }
    EXPECT_TRUE(both.renderer.painted().empty());
}

// A translucent light over the whole stage that fades a little every frame, as the
// title's and the torches' lights do: what lies beneath it is kept as a picture, which
// each kind of change beneath must bring up to date.
TEST_P(IncrementalChange, BeneathALightFadingEveryFrameRepaintsExactlyWhatAFullRenderShows) {
    Scene s;
    auto light = std::make_shared<Shape>();
    light->graphics().beginFill(0xFFF0C0, 0.6);
    light->graphics().drawRect(0, 0, 96, 64);
    s.stage->addChild(light);
    TwoWays both;
    auto fade = [&](int frame) { light->alpha = 0.5 + 0.05 * (frame % 7); };
    for (int frame = 0; frame < 4; ++frame) {
        fade(frame);
        both.frame(*s.stage);
    }
    GetParam().apply(s);
    for (int frame = 4; frame < 8; ++frame) {
        fade(frame);
        both.frame(*s.stage);
        ASSERT_TRUE(both.same()) << GetParam().name << ", frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, IncrementalChange, ::testing::ValuesIn(kChanges), test_names::ByName{});

} // namespace

TEST(IncrementalRender, PaintsOnlyAroundWhatChanged) {
    Scene s;
    TwoWays both;
    ASSERT_EQ(both.frame(*s.stage).size(), 1u);
    EXPECT_EQ(both.renderer.painted()[0], (PixelRect{0, 0, 96, 64})) << "the first frame is painted whole";
    both.frame(*s.stage);
    both.frame(*s.stage);
    s.left->y += 1;  // a 6 x 5 bitmap one pixel down
    const auto& painted = both.frame(*s.stage);
    ASSERT_FALSE(painted.empty());
    long pixels = 0;
    for (const PixelRect& r : painted) {
        EXPECT_TRUE(r.x0 >= 48 && r.x1 <= 58 && r.y0 >= 4 && r.y1 <= 14) << r.x0 << "," << r.y0 << " " << r.x1 << "," << r.y1;
        pixels += long(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    EXPECT_LT(pixels, 120);
    EXPECT_TRUE(both.same());
}

// What a drawing paints opaque follows the bitmaps it reads, as their pixels change
// after it was last asked and back again.
TEST(IncrementalRender, TheOpaquePartOfADrawingFollowsItsBitmapsPixels) {
    auto pixels = BitmapData::create(4, 4, true, 0xFF112233);
    auto sheetPixels = BitmapData::create(4, 4, true, 0xFF445566);
    Tilesheet sheet(sheetPixels);
    sheet.addTileRect({0, 0, 4, 4});
    kit::Graphics g;
    g.beginBitmapFill(pixels);
    g.drawRect(0, 0, 8, 8);
    g.drawTiles(sheet, {20, 0, 0});
    auto area = [&] { kit::Rectangle r = g.opaqueBounds(); return r.width * r.height; };
    EXPECT_EQ(area(), 64);
    pixels->setPixel32(1, 1, 0x80FFFFFF);
    EXPECT_EQ(area(), 16) << "the fill no longer hides; the tile does";
    sheetPixels->setPixel32(2, 2, 0x80FFFFFF);
    EXPECT_EQ(area(), 8) << "the tile's two opaque rows above the clear texel";
    pixels->setPixel32(1, 1, 0xFF112233);
    EXPECT_EQ(area(), 64);
    g.clear();
    g.beginFill(0x102030);
    g.drawRect(0, 0, 2, 3);
    EXPECT_EQ(area(), 6) << "new commands, the same bitmaps' versions";
}

TEST(IncrementalRender, WhatAnOpaquePanelHidesIsNotPainted) {
    Scene s;
    auto under = std::make_shared<Shape>();
    under->graphics().beginFill(0xFFFFFF, 0.5);
    under->graphics().drawRect(0, 0, 4, 4);
    under->x = 30, under->y = 18;  // wholly beneath the panel
    s.group->addChildAt(under, 1);
    TwoWays both;
    for (int frame = 0; frame < 3; ++frame) both.frame(*s.stage);
    under->x += 2;
    EXPECT_TRUE(both.frame(*s.stage).empty());
    EXPECT_TRUE(both.same());
    under->x += 8;  // now partly out from under it
    EXPECT_FALSE(both.frame(*s.stage).empty());
    EXPECT_TRUE(both.same());
}

namespace {
// A shape that counts the times its own content is painted.
class CountedShape : public Shape {
public:
    mutable int painted = 0;

protected:
    void renderSelf(RenderTarget& target, const kit::Matrix& world, const kit::ColorTransform& ct) const override {
        ++painted;
        Shape::renderSelf(target, world, ct);
    }
};
} // namespace

TEST(IncrementalRender, WhatLiesBeneathALightFadingEveryFrameIsNotPaintedAgain) {
    auto stage = Stage::create(64, 48);
    auto under = std::make_shared<CountedShape>();
    under->graphics().beginFill(0x3060A0);
    under->graphics().drawRect(0, 0, 64, 48);
    stage->addChild(under);
    for (int i = 0; i < 2; ++i) {  // a backdrop of a few layers, as a scene has
        auto layer = std::make_shared<Shape>();
        layer->graphics().beginFill(0x20C040, 0.3);
        layer->graphics().drawRect(i * 10, 4, 30, 30);
        stage->addChild(layer);
    }
    auto light = std::make_shared<Shape>();
    light->graphics().beginFill(0xFFFFFF, 0.5);
    light->graphics().drawRect(8, 8, 40, 30);
    stage->addChild(light);
    TwoWays both;
    for (int frame = 0; frame < 12; ++frame) {
        light->alpha = frame % 2 ? 0.4 : 0.7;
        EXPECT_FALSE(both.frame(*stage).empty());
        ASSERT_TRUE(both.same()) << "frame " << frame;
    }
    // Painted by the full renders and, for the incremental one, whole at first and as
    // the light's first changes went on, never after.
    EXPECT_LE(under->painted, 12 + 4);
}

// A light of a few slanted rays and a small glow over a clear sky, drawn as one magnified
// tile beneath trees of translucent tiles and fading every frame, as the title's lights
// do: each frame equals a full render, and only the pieces around the rays are painted
// again, unless the light's colour transform has offsets (then the clear sky itself may
// change). Turned, the pieces are the bounds of the turned rays: no share is promised.
struct SparseLightCase {
    const char* name;
    bool smooth;
    double rotation;
    double redOffset;
    enum { Spared, NoClaim, Whole } sky;
    friend void PrintTo(const SparseLightCase& c, std::ostream* os) { *os << c.name; }
};

class SparseLight : public ::testing::TestWithParam<SparseLightCase> {};

TEST_P(SparseLight, FadesExactlyAndIsPaintedAgainOnlyAroundItsRays) {
    const SparseLightCase& c = GetParam();
    constexpr int W = 1440, H = 1008, S = 9;  // a full screen's scale: pieces pay only there
    auto stage = Stage::create(W, H);
    auto groundPixels = BitmapData::create(W / S, H / S, false, 0);
    for (int y = 0; y < H / S; ++y)
        for (int x = 0; x < W / S; ++x) groundPixels->setPixel32(x, y, 0xFF000000u | uint32_t(x * 3 + y * 5) * 0x010203u);
    auto ground = std::make_shared<Bitmap>(groundPixels);
    ground->scaleX = ground->scaleY = S;
    stage->addChild(ground);
    auto rays = BitmapData::create(W / S, H / S, true, 0);
    for (int y = 0; y < H / S; ++y)
        for (int k = 0; k < 3; ++k)
            for (int x = 20 + 50 * k + y / 16; x < 26 + 50 * k + y / 16; ++x) rays->setPixel32(x, y, 0x60FFF0C0);
    rays->fillRect({130, 20, 6, 6}, 0x80FFE080);
    Tilesheet sheet{rays};
    sheet.addTileRect({0, 0, double(W / S), double(H / S)});
    auto light = std::make_shared<Sprite>();
    light->graphics().drawTiles(sheet, {0.5f, 0.5f, 0.f}, c.smooth);
    light->scaleX = light->scaleY = S;
    light->rotation = c.rotation;
    light->colorTransform.redOffset = c.redOffset;
    stage->addChild(light);
    auto treePixels = BitmapData::create(16, 16, true, 0);
    treePixels->fillRect({4, 0, 8, 16}, 0x80204010);
    Tilesheet trees{treePixels};
    trees.addTileRect({0, 0, 16, 16});
    auto forest = std::make_shared<Shape>();
    std::vector<float> at;
    for (int i = 0; i < 8; ++i) at.insert(at.end(), {float(i * 20), 70.f, 0.f});
    forest->graphics().drawTiles(trees, at);
    forest->scaleX = forest->scaleY = S;
    stage->addChild(forest);
    TwoWays both;
    long most = 0;
    for (int frame = 0; frame < 7; ++frame) {
        light->alpha = 0.5 + 0.05 * frame;
        long pixels = 0;
        for (const PixelRect& r : both.frame(*stage)) pixels += long(r.x1 - r.x0) * (r.y1 - r.y0);
        ASSERT_TRUE(both.same()) << c.name << ", frame " << frame;
        if (frame >= 3) most = std::max(most, pixels);
    }
    if (c.sky == SparseLightCase::Spared)
        EXPECT_LT(most, long(W) * H / 2) << c.name << ": the pieces around rays that cover a quarter of the sky";
    if (c.sky == SparseLightCase::Whole) EXPECT_GT(most, long(W) * H * 3 / 4) << c.name;
}

const SparseLightCase kSparseLights[] = {
    {"nearest", false, 0, 0, SparseLightCase::Spared},
    {"smoothed", true, 0, 0, SparseLightCase::Spared},
    {"turned", true, 30, 0, SparseLightCase::NoClaim},
    {"with a colour offset", false, 0, 40, SparseLightCase::Whole},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SparseLight, ::testing::ValuesIn(kSparseLights), test_names::ByName{});

// A list window of opaque panels over a light that fades every frame, as the load screen
// stands over the title: only the margins and gaps between the panels are painted again.
TEST(IncrementalRender, OpaquePanelsOverALightFadingEveryFrameLeaveOnlyTheirGapsToPaint) {
    constexpr int W = 960, H = 720;  // far larger than the slack within which pieces are merged
    auto stage = Stage::create(W, H);
    auto light = std::make_shared<Shape>();
    light->graphics().beginFill(0xFFF0C0, 0.5);
    light->graphics().drawRect(0, 0, W, H);
    stage->addChild(light);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 8; ++row) {
            auto panel = std::make_shared<Shape>();
            panel->graphics().beginFill(0x203060);
            panel->graphics().drawRect(0, 0, 460, 82);
            panel->x = 12 + column * 476, panel->y = 8 + row * 88;
            stage->addChild(panel);
        }
    TwoWays both;
    long painted = 0;
    for (int frame = 0; frame < 8; ++frame) {
        light->alpha = frame % 2 ? 0.4 : 0.7;
        painted = 0;
        for (const PixelRect& r : both.frame(*stage)) painted += long(r.x1 - r.x0) * (r.y1 - r.y0);
        ASSERT_TRUE(both.same()) << "frame " << frame;
    }
    EXPECT_LT(painted, W * H / 3);
}

// A scene of more moving pieces than are kept apart, scrolling beneath opaque bars at its
// sides, as an area scrolls in full screen: the bars are left unpainted, unless something
// above them in either frame changes too (a pointer crossing a bar, then sunk beneath it).
TEST(IncrementalRender, BarsOverAScrollingSceneOfManyPiecesAreNotPainted) {
    constexpr int W = 400, H = 100, BAR = 100;
    auto stage = Stage::create(W, H);
    auto scene = std::make_shared<Sprite>();
    for (int i = 0; i < 200; ++i) {
        auto piece = std::make_shared<Shape>();
        piece->graphics().beginFill((0x10305070u * uint32_t(i + 1)) & 0xFFFFFFu);
        piece->graphics().drawRect(0, 0, 6, 6);
        piece->x = (i % 50) * 8, piece->y = (i / 50) * 24;
        scene->addChild(piece);
    }
    stage->addChild(scene);
    for (int x : {0, W - BAR}) {
        auto bar = std::make_shared<Shape>();
        bar->graphics().beginFill(0);
        bar->graphics().drawRect(x, 0, BAR, H);
        stage->addChild(bar);
    }
    auto pointer = std::make_shared<Shape>();
    pointer->graphics().beginFill(0xFFFFFF, 0.5);
    pointer->graphics().drawRect(0, 0, 8, 8);
    pointer->x = -20;  // off the stage
    stage->addChild(pointer);
    TwoWays both;
    for (int frame = 0; frame < 10; ++frame) {
        scene->x = frame % 2 ? -1 : 0;
        if (frame == 6 || frame == 7) pointer->x = 40 + frame;  // within the left bar
        if (frame == 8) stage->addChildAt(pointer, 1);            // and sunk beneath it
        const auto& painted = both.frame(*stage);
        ASSERT_TRUE(both.same()) << "frame " << frame;
        long underBars = 0;  // the bars' edges may count as not wholly opaque
        for (const PixelRect& r : painted)
            for (const PixelRect& bar : {PixelRect{0, 0, BAR, H}, PixelRect{W - BAR, 0, W, H}}) {
                PixelRect in = r.intersected(bar);
                underBars += in.isEmpty() ? 0 : long(in.x1 - in.x0) * (in.y1 - in.y0);
            }
        if (frame >= 2 && frame < 6) EXPECT_LT(underBars, 2 * (BAR + H) * 2) << "frame " << frame;
        if (frame >= 6 && frame <= 8) EXPECT_GT(underBars, 0) << "frame " << frame << ": the pointer over a bar";
    }
}

TEST(IncrementalRender, NewFramebufferOrOutsidePaintingRepaintsWhole) {
    Scene s;
    TwoWays both;
    both.frame(*s.stage);
    both.frame(*s.stage);
    both.shown->fillRect({0, 0, 96, 64}, 0xFFFFFFFF);  // someone else painted over it
    EXPECT_EQ(both.frame(*s.stage).size(), 1u);
    EXPECT_TRUE(both.same());

    s.stage->resize(120, 80);
    EXPECT_EQ(both.frame(*s.stage)[0], (PixelRect{0, 0, 120, 80}));
    EXPECT_TRUE(both.same());
}

TEST(IncrementalRender, HeadlessStageFollowsFullScreen) {
    HeadlessStage hs(96, 64);
    hs.fullScreenWidth = 200, hs.fullScreenHeight = 100;
    Scene s;
    s.stage->removeChild(s.group.get());
    hs.stage().addChild(s.group);
    hs.render();
    hs.stage().setFullScreen(true);
    s.group->scaleX = 2;
    EXPECT_EQ(hs.render().width(), 200);
    EXPECT_EQ(hs.painted().at(0), (PixelRect{0, 0, 200, 100}));
    hs.stage().setFullScreen(false);
    EXPECT_EQ(hs.render().width(), 96);
    EXPECT_EQ(hs.painted().at(0), (PixelRect{0, 0, 96, 64}));
    hs.render();
    hs.render();
    EXPECT_TRUE(hs.painted().empty());
}

// Moving a clip's edge across a scaled bitmap: a pixel samples the same texels, and
// smoothing blends them alike, whether its row is painted whole or from a clip edge, at
// scales that are not whole numbers.
TEST(IncrementalRender, ClippedPaintingSamplesTheSameTexels) {
    auto texture = BitmapData::create(37, 23, true, 0);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) texture->setPixel32(x, y, 0xFF000000u | uint32_t(x * 7 + y * 11) * 0x010307u);
    // The game's scale in a 1920 x 1080 screen, and a picture shrunk a little (text laid
    // into a narrower box), whose smoothing reads more texel columns than it paints pixels.
    for (double scale : {154.0 / 32, 0.9})
        for (bool smooth : {false, true})
            for (double rotation : {0.0, 20.0}) {
                Bitmap b(texture, smooth);
                b.scaleX = b.scaleY = scale;
                b.rotation = rotation;
                b.x = 3.5, b.y = -0.5;
                BitmapData whole(200, 120, false, 0xFF000000), pieces(200, 120, false, 0xFF000000);
                RenderTarget all(whole);
                b.render(all, {}, {});
                for (int x0 = 0; x0 < 200; x0 += 13)
                    for (int y0 = 0; y0 < 120; y0 += 17) {
                        RenderTarget part(pieces);
                        part.pushClip(PixelRect{x0, y0, x0 + 13, y0 + 17});
                        b.render(part, {}, {});
                    }
                EXPECT_EQ(std::memcmp(whole.data(), pieces.data(), size_t(200) * 120 * 4), 0)
                    << "scale " << scale << ", smooth " << smooth << ", rotation " << rotation;
            }
}

namespace {

// An opaque cover of w x h from its origin: a smoothed bitmap of graded texels scaled up to
// it (which blends its edge pixels), or a solid fill (which does not).
std::shared_ptr<kit::DisplayObject> opaqueCover(bool smoothBitmap, double w, double h) {
    if (!smoothBitmap) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x8080C0);
        s->graphics().drawRect(0, 0, w, h);
        return s;
    }
    auto pixels = BitmapData::create(30, 22, false, 0xFF808080);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 30; ++x) pixels->setPixel32(x, y, 0xFF000000u | uint32_t(x * 8 + y * 2048));
    auto b = std::make_shared<Bitmap>(pixels, true);
    b->scaleX = w / 30, b->scaleY = h / 22;
    return b;
}

} // namespace

// Something beneath an opaque panel changes while it straddles one of the panel's edges.
// The stage is far larger than the slack within which two damaged rectangles are painted
// as one, so what is painted around the panel stays in separate pieces, and each piece
// must reach the panel's very edge: a full render shows the change right up to it.
TEST(IncrementalRender, WhatChangesAcrossAnOpaquePanelsEdgeIsRepaintedUpToTheEdge) {
    constexpr int W = 480, H = 360;
    constexpr double PANEL_X = 90, PANEL_Y = 70, PANEL_W = 300, PANEL_H = 220;
    constexpr double SIDE = 24;  // of the square straddling an edge
    struct Panel {
        const char* what;
        double offset;  // from the pixel grid
        bool smoothBitmap;  // a smoothed, scaled bitmap blends its edge pixels; a fill does not
    };
    const Panel panels[] = {{"fill on the pixel grid", 0, false}, {"smoothed bitmap off the grid", 0.3, true}};
    struct Edge {
        const char* what;
        double x, y;  // the straddling square's centre
    };
    const Edge edges[] = {{"left", PANEL_X, PANEL_Y + PANEL_H / 2},
                          {"right", PANEL_X + PANEL_W, PANEL_Y + PANEL_H / 2},
                          {"top", PANEL_X + PANEL_W / 2, PANEL_Y},
                          {"bottom", PANEL_X + PANEL_W / 2, PANEL_Y + PANEL_H}};
    struct Change {
        const char* what;
        std::function<void(Shape&)> apply;
    };
    auto paint = [](Shape& s, uint32_t colour) {
        s.graphics().clear();
        s.graphics().beginFill(colour);
        s.graphics().drawRect(-SIDE / 2, -SIDE / 2, SIDE, SIDE);
    };
    const Change changes[] = {{"recoloured", [&](Shape& s) { paint(s, 0x20E040); }},
                              {"moved a pixel along the edge", [](Shape& s) { s.x += 1, s.y += 1; }}};
    for (const Panel& p : panels)
        for (const Edge& e : edges)
            for (const Change& c : changes) {
                SCOPED_TRACE(std::string(p.what) + ", " + e.what + " edge, " + c.what);
                auto stage = Stage::create(W, H);
                stage->backgroundColor = 0x102030;
                auto under = std::make_shared<Shape>();
                paint(*under, 0xE04020);
                under->x = e.x, under->y = e.y;
                stage->addChild(under);
                std::shared_ptr<kit::DisplayObject> panel = opaqueCover(p.smoothBitmap, PANEL_W, PANEL_H);
                panel->x = PANEL_X + p.offset, panel->y = PANEL_Y + p.offset;
                stage->addChild(panel);
                TwoWays both;
                for (int frame = 0; frame < 3; ++frame) both.frame(*stage);
                c.apply(*under);
                for (int frame = 0; frame < 2; ++frame) {
                    both.frame(*stage);
                    ASSERT_TRUE(both.same()) << "frame " << frame;
                }
            }
}

// A tile drawn from a wholly opaque part of its sheet hides what lies beneath it as an
// opaque fill does; a tile with clear texels only beneath its longest run of opaque rows
// (and, smoothed, not where a pixel blends in a clear row beside them); a tile wholly off
// its sheet nowhere (it paints nothing); an opaque tile whose sheet is then cleared beneath
// it no longer.
TEST(IncrementalRender, OnlyWhatATileSurelyPaintsOpaqueHidesWhatLiesBeneath) {
    struct Case {
        int tile;
        bool smooth;
        double underY;  // the tile's rows 0 to 3 lie at 12 to 32, its clear texels at 32 to 42
        bool cleared;   // the first tile's texels above `under` cleared once it was painted
        bool hides;
    };
    const Case cases[] = {{0, false, 33, false, true}, {1, false, 33, false, false}, {1, false, 16, false, true},
                          {1, true, 16, false, true},  {1, true, 28, false, false},  {2, false, 33, false, false},
                          {0, false, 33, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tile " + std::to_string(c.tile) + (c.smooth ? " smoothed" : "") + " over y " +
                     std::to_string(c.underY) + (c.cleared ? ", cleared" : ""));
        auto pixels = BitmapData::create(16, 16, true, 0xFF4080C0);
        pixels->fillRect({12, 12, 2, 2}, 0x00000000);  // clear rows 4 and 5 in the second tile
        Tilesheet sheet(pixels);
        sheet.addTileRect({0, 0, 8, 8});
        sheet.addTileRect({8, 8, 8, 8});
        sheet.addTileRect({16, 0, 8, 8});
        auto stage = Stage::create(72, 64);
        auto under = std::make_shared<Shape>();
        under->graphics().beginFill(0xFFFFFF, 0.5);
        under->graphics().drawRect(0, 0, 2, 2);
        under->x = 39, under->y = c.underY;
        stage->addChild(under);
        auto cover = std::make_shared<Shape>();
        cover->graphics().drawTiles(sheet, {0, 0, float(c.tile)}, c.smooth);
        cover->x = 16, cover->y = 12, cover->scaleX = cover->scaleY = 5;  // a texel past a pixel's slack
        stage->addChild(cover);
        TwoWays both;
        for (int frame = 0; frame < 3; ++frame) both.frame(*stage);
        if (c.cleared) {
            pixels->fillRect({4, 4, 2, 2}, 0x00000000);
            for (int frame = 0; frame < 3; ++frame) both.frame(*stage);
        }
        under->x += 1, under->y += 1;
        EXPECT_EQ(both.frame(*stage).empty(), c.hides);
        EXPECT_TRUE(both.same());
    }
}

// A backdrop whose edges lie on or past the stage's hides what lies beneath it right to the
// stage's edges, smoothed and off the pixel grid too; one whose edge lies a fraction within
// the stage leaves the pixels along that edge to be painted again.
TEST(IncrementalRender, ABackdropReachingTheStagesEdgesHidesWhatLiesBeneathRightToThem) {
    constexpr int W = 64, H = 48;
    struct Case {
        const char* what;
        double offset;  // of the backdrop's corner from the stage's
        bool smoothBitmap;
        bool hides;
    };
    const Case cases[] = {{"fill on the stage's edges", 0, false, true},
                          {"smoothed bitmap past the stage's edges", -0.3, true, true},
                          {"fill a fraction within the stage", 0.3, false, false},
                          {"smoothed bitmap a fraction within the stage", 0.3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = Stage::create(W, H);
        stage->backgroundColor = 0x102030;
        std::vector<std::shared_ptr<Shape>> corners;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{W - 1, H - 1}}) {
            auto s = std::make_shared<Shape>();
            s->graphics().beginFill(0xE04020);
            s->graphics().drawRect(0, 0, 1, 1);
            s->x = x, s->y = y;
            stage->addChild(s);
            corners.push_back(s);
        }
        auto backdrop = opaqueCover(c.smoothBitmap, W + 0.6, H + 0.6);  // past the far edges
        backdrop->x = backdrop->y = c.offset;
        stage->addChild(backdrop);
        TwoWays both;
        for (int frame = 0; frame < 3; ++frame) both.frame(*stage);
        for (auto& s : corners) {
            s->graphics().clear();
            s->graphics().beginFill(0x20E040);
            s->graphics().drawRect(0, 0, 1, 1);
        }
        EXPECT_EQ(both.frame(*stage).empty(), c.hides);
        EXPECT_TRUE(both.same());
    }
}
