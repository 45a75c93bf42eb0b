// Renders the world map, location windows of several kinds and the area map viewer at
// the default window size and saves them as PNG files for a look; checks that their
// texts reached the screen.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "ShotFolder.h"
#include "kit/BitmapData.h"
#include "map/MapLocation.h"
#include "ui/LocationInfo.h"
#include "ui/MapViewer.h"
#include "world/Area.h"
#include "world/MiniMapBitmap.h"

using namespace map_test;

namespace {

struct MapShots : MapGame {
    const kit::BitmapData& shoot(const std::string& name) {
        shell.headless->savePng((test_shots::shotFolder("map") / (name + ".png")).string());
        return shell.headless->framebuffer();
    }
    void openWindow(int index) {
        Main::closeAll();
        step(12);
        clickMarker(index);
        step(16);
    }
};

TEST_F(MapShots, WorldMapAndLocationWindows) {
    map::MapPoint::setProgress(5);
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    step(20);
    EXPECT_GT(test_shots::brightPixels(shoot("world-map"), 4, 192, 200, 12), 40) << "the objective line";

    openWindow(2);
    EXPECT_GT(test_shots::brightPixels(shoot("location-field"), 100, 40, 180, 12), 40) << "name and type";
    openWindow(0);
    shoot("location-shop");
    openWindow(25);
    shoot("location-confrontation");
}

TEST_F(MapShots, EveryTerrainsPicture) {
    for (int terrain = 0; terrain < map::MapLocation::TERRAIN_COUNT; ++terrain) {
        auto place = std::make_shared<map::MapLocation>("Sample", "A place to look at.", terrain, 0, 30, 30);
        Main::closeAll();
        step(12);
        Main::instance->inner->addChild(std::make_shared<ui::LocationInfo>(place));
        step(16);
        shoot("terrain-" + std::to_string(terrain));
    }
}

TEST_F(MapShots, MapViewer) {
    auto area = map::MapLocation::newArea(0, map::MapLocation(std::string(), std::string(), 0, 0, 0, 0).makeEvents());
    constexpr int32_t EXPLORED = static_cast<int32_t>(0x80000000u);
    for (int y = 0; y < area->getTileHeight(); ++y)
        for (int x = 0; x < area->getTileWidth() / 2; ++x) area->setTileMask(x, y, area->getTile(x, y) | EXPLORED);
    auto picture = std::make_shared<world::MiniMapBitmap>(area->getTileWidth(), area->getTileHeight());
    picture->update(*area, 30, 30);
    Main::openMenuLater(std::make_shared<ui::MapViewer>(picture, 30));
    step(16);
    EXPECT_GT(test_shots::brightPixels(shoot("map-viewer"), 0, 100, 320, 120), 40) << "the legend";
}

} // namespace
