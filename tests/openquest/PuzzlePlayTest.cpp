// Playing a rock-pushing room with the movement keys: pushes, blocked pushes, the exit
// opening on the last plate and closing again, and the exit leading to the next room.
#include <gtest/gtest.h>

#include <filesystem>

#include "../shell/ShellStage.h"
#include "PuzzleFixture.h"
#include "core/CoreFixture.h"
#include "kit/Keyboard.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

using world::Tile;
using world::quest::BlockPuzzle;
using shell_test::ShellStage;

namespace {

struct PuzzlePlay : core_test::CoreTest {
    ShellStage shell;
    std::shared_ptr<BlockPuzzle> room;

    void SetUp() override {
        shell.toTitle();
        CoreTest::SetUp();
        areagen_test::loadTiles();
        Item::list.assign(openquest_test::ITEMS, Item{});
        Book::list.assign(openquest_test::BOOKS, Book{});
        Main::item_list.assign(openquest_test::ITEMS, 0);
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list[3], 3)};
        Main::SHOW_HELP = 999;
        kit::Random::seed(3);
        room = openquest_test::TileTable::room();
    }
    // A bare floor in the room block with two rocks on the side plates and one below.
    void clearBlock() {
        // A bare floor in the room block, the plates in their row, the exit closed.
        for (int y = 12; y <= 20; ++y)
            for (int x = 12; x <= 20; ++x) room->setTile(x, y, Tile::at(BlockPuzzle::PATH));
        for (int x = 15; x <= 17; ++x) room->placeTile(x, 16, BlockPuzzle::plate());
        room->setTile(16, room->ey, Tile::at(BlockPuzzle::EXIT_CLOSED));
        room->placeMisc(15, 16, BlockPuzzle::ROCK);
        room->placeMisc(17, 16, BlockPuzzle::ROCK);
        room->placeMisc(16, 18, BlockPuzzle::ROCK);
    }
    void enter(int x, int y) {
        Main::instance->enterArea(room, x, y, false);
        shell.headless->step();
    }
    // One step by key towards (dx, dy), and the frames for it to end.
    void stepKey(int key) {
        shell.headless->keyDown(key);
        shell.headless->step(3);
        shell.headless->keyUp(key);
        shell.headless->step(6);
    }
    bool rockAt(int x, int y) { return room->getMiscId(Tile::unpackEvent(room->getTile(x, y)) - 1) == BlockPuzzle::ROCK; }
    bool exitOpen() { return room->getMiscId(Tile::unpackEvent(room->getTile(room->ex, room->ey)) - 1) == BlockPuzzle::EXIT; }
};

} // namespace

TEST_F(PuzzlePlay, AGeneratedRoomOnScreen) {
    enter(room->startX(), room->startY());
    shell.pastMosaic();
    auto dir = std::filesystem::temp_directory_path() / "quorveld-openquest-shots";
    std::filesystem::create_directories(dir);
    shell.headless->savePng((dir / "puzzle-room.png").string());
    int rocks = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) rocks += rockAt(x, y);
    EXPECT_EQ(rocks, 3);
}

TEST_F(PuzzlePlay, PushesMoveRocksAwayFromTheLeaderAndTheLastPlateOpensTheExit) {
    clearBlock();
    enter(16, 19);
    stepKey(kit::Keyboard::W);  // a bump into the rock above
    EXPECT_TRUE(rockAt(16, 17)) << "pushed up one cell";
    EXPECT_FALSE(rockAt(16, 18));
    EXPECT_FALSE(exitOpen());
    for (int i = 0; i < 4 && !rockAt(16, 16); ++i) stepKey(kit::Keyboard::W);
    ASSERT_TRUE(rockAt(16, 16)) << "onto the last plate";
    EXPECT_FALSE(rockAt(16, 15)) << "and no further";
    shell.headless->step(40);
    EXPECT_TRUE(exitOpen());
    EXPECT_EQ(Tile::unpackLower(room->getTile(room->ex, room->ey - 1)), BlockPuzzle::EXIT_OPEN_TOP);
}

TEST_F(PuzzlePlay, ABlockedPushChangesNothingAndAPushOffAPlateClosesTheExit) {
    clearBlock();
    room->placeEvent(16, 18, world::Chunk::NO_EVENT);
    room->placeMisc(16, 16, BlockPuzzle::ROCK);
    room->placeMisc(14, 16, BlockPuzzle::ROCK);  // against the west plate's rock: blocked
    enter(13, 16);
    stepKey(kit::Keyboard::D);
    EXPECT_TRUE(rockAt(14, 16)) << "a rock cannot be pushed into another";
    EXPECT_TRUE(rockAt(15, 16));
    world::Followers* party = Main::getArea().party();
    ASSERT_NE(party, nullptr);
    room->openExit(*party);
    shell.headless->step(40);
    ASSERT_TRUE(exitOpen());
    room->placeEvent(14, 16, world::Chunk::NO_EVENT);
    Main::getArea().refreshChunks();
    enter(15, 15);
    stepKey(kit::Keyboard::S);  // the middle-west rock leaves its plate downwards
    EXPECT_TRUE(rockAt(15, 17));
    shell.headless->step(40);
    EXPECT_FALSE(exitOpen()) << "a push off a plate closes the exit";
}

TEST_F(PuzzlePlay, TheOpenExitLeadsIntoTheNextRoom) {
    clearBlock();
    enter(16, room->ey + 2);
    world::Followers* party = Main::getArea().party();
    room->openExit(*party);
    shell.headless->step(40);
    stepKey(kit::Keyboard::W);
    stepKey(kit::Keyboard::W);
    shell.pastMosaic();
    auto* next = dynamic_cast<BlockPuzzle*>(Main::getArea().area.get());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, room.get());
    EXPECT_EQ(next->ct, 1);
}
