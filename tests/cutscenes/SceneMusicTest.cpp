// A scene waiting for its music goes on even when the music cannot play.
#include <gtest/gtest.h>

#include "SceneStage.h"
#include "cutscenes/SceneMusic.h"
#include "shell/Main.h"

using cutscenes_test::SceneStage;

TEST(SceneMusic, MissingOrUnchangedMusicLetsTheSceneGoOn) {
    SceneStage scene;
    int done = 0;
    cutscenes::SceneMusic::playThen("NoSuchPiece", 0, [&] { ++done; });
    EXPECT_EQ(done, 1) << "a missing file starts no channel: nothing would ever report its end";
    scene.step(30);
    EXPECT_EQ(done, 1) << "at most once";

    Main::playBGM("Victory");
    cutscenes::SceneMusic::playThen("Victory", 0, [&] { ++done; });
    EXPECT_EQ(done, 2) << "a piece already playing is not restarted, so its end is not waited for";
}
