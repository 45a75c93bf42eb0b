#pragma once
// A running game on a headless stage with the party on a small fixed area of the test
// tile table: frames, clicks on cells and movement keys go through the stage as a
// player's input does.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "../shell/ShellStage.h"
#include "WorldFixture.h"
#include "core/CoreFixture.h"

class Follower;
namespace ui {
class ItemPopup;
}
namespace world {
class AreaRenderer;
class Followers;
}

namespace world_test {

struct WalkTest : core_test::CoreTest {
    shell_test::ShellStage shell;
    std::shared_ptr<world::Area> area;

    void SetUp() override;

    std::shared_ptr<Follower> mine(int kind);
    void enter(std::shared_ptr<world::Area> a, int x, int y);
    world::AreaRenderer& view();
    world::Followers& party();
    std::pair<int, int> leaderCell();

    // A press and release on the centre of a map cell.
    void clickCell(int x, int y);
    // Frames until the condition holds (at most max frames); answers whether it did.
    template <class F>
    bool stepUntil(F done, int max = 200) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            shell.headless->step();
        }
        return done();
    }
    void hold(int key) { shell.headless->keyDown(key); }
    void release(int key) { shell.headless->keyUp(key); }
    // The event code at a cell of the area, -1 where there is none.
    int code(int x, int y) const;
    // The found-item boxes in the view, oldest first.
    static std::vector<ui::ItemPopup*> popups();
    // Closes the windows that are open, one Escape each, and lets them slide out.
    void closeWindows();
};

} // namespace world_test
