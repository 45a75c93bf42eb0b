#include <gtest/gtest.h>

#include "ShellStage.h"
#include "shell/Main.h"

using shell_test::ShellStage;

namespace {
constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, KEY_A = 65, KEY_W = 87, KEY_D = 68, KEY_S = 83;
constexpr int KEY_Q = 81, KEY_E = 69, ENTER = 13, SPACE = 32;
using Directions = std::array<bool, 4>;

// Keys and the mouse as the player uses them: events on the stage of a controller that
// has reached its title screen, read back through the state the next frame builds.
struct InputTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override { shell.toTitle(); }
    kit::HeadlessStage& stage() { return *shell.headless; }
    void frame() { stage().step(); }
    void tap(int key) {
        stage().keyDown(key);
        stage().keyUp(key);
    }
    static Directions only(int direction) {
        Directions d{};
        d[direction] = true;
        return d;
    }
};

} // namespace

TEST_F(InputTest, EachDirectionKeyTappedBetweenFramesCountsForExactlyOneFrame) {
    struct Case { int key, direction; const char* name; };
    const Case cases[] = {{LEFT, 0, "left arrow"}, {UP, 1, "up arrow"}, {RIGHT, 2, "right arrow"},
                          {DOWN, 3, "down arrow"}, {KEY_A, 0, "A"},     {KEY_W, 1, "W"},
                          {KEY_D, 2, "D"},         {KEY_S, 3, "S"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(c.key);
        EXPECT_EQ(Main::key_dir, Directions{}) << "handlers of this frame still see the last one";
        frame();
        EXPECT_EQ(Main::key_dir, only(c.direction));
        EXPECT_TRUE(Main::inputPressed());
        frame();
        EXPECT_EQ(Main::key_dir, Directions{});
        EXPECT_FALSE(Main::inputPressed());
    }
}

TEST_F(InputTest, AHeldKeyCountsUntilOneFrameAfterItsRelease) {
    stage().keyDown(DOWN);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(Main::key_dir, only(3)) << "frame " << i;
    }
    stage().keyDown(DOWN, 0, true);  // the system's automatic repeat
    stage().keyUp(DOWN);
    frame();
    EXPECT_EQ(Main::key_dir, only(3)) << "the release is still seen once";
    frame();
    EXPECT_EQ(Main::key_dir, Directions{});
}

TEST_F(InputTest, AnArrowAndItsLetterShareADirection) {
    stage().keyDown(KEY_A);
    stage().keyDown(LEFT);
    frame();
    stage().keyUp(LEFT);
    frame();
    frame();
    EXPECT_TRUE(Main::key_dir[0]) << "A is still held";
    stage().keyUp(KEY_A);
    frame();
    EXPECT_TRUE(Main::key_dir[0]) << "a release still counts once";
    frame();
    EXPECT_FALSE(Main::key_dir[0]);
}

TEST_F(InputTest, APressInTheFrameOfItsReleaseIsNotRecorded) {
    tap(RIGHT);
    stage().keyDown(RIGHT);
    frame();
    frame();
    EXPECT_FALSE(Main::key_dir[2]);
    EXPECT_FALSE(Main::_getKeyDir(2));
    stage().keyDown(RIGHT, 0, true);  // the next repeat of the held key
    EXPECT_TRUE(Main::_getKeyDir(2));
    frame();
    EXPECT_TRUE(Main::key_dir[2]);
}

TEST_F(InputTest, OtherKeysAndStrayReleasesChangeNothing) {
    stage().keyUp(RIGHT);  // held before the handlers were installed
    for (int k : {KEY_Q, KEY_E, ENTER, SPACE}) tap(k);
    frame();
    EXPECT_EQ(Main::_key_dir, (std::array<int, 8>{}));
    EXPECT_EQ(Main::key_dir, Directions{});
    EXPECT_FALSE(Main::inputPressed());
    EXPECT_FALSE(Main::_getKeyDir(-1));
    EXPECT_FALSE(Main::_getKeyDir(9));
}

// The button counts as pressed from the press that reaches the stage to its release,
// however many frames lie between.
TEST_F(InputTest, TheMouseButtonIsPressedFromItsPressToItsRelease) {
    stage().mouseMove(4, 4);
    stage().mouseDown(4, 4);
    EXPECT_TRUE(Main::mouse_pressed);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_TRUE(Main::inputPressed()) << "frame " << i;
    }
    EXPECT_EQ(Main::key_dir, Directions{}) << "a press is no direction";
    stage().mouseUp(4, 4);
    EXPECT_FALSE(Main::mouse_pressed);
    frame();
    EXPECT_FALSE(Main::inputPressed());
}

// A click quicker than a frame (pressed and released between two frames) is seen by the
// frame after it, and by that frame only, as a quick tap of a direction key is.
TEST_F(InputTest, AQuickClickCountsForExactlyOneFrame) {
    stage().mouseMove(4, 4);
    stage().mouseDown(4, 4);
    stage().mouseUp(4, 4);
    EXPECT_FALSE(Main::mouse_pressed);
    EXPECT_TRUE(Main::inputPressed()) << "the frame to come sees it";
    EXPECT_FALSE(Main::inputHeld()) << "though nothing is held";
    frame();
    EXPECT_FALSE(Main::inputPressed()) << "the frame after does not";
}

// Until the splash has led to the title screen, the stage's input is not listened to.
TEST(InputBeforeTitle, KeysAndTheMouseDoNothingDuringTheSplash) {
    ShellStage shell;
    shell.headless->step(2);
    shell.headless->keyDown(RIGHT);
    shell.headless->mouseDown(4, 4);
    shell.headless->step();
    EXPECT_EQ(Main::key_dir, Directions{});
    EXPECT_FALSE(Main::mouse_pressed);
}
