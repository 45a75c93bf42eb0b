#pragma once
// A running game on a headless stage with the party on a small fixed area of the test
// tile table: frames, clicks on cells and movement keys go through the stage as a
// player's input does.
#include <gtest/gtest.h>

#include "../shell/ShellStage.h"
#include "WorldFixture.h"
#include "core/CoreFixture.h"
#include "kit/Keyboard.h"
#include "map/MapLocation.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/ItemPopup.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

namespace world_test {

struct WalkTest : core_test::CoreTest {
    ShellStage shell;
    std::shared_ptr<world::Area> area;

    void SetUp() override {
        shell.toTitle();
        CoreTest::SetUp();
        installTiles();
        installCatalogues();
        Main::item_list.assign(ITEMS, 0);
        Main::equipment_list.assign(EQUIPMENT, 0);
        Main::book_list.assign(BOOKS, 0);
        Main::player_team = {mine(3), mine(4), mine(5)};
        Main::SHOW_HELP = 999;
        map::MapLocation::cur_location = -1;
        world::Followers::onBump = nullptr;
    }

    std::shared_ptr<Follower> mine(int kind) {
        return std::make_shared<Follower>(Main::player, FollowerType::list[kind], 3);
    }
    void enter(std::shared_ptr<world::Area> a, int x, int y) {
        area = std::move(a);
        Main::instance->enterArea(area, x, y, false);
        shell.headless->step();
    }
    world::AreaRenderer& view() { return Main::getArea(); }
    world::Followers& party() { return *view().party(); }
    std::pair<int, int> leaderCell() { return {party().tileX(), party().tileY()}; }

    // A press and release on the centre of a map cell.
    void clickCell(int x, int y) {
        auto p = view().localToGlobal({x * 32.0 + 16, y * 32.0 + 16});
        shell.headless->click(p.x, p.y);
    }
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
    int code(int x, int y) const { return world::Tile::unpackEvent(area->getTile(x, y)) - 1; }
    // The found-item boxes in the view, oldest first.
    static std::vector<ui::ItemPopup*> popups() {
        std::vector<ui::ItemPopup*> out;
        if (!Main::instance || !Main::instance->inner) return out;
        auto& inner = *Main::instance->inner;
        for (int i = 0; i < inner.numChildren(); ++i)
            if (auto* p = dynamic_cast<ui::ItemPopup*>(inner.getChildAt(i))) out.push_back(p);
        return out;
    }
    // Closes the windows that are open, one Escape each, and lets them slide out.
    void closeWindows() {
        for (int i = 0; i < 10 && (!Main::menus.empty() || Main::open_menu); ++i) {
            shell.headless->step();
            if (!Main::menus.empty() && Main::menus.back()) shell.escape();
            shell.headless->step(8);
        }
    }
};

} // namespace world_test
