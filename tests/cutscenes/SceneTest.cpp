// The start rule of a full-screen scene: when its script runs, and that it runs once.
#include <gtest/gtest.h>

#include "SceneStage.h"
#include "cutscenes/Scene.h"
#include "kit/Keyboard.h"
#include "shell/Main.h"

using cutscenes_test::SceneStage;

namespace {

// Replaces the script with a counter, so the tests see just when and how often the base class
// decides to start it.
class CountingScene : public cutscenes::Scene {
public:
    void startScene() override { ++runs; }
    int runs = 0;
};

struct SceneStartTest : ::testing::Test {
    SceneStage scene;
    // The test keeps its own pointer to the scene, so runs can still be read after another view
    // has taken its place.
    std::shared_ptr<CountingScene> show() {
        auto s = std::make_shared<CountingScene>();
        Main::instance->setView(s, false);
        return s;
    }
};

} // namespace

TEST_F(SceneStartTest, ScriptRunsOnTheSixteenthFrameAndNeverAgain) {
    auto s = show();
    scene.step(15);
    EXPECT_EQ(s->runs, 0);
    scene.step();
    EXPECT_EQ(s->runs, 1);
    scene.step(40);
    // Escape can start a waiting scene early, so it is tried here on one that has already run.
    scene.shell.escape();
    scene.step(2);
    EXPECT_EQ(s->runs, 1);
}

TEST_F(SceneStartTest, HeldInputStartsTheScriptOnTheFirstCountedFrame) {
    struct Input {
        const char* what;
        std::function<void(kit::HeadlessStage&)> down, up;
    };
    const std::vector<Input> inputs{
        {"mouse button", [](auto& st) { st.mouseDown(100, 100); }, [](auto& st) { st.mouseUp(100, 100); }},
        {"arrow key", [](auto& st) { st.keyDown(kit::Keyboard::LEFT); }, [](auto& st) { st.keyUp(kit::Keyboard::LEFT); }},
        {"W", [](auto& st) { st.keyDown('W', 'w'); }, [](auto& st) { st.keyUp('W', 'w'); }},
    };
    for (const auto& in : inputs) {
        in.down(scene.stage());
        // The press is over a frame before the scene exists, so only the state of being held can
        // start the script, not the event of the press.
        scene.step();  // held before the scene comes
        auto s = show();
        scene.step();
        EXPECT_EQ(s->runs, 1) << in.what;
        in.up(scene.stage());
        // Each input is released and given two frames, or the next one would find the former still
        // held and pass for the wrong reason.
        scene.step(2);
    }
}

TEST_F(SceneStartTest, EscapeStartsTheScriptOnTheNextFrame) {
    auto s = show();
    scene.step(3);
    scene.shell.escape();
    EXPECT_EQ(s->runs, 0);
    scene.step();
    EXPECT_EQ(s->runs, 1);
}

TEST_F(SceneStartTest, AQuickClickStartsTheScriptOnTheNextFrame) {
    auto s = show();
    scene.step(3);
    scene.stage().mouseDown(100, 100);
    // Press and release fall between two frames, so at the next frame the button is already up.
    // The start has to come from the click itself, not from a held button.
    scene.stage().mouseUp(100, 100);
    EXPECT_EQ(s->runs, 0);
    scene.step();
    EXPECT_EQ(s->runs, 1);
}

TEST_F(SceneStartTest, SceneReplacedBeforeItsStartNeverRunsItsScript) {
    auto s = show();
    scene.step(10);
    Main::instance->setView(std::make_shared<kit::Sprite>(), false);
    // 10 and 20 frames together are well past the sixteenth, so a replaced scene that went on
    // counting would show up here.
    scene.step(20);
    EXPECT_EQ(s->runs, 0);
}

TEST_F(SceneStartTest, CountingWaitsForTheChangeOfViewToEnd) {
    Main::startMosaic();
    auto s = show();
    scene.shell.pastMosaic();
    // Had the mosaic's frames been counted, the number would be higher; the 20 frames after it are
    // enough for a full count of 16.
    EXPECT_LE(s->frames(), 1) << "off the stage during the mosaic";
    scene.step(20);
    EXPECT_EQ(s->runs, 1);
}
