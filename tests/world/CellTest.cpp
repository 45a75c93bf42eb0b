// The tile table's sections, the packing of map cells and the blocking rules.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "effects/Waves.h"
#include "world/Area.h"
#include "world/Tile.h"

using namespace world_test;
using world::Tile;

namespace {

using CellTest = TileWorld<>;

// Section starts come from the table, so they are checked against the ids the fixture lays out:
// plain floors, then upper tiles from BUSH, still floor autotiles from PATH, animated ones from
// WATER, and upper autotiles from BRIDGE.
TEST_F(CellTest, TheTableSetsItsSectionStartsAndAppendsTheTorches) {
    EXPECT_EQ(Tile::UPPER_ST, BUSH);
    EXPECT_EQ(Tile::AUTOTILE_ST, PATH);
    EXPECT_EQ(Tile::AUTOTILE_ANIM_ST, WATER);
    EXPECT_EQ(Tile::AUTOTILE_UPPER_ST, BRIDGE);
    EXPECT_EQ(Tile::BRIDGE, BRIDGE);
    EXPECT_EQ(Tile::TORCH, TORCH);
    EXPECT_EQ(Tile::TORCH_OFF, TORCH_OFF);
    // The two torches are the last entries, so the size is the last id plus one. This asserts
    // instead of expecting because the next lines index the list and would read past the end of a
    // shorter one.
    ASSERT_EQ(Tile::list.size(), static_cast<size_t>(TORCH_OFF + 1));
    EXPECT_EQ(Tile::list[TORCH]->layer, 2);
    EXPECT_EQ(Tile::list[GROUND]->replace, Tile::list[GLOW].get()) << "the glow links back to its floor";
    EXPECT_EQ(Tile::empty->id, Tile::UPPER_ST - 1);
}

TEST_F(CellTest, ADamagedTableLeavesNoTableBehind) {
    // Without its last byte the table breaks off inside its data. The read has to fail as a whole
    // and also drop the table that was installed before it.
    kit::ByteArray cut = tableBytes();
    cut.setLength(cut.length() - 1);
    EXPECT_THROW(Tile::init(cut), world::TileTableError);
    EXPECT_TRUE(Tile::list.empty());
    kit::ByteArray forward;
    for (int b : {0, 0, 0, 0, world::Tile::GLOW, 5}) forward.writeByte(b);
    // Writing leaves the position at the end, so the bytes are rewound first; otherwise the read
    // would fail for lack of data and not because of the link.
    forward.setPosition(0);
    EXPECT_THROW(Tile::init(forward), world::TileTableError) << "a link to a tile not read yet";
}

// The water strips draw the animated autotiles from where the table read last puts them,
// and from where a fresh process has them once the table is damaged or forgotten.
TEST_F(CellTest, TheWavesFollowTheTableReadLast) {
    // The ids from PATH up to WATER - 1 are the still autotiles. Each takes one block, so the
    // first animated block comes right after WATER - PATH of them.
    EXPECT_EQ(Waves::firstAnimatedBlock, WATER - PATH) << "one block for each still autotile";
    kit::ByteArray cut = tableBytes();
    cut.setLength(cut.length() - 1);
    EXPECT_THROW(Tile::init(cut), world::TileTableError);
    EXPECT_EQ(Waves::firstAnimatedBlock, 0);
    // A good table is read again so that the reset starts from a value other than the 0 left by
    // the failed read; otherwise the last check would prove nothing.
    installTiles();
    Tile::reset();
    EXPECT_EQ(Waves::firstAnimatedBlock, 0);
}

// Each cell of an area reads back what was put in it, at every edge of every chunk, and
// no cell outside the area reads as anything: in an area wider than high and in one
// higher than wide, so that neither side is taken for the other.
TEST_F(CellTest, EveryCellReadsWhatWasPutThereAndNothingLiesOutside) {
    // Both shapes hold three chunks, 768 cells, but one is 16 x 48 and the other 48 x 16. Swapped
    // sides would keep the total and still misplace cells.
    for (auto [chunksWide, chunksHigh] : {std::pair{1, 3}, {3, 1}}) {
        world::Area area(chunksWide, chunksHigh, GRASS);
        const int w = area.getTileWidth(), h = area.getTileHeight();
        ASSERT_EQ(w * h, 3 * 16 * 16);
        // Gives each cell its own value, from 1 to 768, so a cell read from the wrong place shows
        // up. In the area 16 wide, (3, 2) holds 1 + 3 + 32 = 36. It starts at 1 because 0 is what
        // lies outside.
        auto mark = [w](int x, int y) { return 1 + x + y * w; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) area.setTileMask(x, y, mark(x, y));
        // Mismatches are counted and reported once, as a wrong index could otherwise print
        // hundreds of failures.
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) wrong += area.getTile(x, y) != mark(x, y);
        EXPECT_EQ(wrong, 0) << w << " x " << h;
        // Running from -1 to w inclusive takes in the corners, where both coordinates are outside.
        for (int x = -1; x <= w; ++x) {
            EXPECT_EQ(area.getTile(x, -1), 0) << x << " above, " << w << " x " << h;
            EXPECT_EQ(area.getTile(x, h), 0) << x << " below, " << w << " x " << h;
        }
        for (int y = -1; y <= h; ++y) {
            EXPECT_EQ(area.getTile(-1, y), 0) << y << " left, " << w << " x " << h;
            EXPECT_EQ(area.getTile(w, y), 0) << y << " right, " << w << " x " << h;
        }
    }
}

// Every id comes back through its own layer, at the edges of each section.
TEST_F(CellTest, IdsComeBackThroughTheirLayerAtEverySectionEdge) {
    // These are the first and last ids around the section borders, where an offset wrong by one
    // would show, plus some from inside the upper sections and the two appended torches.
    for (int id : std::initializer_list<int>{GRASS, BUSH - 1, PATH, BRIDGE - 1, BUSH, FLOWER, ROOF, CANOPY, BRIDGE, ARROW, HOLDER, TORCH,
                   TORCH_OFF}) {
        const Tile& t = *Tile::list[id];
        int32_t c = t.pack(0);
        EXPECT_EQ(t.unpack(c), id) << "tile " << id;
        EXPECT_TRUE(t.is(c));
    }
    // The floor sits in the top eight bits of the cell. The cast to unsigned comes before the
    // shift because a floor value of 128 or more makes the cell negative, and a signed shift would
    // fill the upper bits with ones.
    EXPECT_EQ((static_cast<uint32_t>(Tile::list[BUSH - 1]->pack(0)) >> 24), static_cast<uint32_t>(BUSH - 1));
    EXPECT_EQ((static_cast<uint32_t>(Tile::list[PATH]->pack(0)) >> 24), static_cast<uint32_t>(BUSH))
        << "floor autotiles are stored right after the plain floors";
}

TEST_F(CellTest, PackingOneLayerKeepsTheOthers) {
    struct Case {
        const char* what;
        int32_t cell;
        int tile;
        int32_t expected;
    };
    // The starting cell has all three layers filled, an event and the explored state set, so a
    // pack that touches more than its own layer changes something visible.
    int32_t full = Tile::setHidden(cellOf({SAND, FLOWER, CANOPY}, 7), false);
    // The expected cells are compared whole, so a stray bit anywhere fails. Packing a floor is the
    // one case here that turns the hidden state back on; the upper tiles leave it as it was.
    const Case cases[] = {
        {"empty cell reads as grass", 0, GRASS, 0},
        {"a floor hides the cell again, keeping uppers and event", full, PATH,
         Tile::setHidden(cellOf({PATH, FLOWER, CANOPY}, 7), true)},
        {"a first upper tile keeps the explored bit and the event", full, BUSH,
         Tile::setHidden(cellOf({SAND, BUSH, CANOPY}, 7), false)},
        {"a second upper tile likewise", full, ROOF, Tile::setHidden(cellOf({SAND, FLOWER, ROOF}, 7), false)},
        {"a torch goes to the second layer", full, TORCH, Tile::setHidden(cellOf({SAND, FLOWER, TORCH}, 7), false)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tile::list[c.tile]->pack(c.cell), c.expected) << c.what;
    // The empty tile acts on the first upper layer alone, which is why the canopy in the second
    // one has to survive.
    int32_t cleared = Tile::empty->pack(full);
    EXPECT_EQ(Tile::unpackUpper(cleared, false), 0) << "empty clears the first upper tile";
    EXPECT_EQ(Tile::unpackUpper(cleared, true), CANOPY);
    EXPECT_EQ(Tile::unpackUpper(0, true), 0) << "an empty layer is 0, never -1";
    // A cell of 0 has no upper tile, so the first upper id must not be taken for a match, although
    // its section starts there.
    EXPECT_FALSE(Tile::list[BUSH]->is(0));
    EXPECT_TRUE(Tile::isHidden(0));
    EXPECT_EQ(Tile::unpackEvent(0), 0);
}

TEST_F(CellTest, BlockingRulesForWalkingAndForObjects) {
    auto area = makeArea(1, 1, 0);
    struct Case {
        const char* what;
        int32_t cell;
        bool simple, walking, object;
    };
    // The simple rule looks at the tiles alone: it neither lets a bridge lift the block of the
    // water nor counts events. The walking rule does both. The object rule counts events too, but
    // differs on two tiles: a bridge does not make water free for objects, and a cliff does take
    // them. With no enemy groups the item codes start at 0, so an event as low as 13 is an item.
    const Case cases[] = {
        {"grass", cellOf({GRASS}), false, false, false},
        {"rock", cellOf({ROCK}), true, true, true},
        {"water under a bridge", cellOf({WATER, BRIDGE}), true, false, true},
        {"water under a flower", cellOf({WATER, FLOWER}), true, true, true},
        {"a blocking roof", cellOf({GRASS, ROOF}), true, true, true},
        {"a see-through canopy", cellOf({GRASS, CANOPY}), false, false, false},
        {"a cliff takes objects", cellOf({CLIFF}), true, true, false},
        {"an item on grass", cellOf({GRASS}, 13), false, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tile::isBlockingSimple(c.cell), c.simple) << c.what;
        EXPECT_EQ(Tile::isBlocking(c.cell, *area), c.walking) << c.what;
        EXPECT_EQ(Tile::isBlockingObject(c.cell), c.object) << c.what;
    }
    EXPECT_FALSE(Tile::isBlocking(cellOf({GRASS}, 13), *area, true)) << "the flag leaves events out";
}

} // namespace
