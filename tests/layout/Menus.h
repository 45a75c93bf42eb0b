#pragma once
// The windows the pause menu opens on the world map, and the windows opened from them,
// each opened in turn and checked with the layout check once it has slid in
// (MenusTest.cpp, MenuWindowsTest.cpp).
#include <functional>
#include <memory>
#include <vector>

#include "LayoutStage.h"
#include "model/Follower.h"

namespace layout_test {

struct Opened {
    const char* name;
    std::function<void()> open;
};

class Menus : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        toMap();
    }
    void each(const std::vector<Opened>& windows) {
        // The type table's "Attacker" label stands beside its grid.
        layout_check::Options o{.beside = {"Attacker"}};
        for (const auto& w : windows) {
            w.open();
            step(SETTLE);
            EXPECT_TRUE(looksRight(w.name, o)) << w.name;
            Main::closeAll();
            step(SETTLE);
        }
    }
    static std::shared_ptr<Follower> first() { return Main::player_team.at(0); }
};

} // namespace layout_test
