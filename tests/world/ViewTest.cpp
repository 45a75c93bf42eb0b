// The area view's scrolling and chunk range, the chunk pictures' animation and redraws,
// and the drift of a floating layer.
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "kit/Event.h"
#include "kit/HeadlessStage.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/ChunkRenderer.h"
#include "world/Drift.h"
#include "world/Tile.h"

using namespace world_test;
using world::Tile;

namespace {

// Checks three pieces of the area view without a running game. The scrolling test moves one
// AreaRenderer about and uses shown to read which chunks hang in its two layers. The second test
// drives a single ChunkRenderer through redraws after the model has changed, and the last counts
// stage frames to follow a Drift.
struct ViewTest : TileWorld<> {
    static std::set<std::pair<int, int>> shown(const world::AreaRenderer& view) {
        std::set<std::pair<int, int>> out;
        for (int i = 0; i < view.floor->numChildren(); ++i) {
            // The cast is unchecked and relies on the floor layer holding nothing but chunk
            // pictures.
            auto* r = static_cast<world::ChunkRenderer*>(view.floor->getChildAt(i));
            EXPECT_EQ(view.above->getChildAt(i), r->above.get()) << "both layers of a chunk at one index";
            out.insert({r->chunk_x, r->chunk_y});
        }
        return out;
    }
};

TEST_F(ViewTest, TheViewFollowsItsCentreClampedAtTheEdges) {
    world::AreaRenderer view(makeArea(16, 4, 0));
    struct Case {
        double x, y, viewX, viewY;
        std::set<std::pair<int, int>> chunks;
    };
    // A chunk is 16 cells of 32 pixels, 512 in all, and the view is 336 wide. Centre 600 gives 168
    // - 600 = -432, so columns 432 to 768 show chunks 0 and 1. At 8191 the left edge stops at 8192
    // - 336 = 7856, inside chunk 15.
    const Case cases[] = {
        {48, 48, 0, 0, {{0, 0}}},
        {600, 300, -432, -180, {{0, 0}, {1, 0}}},
        {600, 500, -432, -380, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {8191, 100, -(8192 - 336), 0, {{15, 0}}},
        {48, 48, 0, 0, {{0, 0}}},
    };
    std::vector<world::ChunkRenderer*> made;
    for (const auto& c : cases) {
        view.setCenter(c.x, c.y);
        EXPECT_EQ(view.x, c.viewX) << c.x << ", " << c.y;
        EXPECT_EQ(view.y, c.viewY) << c.x << ", " << c.y;
        EXPECT_EQ(shown(view), c.chunks) << c.x << ", " << c.y;
    }
    auto* first = view.chunks[0].get();
    view.setCenter(600, 300);
    EXPECT_EQ(view.chunks[0].get(), first) << "a chunk picture is made once for the view";
}

TEST_F(ViewTest, AnimatedFloorsSwitchOnTheSharedClockAndRedrawsReplaceTheirLayers) {
    auto area = makeArea(1, 1, 0);
    area->setTile(3, 3, *Tile::list[WATER]);
    area->placeTile(4, 4, *Tile::list[TORCH]);
    area->placeTile(5, 5, *Tile::list[ROOF]);
    world::ChunkRenderer r(0, 0, *area->getChunk(0, 0), *area);
    ASSERT_NE(r.anim[0], nullptr);
    EXPECT_TRUE(r.anim[0]->visible);
    EXPECT_FALSE(r.anim[1]->visible);
    // The clock repeats after 48 frames and switches on the last frame of every twelve, through
    // pictures 1, 2, 1 and 0. A result of -1 means nothing changes on that frame.
    const std::pair<int, int> switches[] = {{0, -1}, {10, -1}, {11, 1}, {23, 2}, {35, 1}, {47, 0}, {48 + 11, 1}};
    for (auto [ct, picture] : switches) EXPECT_EQ(world::ChunkRenderer::frameFor(ct), picture) << "frame " << ct;
    EXPECT_EQ(r.above->numChildren(), 3) << "events, the upper tiles and the torch";
    // Two redraws in a row, so that a layer left behind by the first would show in the count.
    r.refresh(*area);
    r.refresh(*area);
    EXPECT_EQ(r.above->numChildren(), 3) << "a redraw never doubles a layer";

    area->setTile(3, 3, *Tile::list[GRASS]);
    r.refresh(*area);
    EXPECT_EQ(r.anim[0], nullptr) << "no animated floor left";
    // Code 12 is stored as 13, since zero marks a cell without an event.
    r.placeEvent(*area, 6, 6, 12);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(6, 6)), 13) << "the model changes with the picture";
}

TEST_F(ViewTest, ADriftFloatsItsTargetDownRightAndBack) {
    kit::HeadlessStage hs(640, 448);
    Main::scale = 2;
    auto target = std::make_shared<kit::Sprite>();
    world::Drift::create(*target);
    hs.stage().addChild(target);
    int frame = 0;
    // The first number is a running total and the inner loop adds only the missing frames: one
    // from 6 to 7, then 57 up to 64. The path repeats after 128 frames, so 192 matches 64.
    for (auto [upTo, at] : {std::pair{1, 0.0}, {6, 0.0}, {7, 0.5}, {64, 2.5}, {128, 0.0}, {192, 2.5}}) {
        for (; frame < upTo; ++frame) hs.stage().enterFrame();
        EXPECT_EQ(target->x, at) << "after " << upTo << " frames";
        EXPECT_EQ(target->y, at);
    }
    // The test still holds the target, so its position can be read after the stage lets go.
    hs.stage().removeChild(target.get());
    for (int i = 0; i < 20; ++i) hs.stage().enterFrame();
    EXPECT_EQ(target->x, 2.5) << "off the stage it rests where it was";
}

} // namespace
