// The lane tools and the walled quests' shared road drawing, on a quest filled with wall
// and the shipped tile table: bands and paths column by column, circles and their roads,
// whole layouts over many seeds, and the erosion of lane edges up to the map's border.
#include <deque>
#include <set>
#include <tuple>

#include "QuestFixture.h"
#include "kit/Random.h"
#include "world/quest/WalledQuest.h"

namespace {

using quest_test::QuestEvents;
using world::Events;

using world::Tile;

// A walled quest with the catacombs' tiles that records its circles.
struct LaneQuest : world::quest::WalledQuest {
    static int wall() { return Tile::AUTOTILE_ST + 5; }
    static int water() { return Tile::AUTOTILE_ANIM_ST + 2; }
    static int path() { return Tile::AUTOTILE_ST + 11; }
    static constexpr int LANE = 1;

    // The floor defaults to wall because openRows and the tests take each cell that isn't wall as
    // drawn. With another floor, untouched cells would count as open.
    explicit LaneQuest(std::shared_ptr<Events> events = std::make_shared<QuestEvents>(),
                       int floor = wall())
        : WalledQuest(floor, std::move(events)) {}
    int waterTile() const override { return water(); }
    int pathTile() const override { return path(); }
    std::vector<std::tuple<int, int, int>> circles;
    // Stores the circle and draws nothing. The order of calls is kept, and the tests depend on it
    // when they compare the whole list or expect the start at circles[0].
    void addCircle(int x, int y, int kind) override { circles.emplace_back(x, y, kind); }

    // Reads the floor layer alone, so a bridged water cell still answers water here. Use isPath,
    // or the upper layer, to tell a bridge apart.
    int floorAt(int x, int y) const { return Tile::unpackLower(getTile(x, y)); }
    // Scans the full height of the column, so a stray cell far from the band fails a comparison
    // just as a missing one does.
    std::set<int> openRows(int x) const {
        std::set<int> rows;
        for (int y = 0; y < getTileHeight(); ++y)
            if (floorAt(x, y) != wall()) rows.insert(y);
        return rows;
    }
};

class LaneTest : public areagen_test::AreaGenTest {};

// The band grows around the path's row as thickness rises: 1 leaves row 22 alone, 2 adds row 21, 3
// adds row 23 and 4 adds the top row 20. Thickness 5 expects the same four rows as 4.
TEST_F(LaneTest, ALineDrawsItsBandByThickness) {
    struct Case {
        int thickness;
        std::set<int> rows;
    };
    // Top row 20, path already on row 22 (inside the band).
    for (const Case& c : {Case{1, {22}}, Case{2, {21, 22}}, Case{3, {21, 22, 23}}, Case{4, {20, 21, 22, 23}},
                          Case{5, {20, 21, 22, 23}}}) {
        // Each case needs a fresh quest, since openRows reads the whole column and would also see
        // the band of the case before.
        LaneQuest q;
        EXPECT_EQ(q.drawLine(LaneQuest::LANE, LaneQuest::path(), 50, 20, 22, c.thickness), 22);
        EXPECT_EQ(q.openRows(50), c.rows) << "thickness " << c.thickness;
        EXPECT_EQ(q.floorAt(50, 22), LaneQuest::path());
        EXPECT_TRUE(q.openRows(49).empty()) << "a path inside the band draws no corner";
    }
}

// With top row 20 and thickness 4 the band is rows 20 to 23. A path on row 25 lies below it and
// moves up to 24, still one row outside; a path on row 19 lies above it and moves down to 20. The
// return value is the row the path now has.
TEST_F(LaneTest, APathOutsideItsBandStepsOneRowTowardItThroughACorner) {
    LaneQuest q;
    EXPECT_EQ(q.drawLine(LaneQuest::LANE, LaneQuest::path(), 50, 20, 25, 4), 24);
    // The corner is in the column before, on the new row. Without it, a path at (49, 25) and one
    // at (50, 24) would touch only diagonally, which pathFromStart doesn't count as joined.
    EXPECT_EQ(q.floorAt(49, 24), LaneQuest::path());
    EXPECT_EQ(q.floorAt(50, 24), LaneQuest::path());
    EXPECT_EQ(q.drawLine(LaneQuest::LANE, LaneQuest::path(), 60, 20, 19, 4), 20);
    EXPECT_EQ(q.floorAt(59, 20), LaneQuest::path());
}

TEST_F(LaneTest, CirclesReportTheirKindAndDrawTheirRoads) {
    LaneQuest q;
    // The last argument is the row the room's road comes from. A centre on that same row 30 is
    // reported as kind 3, while the next call's centre on row 40, below it, is kind 2.
    q.drawCircle2(LaneQuest::LANE, LaneQuest::path(), 100, 30, 4, 30);
    q.drawCircle2(LaneQuest::LANE, LaneQuest::path(), 140, 40, 4, 30);
    q.drawCircle3(LaneQuest::LANE, LaneQuest::path(), 200, 30, 5, false);
    using C = std::tuple<int, int, int>;
    EXPECT_EQ(q.circles, (std::vector<C>{{100, 30, 3}, {140, 40, 2}, {200, 30, 1}}));
    for (int y = 30; y < 40; ++y) EXPECT_EQ(q.floorAt(140, y), LaneQuest::path()) << "room road row " << y;
    // With centre 200 and radius 5 the road covers columns 194 to 197, starting one column left of
    // 200 - 5 = 195. Column 193 must stay free of path.
    for (int x = 194; x <= 197; ++x) EXPECT_EQ(q.floorAt(x, 30), LaneQuest::path()) << "end road column " << x;
    EXPECT_NE(q.floorAt(193, 30), LaneQuest::path());
}

// Path cells (and bridges) reachable from the start along the path alone.
std::set<std::pair<int, int>> pathFromStart(const LaneQuest& q) {
    // The start goes in without a path test. Later cells are marked when queued, not when taken
    // out, so none is queued twice and the search ends.
    std::set<std::pair<int, int>> seen{{q.startX(), q.startY()}};
    std::deque<std::pair<int, int>> open{{q.startX(), q.startY()}};
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            std::pair<int, int> n{x + dx, y + dy};
            // The border test has to come first, as it keeps getTile from being asked for a cell
            // off the map. Bridges pass isPath, so water crossed by the path doesn't break the
            // connection.
            if (!q.contains(n.first, n.second) || seen.count(n) || !q.isPath(q.getTile(n.first, n.second))) continue;
            seen.insert(n);
            open.push_back(n);
        }
    }
    return seen;
}

TEST_F(LaneTest, EveryLayoutJoinsItsCirclesByOneUnbrokenPath) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding comes before the quest is built and drawn, so a failing seed named in the trace
        // can be replayed alone.
        kit::Random::seed(seed);
        LaneQuest q;
        // The gap option is on for even seeds and off for odd ones, giving each setting 20 of the
        // 40 layouts.
        q.createPaths({.lane = LaneQuest::LANE, .path = LaneQuest::path(), .edge = LaneQuest::wall()},
                      {.gap = seed % 2 == 0});
        // An assertion, not an expectation, because circles[0] is read next and a list without
        // circles must end the test here.
        ASSERT_GE(q.circles.size(), 2u);
        EXPECT_EQ(q.circles[0], std::make_tuple(12, 32, 0));
        auto path = pathFromStart(q);
        // Counts circles by kind, with the kind as the index, so only kinds 0 to 3 fit.
        int rooms[4] = {};
        for (auto [x, y, kind] : q.circles) {
            ++rooms[kind];
            EXPECT_TRUE(path.count({x, y})) << "circle " << kind << " at " << x << ", " << y;
            if (kind == 1) {
                EXPECT_EQ(x, 244);
            }
        }
        EXPECT_EQ(rooms[0], 1);
        EXPECT_EQ(rooms[1], 1);
        // Kinds 2 and 3 are optional: a seed may leave either out, but may not draw one twice.
        EXPECT_LE(rooms[2], 1);
        EXPECT_LE(rooms[3], 1);
        for (int x = 0; x < 7; ++x) EXPECT_TRUE(q.openRows(x).empty()) << "column " << x;
        for (int x = 250; x < 256; ++x) EXPECT_TRUE(q.openRows(x).empty()) << "column " << x;
    }
}

// With the open floor as lane tile, a cell read past the border would look like more lane:
// the run's scan must stop at the border and leave that end alone.
TEST_F(LaneTest, ErosionStopsAtTheMapBorder) {
    constexpr int LANE = 0;
    for (int column : {5, 100}) {
        LaneQuest q;
        // Two runs of six lane cells, rows 0 to 5 and 58 to 63, each with one end on the border
        // and one inside the map. Only the border ends are checked afterwards; the inner ends are
        // left open to erosion.
        for (int y = 0; y < 6; ++y) q.placeRoad(column, y, LANE);
        for (int y = 58; y < 64; ++y) q.placeRoad(column, y, LANE);
        kit::Random::seed(7);
        q.erode({.lane = LANE, .path = LaneQuest::path(), .edge = LaneQuest::wall()});
        EXPECT_EQ(q.floorAt(column, 0), LANE);
        EXPECT_EQ(q.floorAt(column, 63), LANE);
    }
}

TEST_F(LaneTest, RoadCellsKeepPathsAndBridgeWaterOnlyForThePath) {
    int W = LaneQuest::water(), P = LaneQuest::path(), WALL = LaneQuest::wall();
    struct Case {
        const char* name;
        int under;  // floor tile before
        int drawn;
        int floor;  // floor tile after
        bool bridge;
    };
    for (const Case& c : {Case{"path on water", W, P, W, true}, Case{"lane on water", W, LaneQuest::LANE, W, false},
                          Case{"wall on water", W, WALL, W, false}, Case{"water on path", P, W, P, false},
                          Case{"path on path", P, P, P, false}, Case{"water on wall", WALL, W, W, false},
                          Case{"lane on wall", WALL, LaneQuest::LANE, LaneQuest::LANE, false}}) {
        LaneQuest q;
        // The floor is set first and the event after it, and the cell is read back only then, so
        // the value before drawing holds both.
        q.setTileMask(3, 3, Tile::at(c.under).pack(0));
        q.placeEvent(3, 3, 5);
        int32_t before = q.getTile(3, 3);
        q.placeRoad(3, 3, c.drawn);
        int32_t after = q.getTile(3, 3);
        EXPECT_EQ(Tile::unpackLower(after), c.floor) << c.name;
        EXPECT_EQ(Tile::unpackUpper(after, false) == Tile::BRIDGE, c.bridge) << c.name;
        // The event survives when the floor is unchanged or a bridge is laid, and is 0 when the
        // floor is redrawn. Path on water keeps it; lane on wall turns the floor from wall to lane
        // and loses it.
        int event = c.bridge || c.floor == c.under ? Tile::unpackEvent(before) : 0;
        EXPECT_EQ(Tile::unpackEvent(after), event) << c.name << ": kept, or fresh when redrawn";
    }
}

TEST_F(LaneTest, PathTestAndRoadEnds) {
    LaneQuest q;
    int32_t water = Tile::at(LaneQuest::water()).pack(0);
    EXPECT_FALSE(q.isPath(water));
    // Packing the bridge onto the water cell keeps water as the floor, so this passes only if
    // isPath looks at the upper layer too.
    EXPECT_TRUE(q.isPath(Tile::at(Tile::BRIDGE).pack(water)));
    // Floor tile 0 counts as path although the lane tile 1 below doesn't.
    EXPECT_TRUE(q.isPath(Tile::at(0).pack(0)));
    EXPECT_TRUE(q.isPath(Tile::at(LaneQuest::path()).pack(0)));
    EXPECT_FALSE(q.isPath(Tile::at(LaneQuest::LANE).pack(0)));
    q.handleHead(4, 5, LaneQuest::water());
    EXPECT_TRUE(q.events->heads.empty());
    q.handleHead(4, 5, LaneQuest::path());
    // The list is flat, x then y, so these two numbers are a single head. The water call before it
    // must have added nothing.
    EXPECT_EQ(q.events->heads, (std::vector<int>{4, 5}));
}

} // namespace
