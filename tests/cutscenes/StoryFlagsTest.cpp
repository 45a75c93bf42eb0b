// The scenes' states follow their story flags: set one by one, and all at once when a
// game is loaded or started.
#include <gtest/gtest.h>

#include "cutscenes/Scene13.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "map/MapPoint.h"

using cutscenes::Scene13;
using cutscenes::Scene3;
using cutscenes::Scene4;
using cutscenes::Scene6;
using cutscenes::Scene7;

TEST(StoryFlags, EachFlagHasItsOwnBitsAboveTheStep) {
    map::MapPoint::setProgress(9);
    map::MapPoint::setProgressFlag(2, 7);
    map::MapPoint::setProgressFlag(4, 15);
    map::MapPoint::setProgressFlag(3, 9);  // wider than its three bits: cut to them
    EXPECT_EQ(map::MapPoint::progress, 9 | (7 << 10) | (1 << 13) | (15 << 16));
    EXPECT_EQ(map::MapPoint::getFlag(3), 1);
    EXPECT_EQ(map::MapPoint::getPart(), 9);
    map::MapPoint::resetAll(0);
}

TEST(StoryFlags, ALoadedOrNewGameSetsEveryScenesState) {
    map::MapPoint::setProgress(4 | (6 << 4) | (2 << 7) | (7 << 10) | (3 << 13) | (5 << 16));
    EXPECT_EQ(Scene3::state, 6);
    EXPECT_EQ(Scene4::state, 2);
    EXPECT_EQ(Scene6::state, 7);
    EXPECT_EQ(Scene7::state, 3);
    EXPECT_EQ(Scene13::state, 5);
    map::MapPoint::resetAll(0);
    for (int state : {Scene3::state, Scene4::state, Scene6::state, Scene7::state, Scene13::state}) EXPECT_EQ(state, 0);
}
