// The puzzle cave: its map, its doors, and both ways between it and the puzzle rooms,
// including a game saved inside a room.
#include <gtest/gtest.h>

#include "controller/SavedGame.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "quest/QuestFixture.h"
#include "world/AreaRenderer.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Cave1.h"

using quest_test::QuestMapTest;
using quest_test::QuestRun;
using world::Tile;
using world::quest::BlockPuzzle;
using world::quest::Cave1;

namespace {
using quest_test::Cells;
// The group count is used twice: it sizes the events handed to the cave and enters the trap's
// index below, so both must come from this one constant. Seeds run from 1 to 6 inclusive.
constexpr int PUZZLE_CAVE_GROUPS = 16, PUZZLE_CAVE_SEEDS = 6;

// Seeding comes before creation, so the draw starts from a known state for each seed. The static
// cast checks nothing: number 26 has to keep producing a Cave1.
std::shared_ptr<Cave1> cave(uint64_t seed) {
    kit::Random::seed(seed);
    return std::static_pointer_cast<Cave1>(world::quest::Quest::create(26, quest_test::eventsWithGroups(PUZZLE_CAVE_GROUPS)));
}

// The cell below the far doorway.
std::pair<int, int> belowPuzzleDoor(const Cave1& c) {
    // The pair is copied because the cell table is a temporary, and at(0) throws if the cave has
    // no such door.
    auto door = quest_test::miscCells(c)[Cave1::PUZZLE_DOOR].at(0);
    return {door.first, door.second + 1};
}
} // namespace

TEST_F(QuestMapTest, EveryPuzzleCaveHasItsTwoDoorsTrapChestsAndNoLaneMarks) {
    for (uint64_t seed = 1; seed <= PUZZLE_CAVE_SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto c = cave(seed);
        ASSERT_TRUE(c);
        auto misc = quest_test::miscCells(*c);
        EXPECT_EQ(misc[Cave1::EXIT_DOOR], (Cells{{12, 29}}));
        // The mask drops the low eight bits and the top bit before comparing, while the door top
        // above is compared whole.
        EXPECT_EQ(c->getTile(12, 29) & 0x7FFFFF00, Tile::at(Cave1::DOOR).pack(0));
        EXPECT_EQ(c->getTile(12, 28), Tile::at(Cave1::DOOR_TOP).pack(0));
        ASSERT_EQ(misc[Cave1::PUZZLE_DOOR].size(), 1u);
        auto [dx, dy] = misc[Cave1::PUZZLE_DOOR][0];
        EXPECT_EQ(Tile::unpackLower(c->getTile(dx, dy)), Cave1::DOOR);
        EXPECT_EQ(c->getTile(dx, dy - 1), Tile::at(Cave1::DOOR_TOP).pack(0));
        auto reached = quest_test::reachedFromStart(*c);
        EXPECT_TRUE(quest_test::touchable(reached, dx, dy)) << "the far doorway";
        EXPECT_TRUE(quest_test::touchable(reached, 12, 29)) << "the way out";
        int marks = 0, traps = 0;
        // A zero-based event index: with 16 groups it is 96, plus the sizes of the three lists,
        // plus 14. Cells hold the code one higher, hence the minus 1 in the count below.
        int trap = 6 * PUZZLE_CAVE_GROUPS + static_cast<int>(Item::list.size() + Equipment::list.size() + Book::list.size()) + 14;
        for (int y = 0; y < c->getTileHeight(); ++y)
            for (int x = 0; x < c->getTileWidth(); ++x) {
                marks += Tile::unpackLower(c->getTile(x, y)) == Cave1::PATH;
                traps += Tile::unpackEvent(c->getTile(x, y)) - 1 == trap;
            }
        EXPECT_EQ(marks, 0) << "the lane marks are gone";
        // The two answers are added as numbers, so the expected trap count follows what this seed
        // drew.
        EXPECT_EQ(traps, c->drewCircle(Cave1::ROOM_BELOW) + c->drewCircle(Cave1::ROOM_ABOVE));
        EXPECT_EQ(c->state, 0);
    }
}

struct PuzzleCaveRun : QuestRun {
    std::shared_ptr<Cave1> c;
    std::pair<int, int> below;
    void SetUp() override {
        QuestRun::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // again here before the view is used.
        if (IsSkipped()) return;
        c = cave(3);
        below = belowPuzzleDoor(*c);
        enter(c, below.first, below.second);
    }
    // Null while the view shows anything but a puzzle room, so the tests assert on it before going
    // on.
    BlockPuzzle* room() { return dynamic_cast<BlockPuzzle*>(view().area.get()); }
};

TEST_F(PuzzleCaveRun, TheFarDoorLeadsIntoTheRoomsAndLeavingComesBackBelowIt) {
    pushAgainst(kit::Keyboard::W);
    shell.pastMosaic();
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(room()->ct, 0);
    room()->leave();
    shell.pastMosaic();
    // Compares pointers: the party must return to the same cave object, not to one built anew.
    ASSERT_EQ(view().area, c);
    EXPECT_EQ(leaderCell(), below);
    EXPECT_EQ(quest_test::miscAt(*c, below.first, below.second - 1), Cave1::PUZZLE_DOOR) << "the cave is unchanged";
}

TEST_F(PuzzleCaveRun, AGameSavedInARoomResumesBelowTheCavesDoor) {
    pushAgainst(kit::Keyboard::W);
    shell.pastMosaic();
    ASSERT_NE(room(), nullptr);
    map::MapLocation::cur_location = 26;
    kit::ByteArray bytes;
    SavedGame::write(bytes);
    // The location is cleared after writing, so the cell read back cannot depend on the value set
    // above. Rewinding then lets the read start at the first byte.
    map::MapLocation::cur_location = -1;
    bytes.setPosition(0);
    auto saved = SavedGame::read(bytes);
    EXPECT_EQ(std::make_pair(saved.tileX, saved.tileY), below) << "not the room's cell, which is rock in the cave";
}

TEST_F(PuzzleCaveRun, FinishingTheChainTurnsTheFarDoorIntoAnExitAndSetsTheWayBack) {
    pushAgainst(kit::Keyboard::W);
    shell.pastMosaic();
    ASSERT_NE(room(), nullptr);
    // Called directly, without solving any room. The party is still inside, so the results are
    // read from the cave the fixture holds.
    room()->onEnd();
    EXPECT_EQ(quest_test::miscAt(*c, below.first, below.second - 1), Cave1::EXIT_DOOR);
    EXPECT_EQ(std::make_pair(c->ropeX, c->ropeY), below);
}
