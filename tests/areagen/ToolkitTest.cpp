// The terrain tools on their own: discs and lines, the wall test, road ends, floor
// patches, objects and the closing of cliff outlines.
#include <set>
#include <tuple>

#include "AreaGenFixture.h"
#include "kit/Random.h"
#include "world/Cave.h"

namespace {

using areagen_test::AreaGenTest;
using world::Tile;

// A location that records what its drawing steps write instead of drawing them.
struct Recorder : world::Location {
    // The map is square, with the given number of chunks along each side.
    explicit Recorder(int chunks = 2) : world::Location(0, std::make_shared<world::Events>(), chunks, chunks) {}
    std::vector<std::pair<int, int>> cells, ends;
    // Notes the cell and still draws it through the base class, so tests can read the tiles back
    // as well as the list of calls.
    void placeRoad(int x, int y, int tile) override {
        cells.emplace_back(x, y);
        world::Location::placeRoad(x, y, tile);
    }
    // Not passed on to the base class: road ends are kept in this list alone.
    void handleHead(int x, int y, int) override { ends.emplace_back(x, y); }
};

// A disc of radius r takes the 2r rows from cy - r to cy + r - 1. With r = 2 and the centre in row
// 10 those are rows 8 to 11, holding 3, 5, 5 and 3 cells; radius 0 or less draws nothing.
TEST_F(AreaGenTest, DiscsCoverEachCellOnceWithOneRowFewerBelowTheCentre) {
    struct Case {
        int r;
        std::vector<int> rowWidths;  // from row cy - r down
    };
    for (const Case& c : {Case{-1, {}}, Case{0, {}}, Case{1, {1, 1}}, Case{2, {3, 5, 5, 3}},
                          Case{3, {3, 5, 7, 7, 5, 3}}}) {
        Recorder area;
        area.drawCircle(0, 10, 10, c.r);
        std::set<std::pair<int, int>> unique(area.cells.begin(), area.cells.end());
        // The set drops repeats, so equal sizes mean that no cell was drawn twice.
        EXPECT_EQ(unique.size(), area.cells.size()) << "r = " << c.r << ": a cell drawn twice";
        std::vector<int> widths;
        // For r = -1 this runs from 11 to below 9, so the widths stay empty as the case expects.
        for (int y = 10 - c.r; y < 10 + c.r; ++y) {
            int n = 0;
            for (auto [x, cy] : unique)
                if (cy == y) {
                    ++n;
                    EXPECT_LE(std::abs(x - 10), c.r);
                }
            widths.push_back(n);
        }
        EXPECT_EQ(widths, c.rowWidths) << "r = " << c.r;
    }
}

TEST_F(AreaGenTest, LinesDrawOneColumnOrTwo) {
    Recorder area;
    // A zero fourth argument draws nothing, even though the last one is 3.
    area.drawLines(0, 10, 10, 0, 3);
    EXPECT_TRUE(area.cells.empty());
    // The rows follow the disc's rule: 2 gives four cells, from 10 - 2 = 8 to 10 + 1 = 11, in the
    // one column x = 10.
    area.drawLines(0, 10, 10, 2, 0);
    EXPECT_EQ(area.cells, (std::vector<std::pair<int, int>>{{10, 8}, {10, 9}, {10, 10}, {10, 11}}));
}

TEST_F(AreaGenTest, TheWallTestCountsTheFacesOfItsVariant) {
    // With base 20 the faces under test are floors 30, 31 and 32, clear of the plain wall tile 3.
    const int wall = 3, base = 20;
    struct Case {
        int floor;
        double middle;
        bool wall;
    };
    // The last argument moves the upper limit: at -1 floor 30 is refused, at 0 it is accepted but
    // 31 is not, and at 0.5 floor 31 is accepted and 32 refused. Floor 19, just below the base, is
    // no wall either.
    for (const Case& c : {Case{wall, 0, true}, Case{base + 10, 0, true}, Case{base + 10, -1, false},
                          Case{base + 11, 0, false}, Case{base + 11, 0.5, true}, Case{base + 12, 0.5, false},
                          Case{base - 1, 0.5, false}}) {
        int32_t cell = Tile::at(c.floor).pack(0);
        EXPECT_EQ(world::Location::isWall(cell, wall, base, c.middle), c.wall)
            << "floor " << c.floor << ", middle " << c.middle;
    }
}

TEST_F(AreaGenTest, RoadEndsAreReportedInsideTheMap) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        kit::Random::seed(seed);
        Recorder area(4);
        const int w = area.getTileWidth(), h = area.getTileHeight();
        area.placeRoads(Tile::AUTOTILE_ST + 2, 2, 32, 10, 0, true);
        // The loop below would pass on an empty list, so at least one end is demanded first.
        ASSERT_FALSE(area.ends.empty());
        for (auto [x, y] : area.ends) {
            EXPECT_TRUE(area.contains(x, y)) << x << ", " << y;
        }
        // The main road reaches the right border.
        bool right = false;
        for (auto [x, y] : area.cells) right |= x == w - 1;
        EXPECT_TRUE(right) << "seed " << seed;
        // These are the coordinates handed to placeRoad, so the drawing itself has to clip at the
        // border; a call outside the map fails even if it would have drawn nothing.
        for (auto [x, y] : area.cells) EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
    }
}

TEST_F(AreaGenTest, TheArrowMarksTheMainRoadOnlyWhereSignsAreAndSurvivesRedrawing) {
    const int path = Tile::AUTOTILE_ST + 2, arrow = Tile::BRIDGE + 1;
    for (int signs : {0, 1}) {
        // Seeded inside the loop, so the runs with and without signs start from the same random
        // state.
        kit::Random::seed(7);
        Recorder area(4);
        area.events->nSign = signs;
        area.placeRoads(path, 2, 32, 10, 0, true);
        int marked = 0;
        for (int y = 0; y < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); ++x) marked += Tile::unpackUpper(area.getTile(x, y), false) == arrow;
        // An exact count for this seed and these arguments; a change to how the main road is drawn
        // or how often it is marked can move it.
        EXPECT_EQ(marked, signs ? 14 : 0);
        if (signs) {
            // Draws over a cell that already carries an arrow: the floor must be the path while
            // the upper tile stays.
            area.placeRoad(2, 32, path);
            EXPECT_EQ(Tile::unpackUpper(area.getTile(2, 32), false), arrow);
            EXPECT_EQ(Tile::unpackLower(area.getTile(2, 32)), path);
        }
    }
}

TEST_F(AreaGenTest, FloorPatchesCoverOnlyTheirGroundAndCollectedPatchesAreWhole) {
    kit::Random::seed(3);
    Recorder area(4);
    const Tile& ground = Tile::at(0);
    const int variant = Tile::AUTOTILE_ST + 4;
    // A strip of other ground across the full width, which patches must neither paint over nor
    // replace.
    for (int x = 0; x < area.getTileWidth(); ++x) area.setTile(x, 20, Tile::at(Tile::AUTOTILE_ST + 2));
    area.drawFloor(ground, {1, 1}, variant);
    int painted = 0;
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x) {
            int floor = Tile::unpackLower(area.getTile(x, y));
            if (y == 20) {
                EXPECT_EQ(floor, Tile::AUTOTILE_ST + 2) << "a patch crossed the road at " << x;
            }
            painted += floor == variant;
        }
    // Needed because the strip would also stay whole if no patch were drawn at all.
    EXPECT_GT(painted, 0);

    int patches = 0;
    area.drawFloor(ground, {1, 1}, variant,
                   {.onPatch = [&](const Tile&, std::vector<int>& cells) {
                        ++patches;
                        // Cells arrive as x, y pairs in one flat list, so an odd size would mean
                        // half a pair.
                        EXPECT_EQ(cells.size() % 2, 0u);
                    },
                    .size = 4});
    EXPECT_GT(patches, 0);
    Recorder empty(1);
    empty.drawFloor(ground, {8}, variant);  // no variant: nothing drawn
    // Compares the whole cell with plain ground, so a stray upper tile would fail too.
    for (int y = 0; y < empty.getTileHeight(); ++y)
        for (int x = 0; x < empty.getTileWidth(); ++x) EXPECT_EQ(empty.getTile(x, y), ground.pack(0));
}

TEST_F(AreaGenTest, AnObjectIsWrittenWholeOrNotAtAll) {
    // A two-cell object of the first upper layer, which events keep off.
    int square = -1;
    // Looks the object up by its properties, so the test does not depend on a fixed tile id; the
    // search ends at the first match.
    for (int id = Tile::UPPER_ST; id < Tile::AUTOTILE_ST && square < 0; ++id)
        if (Tile::at(id).placement == Tile::HORIZ && Tile::at(id).layer == 1) square = id;
    ASSERT_GE(square, 0);
    // Weight 0 stands for no object, which shifts the others by one: for a square at UPPER_ST + 5
    // the list has 7 entries and the last, index 6, is the square's. With 1 against 0.001 nearly
    // each draw picks it.
    std::vector<double> weights(square - Tile::UPPER_ST + 2, 0.0);
    weights[0] = 0.001;
    weights.back() = 1;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        kit::Random::seed(seed);
        Recorder area(2);
        // Events under every other cell of a column pattern refuse most footprints.
        for (int y = 0; y < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); x += 3) area.setTileMask(x, y, Tile::packEvent(area.getTile(x, y), 1));
        area.drawObjects(weights, Tile::UPPER_ST);
        int written = 0;
        for (int y = 0; y < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); ++x) {
                int u = Tile::unpackUpper(area.getTile(x, y), false);
                if (u != square) continue;
                ++written;
                // The right half is the next tile id; finding anything else here means an object
                // was written in part.
                EXPECT_EQ(Tile::unpackUpper(area.getTile(x + 1, y), false), square + 1);
                // Events fill columns 0, 3, 6 and so on. A left half at x = 1 puts the right half
                // on free column 2, but one at x = 2 would need column 3, which is taken.
                EXPECT_EQ(x % 3, 1) << "only the two free columns between events fit";
            }
        EXPECT_GT(written, 0);
    }
}

// A placement test that accepts every cell.
const Tile* anywhere(const Tile& t, int, int) { return &t; }

TEST_F(AreaGenTest, ACliffWithoutJitterIsTheBorderOfItsBox) {
    kit::Random::seed(11);
    Recorder area(4);
    const int first = Tile::UPPER_ST + 32;
    area.drawCliff(first, 20, 15, 0, anywhere);
    int x0 = -1, y0 = -1;
    // Scans row by row, so the first hit is the top left corner, whose piece is the first tile
    // itself.
    for (int y = 0; y < area.getTileHeight() && x0 < 0; ++y)
        for (int x = 0; x < area.getTileWidth() && x0 < 0; ++x)
            if (Tile::at(first).unpack(area.getTile(x, y)) == first) x0 = x, y0 = y;
    ASSERT_GE(x0, 0);
    // Gives the piece's offset from the first tile; a cell with nothing on that layer unpacks to 0
    // and so yields -first.
    auto piece = [&](int x, int y) { return Tile::at(first).unpack(area.getTile(x, y)) - first; };
    // The sides lie 20 columns and 15 rows from the corner, so the box covers 21 by 16 cells.
    // Corners are 0, 2, 5 and 7; the top, left, right and bottom edges are 1, 3, 4 and 6.
    EXPECT_EQ(piece(x0 + 20, y0), 2);
    EXPECT_EQ(piece(x0 + 20, y0 + 15), 7);
    EXPECT_EQ(piece(x0, y0 + 15), 5);
    EXPECT_EQ(piece(x0 + 5, y0), 1);
    EXPECT_EQ(piece(x0 + 20, y0 + 5), 4);
    EXPECT_EQ(piece(x0 + 5, y0 + 15), 6);
    EXPECT_EQ(piece(x0, y0 + 5), 3);
    EXPECT_EQ(piece(x0 + 5, y0 + 5), -first) << "the inside stays open";
}

TEST_F(AreaGenTest, ACliffThatCannotBeClosedIsDroppedInsteadOfReadingPastItsOutline) {
    const Tile& t = Tile::at(Tile::UPPER_ST + 32);
    // The left side ended right of the start column, level with every point: closing
    // would unwind the whole outline.
    std::vector<int> points{5, 10, 6, 10, 7, 10, 8, 9, 8, 10};
    // The points are x, y pairs from (5, 10) to (8, 10), and -1 is the answer for an outline that
    // cannot be closed.
    EXPECT_EQ(world::Location::closeOutline(points, 5, 7, 10, t, t, anywhere), -1);
    EXPECT_FALSE(points.empty()) << "the start point stays";

    // A closable one: the start column was reached from below.
    std::vector<int> ring{5, 10, 6, 10, 7, 10, 7, 11, 7, 12, 6, 12, 6, 11};
    int s = world::Location::closeOutline(ring, 5, 6, 11, t, t, anywhere);
    EXPECT_GE(s, 1);
    // The size is read after the call, which may change the list. The result must be the index of
    // a point still in it, and not the start point at 0.
    EXPECT_LT(s, static_cast<int>(ring.size() / 2));
}

TEST_F(AreaGenTest, CliffPiecesFollowTheTurnsOfTheOutline) {
    struct Case {
        // Steps from a point to the one before it and the one after it, with y growing downwards,
        // and the piece expected there.
        int dxp, dyp, dxn, dyn, piece;
    };
    // In the first case the outline comes from below and goes on to the right, a top left corner,
    // piece 0. Direction matters: above then left is piece 7, left then above is piece 8. A point
    // with no steps has no piece, -1.
    for (const Case& c : {Case{0, 1, 1, 0, 0}, Case{-1, 0, 1, 0, 1}, Case{-1, 0, 0, 1, 2}, Case{0, 1, 0, -1, 3},
                          Case{0, -1, 0, 1, 4}, Case{1, 0, 0, -1, 5}, Case{1, 0, -1, 0, 6}, Case{0, -1, -1, 0, 7},
                          Case{-1, 0, 0, -1, 8}, Case{0, -1, 1, 0, 9}, Case{0, 1, -1, 0, 10}, Case{1, 0, 0, 1, 11},
                          Case{0, 0, 0, 0, -1}})
        EXPECT_EQ(world::Location::cliffPiece(c.dxp, c.dyp, c.dxn, c.dyn), c.piece)
            << c.dxp << "," << c.dyp << " -> " << c.dxn << "," << c.dyn;
}

} // namespace

namespace {

TEST_F(AreaGenTest, TheUndergroundRiverRunsFromTopToBottomAndLeavesTheReachableListAsWater) {
    kit::Random::seed(4);
    world::Cave area(std::make_shared<world::Events>(), true);  // solid rock, not generated
    world::Cave::placeRiver(area);
    ASSERT_TRUE(area.events->initEvents);
    const int h = area.getTileHeight();
    auto marked = [&](int x, int y) {
        int f = Tile::unpackLower(area.getTile(x, y));
        return f == world::Cave::RIVER_MARK || f == world::Cave::RIVER_CROSSING;
    };
    // The river starts in the top row at 40 percent of the width, rounded down.
    EXPECT_TRUE(marked(static_cast<int>(area.getTileWidth() * 0.4), 0));
    for (int y = 0; y < h; ++y) {
        bool row = false;
        for (int x = 0; x < area.getTileWidth(); ++x) row |= marked(x, y);
        EXPECT_TRUE(row) << "the river skips row " << y;
    }
    // Two dry cells around a river cell: the river cell leaves, the last pair takes its place.
    int rx = -1;
    // The dry column is 0, or 1 when the river cell itself is in column 0; it must be unmarked in
    // row 10 for the cell to count.
    for (int x = 0; x < area.getTileWidth() && rx < 0; ++x)
        if (marked(x, 10) && !marked(x == 0 ? 1 : 0, 10)) rx = x;
    ASSERT_GE(rx, 0);
    int dry = rx == 0 ? 1 : 0;
    std::vector<int> list{dry, 10, rx, 10, dry, 11, dry, 12};
    // The list is only a fair input if its other cells are dry as well; row 10 was settled by the
    // search.
    ASSERT_FALSE(marked(dry, 11) || marked(dry, 12));
    world::Cave::createRiver(area, list);
    // The second pair (rx, 10) goes and (dry, 12) moves into its slot, so the order of the
    // remaining pairs is not kept.
    EXPECT_EQ(list, (std::vector<int>{dry, 10, dry, 12, dry, 11}));
    // Both kinds of mark have to be gone from the whole map, not just from the cells in the list.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < area.getTileWidth(); ++x) ASSERT_FALSE(marked(x, y)) << "a mark left at " << x << ", " << y;
    EXPECT_EQ(Tile::unpackLower(area.getTile(rx, 10)), world::Cave::WATER);
}

} // namespace
