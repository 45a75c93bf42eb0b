#pragma once
// A running game on the world map for the map's tests: a controller on a headless stage,
// past its title screen (which loads the shipped catalogues and builds the map points
// once), with a new game of the chosen alignment started and the tutorial finished
// unless a test says otherwise. Input goes through the stage as a player's would.
#include <gtest/gtest.h>

#include <memory>

#include "kit/HeadlessStage.h"
#include "map/MapRenderer.h"
#include "map/PointRenderer.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"
#include "ui/Button.h"
#include "ui/Window.h"

namespace map_test {

constexpr int GOOD = 2;
constexpr int FIRST_KIND = 12;
constexpr int GRANDYN_HILLS = 2;  // a field on the Good island, event set 0

struct MapGame : ::testing::Test {
    shell_test::ShellStage shell;

    void SetUp() override;

    void newGame(int alignment = GOOD, int gender = 0);

    void step(int frames = 1) { shell.headless->step(frames); }
    static map::MapRenderer& view() { return Main::getMap(); }
    static kit::Sprite& inner() { return *Main::instance->inner; }

    // The marker of point index on the shown map, or null.
    static map::PointRenderer* marker(int index);
    // A press and release on the point's marker; the window opens at once.
    void clickMarker(int index);
    // The window on top of the stack as a T, or null.
    template <class T>
    static T* top() {
        return dynamic_cast<T*>(Main::peekLast());
    }
    // The window's button with that label (buttons keep their label in a child text).
    static ui::Button* button(ui::Window& w, int nth);
    void press(kit::DisplayObject& b) { shell.clickAt(b, 10, 8); }

    // A drag of the map from a logical point, dx and dy logical pixels in `moves` moves,
    // one a frame, then the release.
    void drag(double x, double y, double dx, double dy, int moves);
};

} // namespace map_test
