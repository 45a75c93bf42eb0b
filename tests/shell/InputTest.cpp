#include <gtest/gtest.h>

#include "Main.h"

namespace {
constexpr int LEFT = 37, RIGHT = 39, A = 65, Q = 81, ENTER = 13, SPACE = 32;

struct InputTest : ::testing::Test {
    void SetUp() override {
        Main::_key_dir = {};
        Main::key_dir = {};
        Main::mouse_pressed = false;
    }
};
} // namespace

TEST_F(InputTest, ATapBetweenFramesCountsForExactlyOneFrame) {
    Main::directionKeyDown(RIGHT);
    Main::directionKeyUp(RIGHT);
    Main::updateKeyDir();
    EXPECT_TRUE(Main::key_dir[2]);
    EXPECT_TRUE(Main::inputPressed());
    Main::updateKeyDir();
    EXPECT_FALSE(Main::key_dir[2]);
    EXPECT_FALSE(Main::inputPressed());
}

TEST_F(InputTest, ArrowAndLetterShareADirection) {
    Main::directionKeyDown(A);
    Main::directionKeyDown(LEFT);
    Main::updateKeyDir();
    Main::directionKeyUp(LEFT);
    Main::updateKeyDir();
    EXPECT_TRUE(Main::key_dir[0]) << "A is still held";
    Main::directionKeyUp(A);
    Main::updateKeyDir();
    EXPECT_TRUE(Main::key_dir[0]) << "a release still counts once";
    Main::updateKeyDir();
    EXPECT_FALSE(Main::key_dir[0]);
}

TEST_F(InputTest, APressInTheFrameOfItsReleaseIsNotRecorded) {
    Main::directionKeyDown(RIGHT);
    Main::directionKeyUp(RIGHT);
    Main::directionKeyDown(RIGHT);
    Main::updateKeyDir();
    Main::updateKeyDir();
    EXPECT_FALSE(Main::key_dir[2]);
    EXPECT_FALSE(Main::_getKeyDir(2));
    Main::directionKeyDown(RIGHT);  // the next repeat of the held key
    EXPECT_TRUE(Main::_getKeyDir(2));
}

TEST_F(InputTest, OtherKeysAndStrayReleasesChangeNothing) {
    Main::directionKeyUp(RIGHT);  // held before the handlers were installed
    for (int k : {Q, ENTER, SPACE, 69}) {
        Main::directionKeyDown(k);
        Main::directionKeyUp(k);
    }
    Main::updateKeyDir();
    EXPECT_EQ(Main::_key_dir, (std::array<int, 8>{}));
    EXPECT_FALSE(Main::inputPressed());
    EXPECT_FALSE(Main::_getKeyDir(-1));
    EXPECT_FALSE(Main::_getKeyDir(9));
    Main::mouse_pressed = true;
    EXPECT_TRUE(Main::inputPressed());
}
