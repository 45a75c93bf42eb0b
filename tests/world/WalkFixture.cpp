// The walking tests' running game: the party on a small area, moved by the player's input.
#include "world/WalkFixture.h"

#include "map/MapLocation.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/items/ItemPopup.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace world_test {

// Puts the party into a running game and turns cell positions into stage input for the walking
// tests. SetUp goes to the title first, then installs tiles and catalogues, which must be there
// before mine picks kinds for the team. A test then calls enter, after which view, party and the
// click helpers have an area to work on.
void WalkTest::SetUp() {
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
    // The callback is static and would otherwise outlast the test that set it.
    world::Followers::onBump = nullptr;
}

std::shared_ptr<Follower> WalkTest::mine(int kind) {
    return std::make_shared<Follower>(Main::player, FollowerType::list[kind], 3);
}

void WalkTest::enter(std::shared_ptr<world::Area> a, int x, int y) {
    area = std::move(a);
    Main::instance->enterArea(area, x, y, false);
    shell.headless->step();
}

world::AreaRenderer& WalkTest::view() { return Main::getArea(); }

world::Followers& WalkTest::party() { return *view().party(); }

std::pair<int, int> WalkTest::leaderCell() { return {party().tileX(), party().tileY()}; }

// Cells are 32 pixels wide, so cell (7, 3) is clicked at (240, 112) in the view; localToGlobal
// then allows for scrolling.
void WalkTest::clickCell(int x, int y) {
    auto p = view().localToGlobal({x * 32.0 + 16, y * 32.0 + 16});
    shell.headless->click(p.x, p.y);
}

int WalkTest::code(int x, int y) const { return world::Tile::unpackEvent(area->getTile(x, y)) - 1; }

std::vector<ui::ItemPopup*> WalkTest::popups() {
    std::vector<ui::ItemPopup*> out;
    if (!Main::instance || !Main::instance->inner) return out;
    auto& inner = *Main::instance->inner;
    for (int i = 0; i < inner.numChildren(); ++i)
        if (auto* p = dynamic_cast<ui::ItemPopup*>(inner.getChildAt(i))) out.push_back(p);
    return out;
}

void WalkTest::closeWindows() {
    // Ten rounds at most, so a window that will not close cannot hang the test.
    for (int i = 0; i < 10 && (!Main::menus.empty() || Main::open_menu); ++i) {
        shell.headless->step();
        // The last menu can be null while the game is paused without a window; then only frames
        // pass.
        if (!Main::menus.empty() && Main::menus.back()) shell.escape();
        shell.headless->step(8);
    }
}

} // namespace world_test
