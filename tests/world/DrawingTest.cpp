// Autotile pieces chosen from the neighbours, and which draw list each layer of a cell
// and each event lands in.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "kit/Sprite.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/ChunkData.h"
#include "world/Events.h"

using namespace world_test;
using world::Tile;

namespace {

// Renders single cells into a fresh ChunkData and reads the draw lists back, so the tests compare
// numbers and need no screen.
struct DrawingTest : TileWorld<> {
    void SetUp() override {
        TileWorld::SetUp();
        // This has to follow the base SetUp, since the last argument is a section start taken from
        // the tile table.
        Main::setSheetStarts(131, EQUIPMENT, ITEMS, BOOKS, 10, 0, Tile::AUTOTILE_ST);
        area = makeArea(2, 2, 2);
    }

    // The four quarter pieces drawn for the floor at (x, y).
    std::vector<int> pieces(int x, int y) {
        world::ChunkData data(nullptr);
        // Splits the map position into chunk and cell within it: (16, 6) becomes chunk (1, 0),
        // cell (0, 6).
        Tile::render(area->getTile(x, y), *area, x / 16, y / 16, x % 16, y % 16, data);
        std::vector<int> out;
        int base = Main::getAutoTile(Tile::autotileSlot(Tile::unpackLower(area->getTile(x, y))), 0);
        // A draw list holds three numbers per piece: x, y and sheet index. Starting at 2 in steps
        // of 3 picks the indices, and taking off the autotile's base leaves piece numbers from 0
        // to 23.
        for (size_t i = 2; i < data.lower[0].size(); i += 3) out.push_back(static_cast<int>(data.lower[0][i]) - base);
        return out;
    }
    void paint(int tile, int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) area->setTile(x, y, *Tile::list[tile]);
    }
    std::shared_ptr<world::Area> area;
};

TEST(AutotilePieces, EachQuarterFollowsItsSidesAndDiagonal) {
    using N = Tile::Neighbours;
    struct Case {
        const char* what;
        N n;
        std::array<int, 4> pieces;
    };
    // The flags run left, up, right, down, then the diagonals up-left, up-right, down-left,
    // down-right; the pieces run top-left, top-right, bottom-left, bottom-right. A piece modulo 4
    // gives its quarter. In the inner corner, the top-left quarter has both sides but no diagonal
    // and takes 4, while the top-right has all three and takes 17, as inside a block. A quarter
    // with neither side takes 8 to 11 if the cell joins elsewhere, but 0 to 3 if it stands alone.
    const Case cases[] = {
        {"standing alone", {false, false, false, false, false, false, false, false}, {0, 1, 2, 3}},
        {"inside a block", {true, true, true, true, true, true, true, true}, {20, 17, 14, 11}},
        {"top-left of a block", {false, false, true, true, false, false, false, true}, {8, 9, 10, 11}},
        {"bottom-right of a block", {true, true, false, false, true, false, false, false}, {20, 21, 22, 23}},
        {"inner corner at the top-left", {true, true, true, false, false, true, false, false}, {4, 17, 22, 19}},
        {"a horizontal line's middle", {true, false, true, false, false, false, false, false}, {12, 9, 22, 19}},
        {"a vertical line's middle", {false, true, false, true, false, false, false, false}, {16, 21, 10, 15}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tile::autotilePieces(c.n), c.pieces) << c.what;
}

TEST_F(DrawingTest, AutotilesJoinTheirNeighboursAcrossChunksAndTheBorder) {
    paint(PATH, 5, 5, 1, 1);
    EXPECT_EQ(pieces(5, 5), (std::vector<int>{0, 1, 2, 3})) << "a lone cell";
    paint(PATH, 14, 4, 3, 3);  // spans the border of chunks 0 and 1
    EXPECT_EQ(pieces(15, 5), (std::vector<int>{20, 17, 14, 11})) << "the middle joins the next chunk";
    EXPECT_EQ(pieces(14, 4), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(pieces(16, 6), (std::vector<int>{20, 21, 22, 23}));
    // Only the left side joins, through the border. The left quarters are therefore 12 and 22, and
    // the right ones stay open with 13 and 23.
    paint(PATH, 0, 10, 1, 1);
    EXPECT_EQ(pieces(0, 10), (std::vector<int>{12, 13, 22, 23})) << "the outside counts as alike";
    paint(MOSS, 20, 20, 1, 1);
    paint(PATH, 21, 20, 1, 1);
    area->placeTile(19, 20, *Tile::list[ARROW]);  // an autotile only in an upper layer
    // With just the right side joined, the top-right quarter is 9 and the top-left 8. Had the
    // upper autotile on the left counted, the top-left would be 12.
    auto moss = pieces(20, 20);
    EXPECT_EQ(moss[1], 9) << "moss joins any autotile floor on its right";
    EXPECT_EQ(moss[0], 8) << "but not an upper autotile on its left";
}

TEST_F(DrawingTest, EachLayerGoesToItsOwnList) {
    // One cell with all three layers filled, so that a layer landing in the wrong list changes two
    // sizes at once.
    area->setTileMask(3, 3, cellOf({WATER, BRIDGE, ROOF}));
    area->setTileMask(4, 3, cellOf({GROUND, TORCH}));
    auto above = std::make_shared<kit::Sprite>();
    world::ChunkData data(above.get());
    Tile::render(area->getTile(3, 3), *area, 0, 0, 3, 3, data);
    EXPECT_EQ(data.lower[0].size(), 12u) << "the bridge's four quarters";
    EXPECT_EQ(data.anim[0].size(), 12u) << "water: four quarters in each of three frames";
    EXPECT_EQ(data.anim[2].size(), 12u);
    // Each autotile slot has 24 pieces, so the same quarter of the next animation frame lies 24
    // further on.
    EXPECT_EQ(data.anim[1][2] - data.anim[0][2], 24) << "the next frame is the next slot";
    EXPECT_EQ(data.upper[0].size(), 3u);
    // Drawn into the same data as the first cell, so the upper list staying at the roof's 3
    // numbers shows that the torch added none.
    Tile::render(area->getTile(4, 3), *area, 0, 0, 4, 3, data);
    EXPECT_EQ(above->numChildren(), 1) << "a torch is a sprite of its own";
    EXPECT_EQ(data.upper[0].size(), 3u) << "and nothing in the upper list";
    EXPECT_EQ(data.glow[0].size(), 12u) << "the ground's glow overlay";

    // An area that names water as its see-through floor. The cell is handed to render directly, so
    // it need not be stored in the area.
    struct Transparent : world::Area {
        Transparent() : world::Area(1, 1, WATER) {}
        int transparentTile() const override { return WATER; }
    } sky;
    world::ChunkData none(nullptr);
    Tile::render(cellOf({WATER, FLOWER}), sky, 0, 0, 0, 0, none);
    EXPECT_TRUE(none.anim[0].empty()) << "a see-through floor is not drawn";
    EXPECT_EQ(none.lower[0].size(), 3u) << "its upper tile still is";
}

TEST_F(DrawingTest, EventsDrawFromTheirRanges) {
    struct Case {
        int code;
        int index;  // sheet index, or -1 for nothing
    };
    area->events->enemy_groups[0]->team = {};
    area->events->nSign = 1;
    // On the sheet the books follow the items directly, while equipment has a start of its own. In
    // the codes equipment stands between the two, so a code cannot be turned into a sheet index by
    // one fixed offset.
    int I = ITEMS, B = BOOKS, events = Main::ITEM_ST + I + B;
    // Two groups of six member codes take 0 to 11, so items begin at 12. Equipment, books and
    // eight special codes follow, and then the misc objects.
    const Case cases[] = {
        {0, -1},                                  // a member beyond the group's team
        {12, Main::ITEM_ST},                      // item 0
        {12 + I, Main::EQUIPMENT_ST},             // equipment 0
        {12 + I + EQUIPMENT, Main::ITEM_ST + I},  // book 0
        {12 + I + EQUIPMENT + B, events},         // the heal fountain
        {12 + I + EQUIPMENT + B + 6, events + 6}, // a closed chest
        {12 + I + EQUIPMENT + B + 8, events + 9}, // misc 0 is a sign where the set has signs
        {12 + I + EQUIPMENT + B + 8 + world::Area::CHECKPOINT, -1},
    };
    for (const auto& c : cases) {
        // Fresh lists for each case, so an empty list means that this code drew nothing.
        std::vector<Tile::DrawList> lists(1);
        area->renderEvent(c.code, 2, 15, nullptr, &lists);
        if (c.index < 0) {
            EXPECT_TRUE(lists[0].empty()) << "code " << c.code;
            continue;
        }
        ASSERT_EQ(lists[0].size(), 3u) << "code " << c.code;
        // Column 2 is 2 * 32 + 0.5 = 64.5. Row 15 would be 15 * 32 + 0.5 = 480.5, and lifting it
        // by 8 gives 472.5.
        EXPECT_EQ(lists[0][0], 64.5);
        EXPECT_EQ(lists[0][1], 472.5) << "a quarter tile higher than the cell";
        EXPECT_EQ(lists[0][2], c.index) << "code " << c.code;
    }
}

} // namespace
