#pragma once
// The game on a headless stage at its window's size, led to a screen through the game's own
// calls, then looked at: the screen is written as a picture for a look and checked with
// the layout check.
#include <gtest/gtest.h>

#include <string>

#include "../ShotFolder.h"
#include "../shell/ShellStage.h"
#include "fixtures/LayoutCheck.h"
#include "fixtures/ScreenSetup.h"
#include "map/MapRenderer.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "transition/Mosaic.h"
#include "ui/HorizScrollList.h"
#include "ui/ScrollList.h"
#include "ui/Window.h"

namespace layout_test {

// Frames for a window to slide in, and for a change of view to end.
constexpr int SETTLE = 12;
constexpr int CHANGE = transition::Mosaic::FRAMES + 1;

class LayoutTest : public ::testing::Test {
protected:
    shell_test::ShellStage shell;

    void SetUp() override;
    void step(int n = 1) { shell.headless->step(n); }
    static MainMenu* title() { return Main::instance ? dynamic_cast<MainMenu*>(Main::instance->getView()) : nullptr; }
    // A new game's world map with nothing open (tutorial off), a team, reserves and bags
    // filled and every kind seen, so that every window has rows to show.
    void toMap();
    static ui::Window* top() { return Main::menus.empty() ? nullptr : Main::menus.back().get(); }
    // A slow drag on a list's content, dy logical pixels (negative: the rows go up), then
    // the frames its glide takes; on a sideways list, dx.
    void drag(ui::ScrollList& list, double dy);
    void drag(ui::HorizScrollList& list, double dx);
    // The same from one stage point to another.
    void drag(kit::Point from, kit::Point to);
    // Writes the screen as "<name>.png" in the suite's shots folder and checks its layout.
    ::testing::AssertionResult looksRight(const std::string& name, layout_check::Options o = {});
};

} // namespace layout_test
