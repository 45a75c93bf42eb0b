// The rock-pushing rooms: every room drawn is solved by pushing its pulls back, the
// exit sits where it must, a reverse play that keeps getting stuck ends in the plain
// room, and the search and stop rules the generator stands on.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "PuzzleFixture.h"
#include "world/Chunk.h"

using openquest_test::TileTable;
using world::Tile;
using world::quest::BlockPuzzle;

namespace {

using Cell = std::pair<int, int>;

// Whether the party walks from a to b under the area's own walking rule (rocks block).
bool walks(const world::Area& area, Cell a, Cell b) {
    std::set<Cell> seen{a};
    std::deque<Cell> open{a};
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        if (Cell{x, y} == b) return true;
        for (auto [dx, dy] : {Cell{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            Cell n{x + dx, y + dy};
            if (!area.contains(n.first, n.second) || seen.count(n)) continue;
            if (Tile::isBlocking(area.getTile(n.first, n.second), area)) continue;
            seen.insert(n);
            open.push_back(n);
        }
    }
    return false;
}

int rockCode(const world::Area& room) { return room.layout().firstMisc() + BlockPuzzle::ROCK + 1; }

// Plays the room forwards on its own map: each pull pushed back in reverse order (walk
// to the far side, push the rock one cell), then the opened exit reached. Answers what
// went wrong, or "" when the room is solved.
std::string replay(BlockPuzzle& room) {
    Cell party{room._x, room._y};
    for (auto it = room.pulls.rbegin(); it != room.pulls.rend(); ++it) {
        Cell stand{it->sx + it->dx, it->sy + it->dy}, to{it->sx - it->dx, it->sy - it->dy};
        if (Tile::unpackEvent(room.getTile(it->sx, it->sy)) != rockCode(room)) return "no rock to push";
        if (!walks(room, party, stand)) return "cannot walk to the rock";
        if (Tile::isBlocking(room.getTile(to.first, to.second), room)) return "the rock is stuck";
        room.placeEvent(it->sx, it->sy, world::Chunk::NO_EVENT);
        room.placeMisc(to.first, to.second, BlockPuzzle::ROCK);
        party = stand;
    }
    for (int x = BlockPuzzle::PLATE_X - 1; x <= BlockPuzzle::PLATE_X + 1; ++x)
        if (Tile::unpackEvent(room.getTile(x, BlockPuzzle::PLATE_Y)) != rockCode(room)) return "a plate stays empty";
    if (!walks(room, party, {room.ex, room.ey + 1})) return "the exit is out of reach";
    return "";
}

struct StuckPuzzle : BlockPuzzle {
    using BlockPuzzle::BlockPuzzle;
    void getMoves(const std::vector<int>&, std::vector<int>&, int, int) override {}
};

} // namespace

// Each room plays a few hundred searches; the benchmark sweeps many more seeds in release.
constexpr int ROOM_SEEDS = 12;

struct BlockPuzzleRooms : TileTable {};

TEST_F(BlockPuzzleRooms, EveryRoomOverManySeedsIsSolvedByPushingItsPullsBack) {
    int longPlays = 0;
    // Seed 761 drew, on its third try, a room whose solution could not be pushed back
    // when the exit was walled in over cells the play had used and nothing checked it.
    std::vector<uint64_t> seeds{761};
    for (uint64_t seed = 1; seed < ROOM_SEEDS; ++seed) seeds.push_back(seed);
    for (uint64_t seed : seeds) {
        SCOPED_TRACE(seed);
        kit::Random::seed(seed);
        auto room = TileTable::room();
        ASSERT_FALSE(room->generating);
        ASSERT_LE(room->attempts, BlockPuzzle::MAX_ATTEMPTS);
        ASSERT_FALSE(room->pulls.empty());
        const auto& first = room->pulls.front();
        EXPECT_EQ((std::vector<int>{first.sx, first.sy, first.dx, first.dy}), (std::vector<int>{16, 15, 0, -1}))
            << "the middle rock leaves its plate first";
        EXPECT_GE(room->pulls.size(), 81u);
        EXPECT_LE(room->pulls.size(), 321u);
        longPlays += room->pulls.size() == 321;
        EXPECT_EQ(room->ex, 16);
        EXPECT_LE(room->ey, 13);
        EXPECT_EQ(room->getTile(16, room->ey), Tile::at(BlockPuzzle::EXIT_CLOSED).pack(0));
        EXPECT_EQ(room->getTile(16, room->ey - 1), Tile::at(BlockPuzzle::EXIT_CLOSED_TOP).pack(0));
        EXPECT_FALSE(Tile::isBlocking(room->getTile(room->_x, room->_y), *room)) << "the party starts on open ground";
        EXPECT_EQ(replay(*room), "");
    }
    EXPECT_LT(longPlays, ROOM_SEEDS) << "most plays stop once the rocks are far from the plates";
}

TEST_F(BlockPuzzleRooms, APlayThatAlwaysGetsStuckEndsInThePlainOnePushRoom) {
    auto room = std::make_shared<StuckPuzzle>(caveEvents(), nullptr, nullptr);
    room->regenerate();
    EXPECT_EQ(room->attempts, BlockPuzzle::MAX_ATTEMPTS + 1);
    ASSERT_EQ(room->pulls.size(), 1u);
    EXPECT_EQ(std::make_pair(room->_x, room->_y), std::make_pair(16, 14));
    EXPECT_FALSE(room->generating);
    EXPECT_EQ(replay(*room), "");
}

TEST_F(BlockPuzzleRooms, TheStopRuleWantsEveryRockBeyondTwoStepsAndTheSumAbove12) {
    struct Case {
        std::vector<int> rocks;
        bool far;
    };
    const Case cases[] = {
        {{19, 16, 16, 19, 13, 16}, false},  // 3, 3, 3: the sum is 9
        {{19, 16, 16, 20, 10, 16}, true},   // 3, 4, 6
        {{18, 16, 16, 30, 2, 16}, false},   // one rock two steps away
    };
    for (const auto& c : cases) EXPECT_EQ(BlockPuzzle::farAway(c.rocks, 16, 16), c.far);
    EXPECT_EQ(BlockPuzzle::manhattanDistance(20, 12, 12, 20), 16);
}

TEST_F(BlockPuzzleRooms, TheWalkSearchAvoidsWallsAndPlatesAndPassesRocksOnlyWhenTold) {
    auto room = TileTable::room();
    // A corridor of trail cells along row 2, a rock in the middle of it.
    const Tile& rock = Tile::at(BlockPuzzle::WALL);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 6; ++y) room->setTile(x, y, y == 2 ? Tile::at(BlockPuzzle::PATH) : rock);
    room->placeMisc(5, 2, BlockPuzzle::ROCK);
    int calls = 0;
    auto count = [&](const world::Node::Ptr&) { ++calls; };
    EXPECT_TRUE(BlockPuzzle::pathfind(3, 2, 3, 2, *room, count));
    EXPECT_EQ(calls, 0) << "start and goal the same: found without a call";
    EXPECT_FALSE(BlockPuzzle::pathfind(8, 2, 1, 2, *room, count)) << "a rock blocks the corridor";
    world::Node::Ptr found;
    EXPECT_TRUE(BlockPuzzle::pathfind(8, 2, 1, 2, *room, [&](const world::Node::Ptr& n) { found = n; }, true));
    ASSERT_TRUE(found);
    int steps = 0;
    for (auto n = found; n->parent; n = n->parent) ++steps;
    EXPECT_EQ(steps, 7) << "straight along the corridor, through the rock";
    room->placeTile(6, 2, BlockPuzzle::plate());
    EXPECT_TRUE(BlockPuzzle::pathfind(8, 2, 7, 2, *room, nullptr, true));
    Tile::list[BlockPuzzle::plate().id]->blocking = true;
    EXPECT_FALSE(BlockPuzzle::pathfind(8, 2, 1, 2, *room, nullptr, true)) << "a blocking plate closes it";
    Tile::list[BlockPuzzle::plate().id]->blocking = false;
    room->placeMisc(10, 2, world::Area::CHECKPOINT);
    EXPECT_TRUE(BlockPuzzle::canMove(10, 2, *room, false)) << "a checkpoint never blocks";
    room->placeItem(11, 2, 3);
    EXPECT_FALSE(BlockPuzzle::canMove(11, 2, *room, false));
    EXPECT_TRUE(BlockPuzzle::canMove(11, 2, *room, true));
}
