#pragma once
// Looking at a screen of the road as a newcomer does: every text on it checked by the
// shared layout check (inside its frame and the screen, clear of the others), and, when
// the environment names QUORVELD_ROAD_SHOTS, the screen written as pictures at the
// window's size (640 x 448) and at full screen (1920 x 1080) into the suite's shot
// folder, for a person to read every text to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ShotFolder.h"
#include "fixtures/LayoutCheck.h"
#include "kit/HeadlessStage.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"

namespace playthrough {

class Looks {
public:
    explicit Looks(kit::HeadlessStage& stage) : stage(stage) {}

    // The pictures alone, when asked for.
    void picture(const std::string& name);

    // The layout check of the logical screen; the pictures, when asked for.
    ::testing::AssertionResult look(const std::string& name, const layout_check::Options& options = {});

    static constexpr int WINDOW_W = 640, WINDOW_H = 448, FULL_W = 1920, FULL_H = 1080;

private:
    static bool isOnMap(const kit::DisplayObject& o);

    kit::HeadlessStage& stage;
};

} // namespace playthrough
