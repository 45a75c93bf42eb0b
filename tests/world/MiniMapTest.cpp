// The mini-map: the cells it explores around the party, the colours and dots it draws,
// and its click (a press and a release on it within the drag distance).
#include <gtest/gtest.h>

#include "WalkFixture.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/EventLayout.h"
#include "world/MapViewer.h"
#include "world/MiniMap.h"
#include "world/MiniMapBitmap.h"
#include "world/Tile.h"

using namespace world_test;
using world::MiniMapBitmap;
using world::Tile;

namespace {

// Checks the mini-map from three sides: the cells it uncovers in the area, the colours its bitmap
// gives them, and what a press and release on it open. The first and last tests enter an area and
// so work through the running view, while the colour test updates a bitmap directly from an area
// it never enters. Mouse positions go through onStage, because the headless shell is given stage
// points, and the click test reads its outcome from Main::open_menu and Main::menus.
struct MiniMapTest : WalkTest {
    world::MiniMap& mini() { return *view().minimap; }
    // The stage point of a logical point of the screen (the stage shows it twice as large).
    kit::Point onStage(double x, double y) { return Main::instance->inner->localToGlobal({x, y}); }
};

TEST_F(MiniMapTest, ExploresADiscAroundTheViewCentre) {
    enter(makeArea(2, 2, 0), 0, 0);
    auto explored = [&](int x, int y) { return !Tile::isHidden(area->getTile(x, y)); };
    EXPECT_TRUE(explored(0, 0)) << "the first update explores even at the corner";
    EXPECT_TRUE(explored(8, 0));
    EXPECT_FALSE(explored(9, 0));
    EXPECT_TRUE(explored(0, 7));
    EXPECT_FALSE(explored(0, 8)) << "one row fewer below the centre than above";
}

TEST_F(MiniMapTest, ColoursAndDotsFollowTheCells) {
    auto a = makeArea(2, 2, 1);
    a->setTile(4, 2, *Tile::list[ROCK]);
    a->setTile(5, 2, *Tile::list[WATER]);
    a->placeItem(2, 4, 0);
    a->placeSign(3, 4, world::EventLayout::DRY_FOUNTAIN);
    a->placeSign(4, 4, world::EventLayout::MANA_FOUNTAIN);
    a->placeMisc(5, 4, world::Area::CHECKPOINT);
    a->placeMisc(6, 4, world::Area::AMBUSH);
    a->placeEvent(20, 20, 0);  // an enemy far off, never explored
    // Only the 8 by 8 corner is uncovered, and by hand, so the enemy at (20, 20) stays hidden and
    // its cell has to come out black.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) a->setTileMask(x, y, Tile::setHidden(a->getTile(x, y), false));
    MiniMapBitmap bitmap(32, 32);
    // The party's position is in pixels: (45, 45) lies in cell (15, 15), outside the uncovered
    // corner, so the cross covers none of the other cells looked at.
    bitmap.update(*a, 45, 45);
    auto pixel = [&](int x, int y) { return bitmap.getPixel32(x, y) & 0xFFFFFF; };
    const auto& field = MiniMapBitmap::colors[0];
    struct Case {
        const char* what;
        int x, y;
        uint32_t colour;
    };
    // A cell is three by three pixels: 3 * x is its left edge, where the ground shows, and 3 * x +
    // 1 its middle, where a dot goes. The item in cell (2, 4) is therefore looked up at pixel (7,
    // 13).
    const Case cases[] = {
        {"open ground", 3 * 1, 3 * 1, field[0]},
        {"blocked", 3 * 4, 3 * 2, field[1]},
        {"water", 3 * 5, 3 * 2, field[2]},
        {"an item's dot", 3 * 2 + 1, 3 * 4 + 1, MiniMapBitmap::ITEM_COL},
        {"no dot on a dry fountain", 3 * 3 + 1, 3 * 4 + 1, field[0]},
        {"a fountain's dot", 3 * 4 + 1, 3 * 4 + 1, MiniMapBitmap::FOUNTAIN_COL},
        {"the checkpoint always has a dot", 3 * 5 + 1, 3 * 4 + 1, MiniMapBitmap::EVENT_COL},
        {"the ambush trap has none", 3 * 6 + 1, 3 * 4 + 1, field[0]},
        {"unexplored cells are black, events or not", 3 * 20 + 1, 3 * 20 + 1, 0},
        {"the party's cross", 45, 45, MiniMapBitmap::PLAYER_COL},
        {"and its arm", 44, 45, MiniMapBitmap::PLAYER_COL},
    };
    for (const auto& c : cases) EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.what;
}

TEST_F(MiniMapTest, APressAndReleaseOnItOpensTheWholeArea) {
    enter(makeArea(2, 2, 0), 3, 3);
    auto centre = onStage(world::MiniMap::SCREEN_X + 30, world::MiniMap::SCREEN_Y + 30);
    auto away = onStage(world::MiniMap::SCREEN_X + 30, world::MiniMap::SCREEN_Y + 30 + 2 * Main::DRAG_DELTA);
    shell.headless->mouseDown(centre.x, centre.y);
    shell.headless->mouseUp(away.x, away.y);
    EXPECT_EQ(Main::open_menu, nullptr) << "a drag off the mini-map is no click";

    shell.headless->click(centre.x, centre.y);
    auto* viewer = dynamic_cast<ui::MapViewer*>(Main::open_menu.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->picture->width(), 3 * 32) << "the whole area, three pixels a cell";
    EXPECT_EQ(viewer->content().x, 0) << "a picture narrower than the view stays at its left end";
    shell.headless->step(2);
    ASSERT_FALSE(Main::menus.empty());
    // With open_menu emptied, the last check can only fail if the new click opens something; the
    // viewer itself is in Main::menus by now and counts as the open window.
    Main::open_menu.reset();
    shell.headless->click(centre.x, centre.y);
    EXPECT_EQ(Main::open_menu, nullptr) << "nothing while a window is open";
}

} // namespace
