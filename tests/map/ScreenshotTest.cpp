// Renders the world map, location windows of several kinds and the area map viewer at
// the default window size and saves them as PNG files for a look; checks that their
// texts reached the screen and that every terrain shows a picture of its own.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MapFixture.h"
#include "ShotFolder.h"
#include "kit/BitmapData.h"
#include "map/LocationInfo.h"
#include "map/MapLocation.h"
#include "world/Area.h"
#include "world/MapViewer.h"
#include "world/MiniMapBitmap.h"

using namespace map_test;
using ui::MapViewer;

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
    // The logical point of a window's own point (the screen is drawn at twice its size).
    static kit::Point onScreen(const kit::DisplayObject& w, double x, double y) {
        auto p = w.localToGlobal({x, y});
        return {p.x / 2, p.y / 2};
    }
    // The bright pixels of the name and type lines of the location window on top.
    static int nameAndType(const kit::BitmapData& fb) {
        auto* w = top<ui::LocationInfo>();
        if (!w) return 0;
        auto at = onScreen(*w, ui::LocationInfo::TEXT_X, ui::LocationInfo::NAME_Y);
        return test_shots::brightPixels(fb, int(at.x), int(at.y), 180, ui::LocationInfo::TYPE_Y + 10);
    }
    // The pixels of the middle of the window's terrain picture.
    static std::vector<uint32_t> picture(const kit::BitmapData& fb, const ui::LocationInfo& w) {
        constexpr int SIDE = 60, INSET = ui::LocationInfo::ICON_OFFSET + 5;
        auto at = onScreen(w, ui::LocationInfo::ICON_X + INSET, ui::LocationInfo::ICON_Y + INSET);
        std::vector<uint32_t> out;
        for (int y = 0; y < 2 * SIDE; ++y)
            for (int x = 0; x < 2 * SIDE; ++x) out.push_back(fb.getPixel32(int(at.x) * 2 + x, int(at.y) * 2 + y));
        return out;
    }
};

TEST_F(MapShots, WorldMapAndLocationWindows) {
    map::MapPoint::setProgress(5);
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    step(20);
    EXPECT_GT(test_shots::brightPixels(shoot("world-map"), 4, 192, 200, 12), 40) << "the objective line";

    for (auto [point, name] : {std::pair{2, "location-field"}, {0, "location-shop"}, {25, "location-confrontation"}}) {
        openWindow(point);
        ASSERT_NE(top<ui::LocationInfo>(), nullptr) << name;
        EXPECT_GT(nameAndType(shoot(name)), 40) << name << ": its name and type";
    }
}

TEST_F(MapShots, EveryTerrainShowsAPictureOfItsOwn) {
    std::vector<std::vector<uint32_t>> pictures;
    for (int terrain = 0; terrain < map::MapLocation::TERRAIN_COUNT; ++terrain) {
        SCOPED_TRACE("terrain " + std::to_string(terrain));
        auto place = std::make_shared<map::MapLocation>("Sample", "A place to look at.", terrain, 0, 30, 30);
        Main::closeAll();
        step(12);
        auto window = std::make_shared<ui::LocationInfo>(place);
        Main::instance->inner->addChild(window);
        step(16);
        auto shown = picture(shoot("terrain-" + std::to_string(terrain)), *window);
        EXPECT_GT(std::set<uint32_t>(shown.begin(), shown.end()).size(), 8u) << "a picture, not a plain square";
        for (size_t other = 0; other < pictures.size(); ++other)
            EXPECT_NE(shown, pictures[other]) << "the same picture as terrain " << other;
        pictures.push_back(std::move(shown));
    }
}

TEST_F(MapShots, MapViewer) {
    auto area = map::MapLocation::newArea(0, map::MapLocation(std::string(), std::string(), 0, 0, 0, 0).makeEvents());
    constexpr int32_t EXPLORED = static_cast<int32_t>(0x80000000u);
    for (int y = 0; y < area->getTileHeight(); ++y)
        for (int x = 0; x < area->getTileWidth() / 2; ++x) area->setTileMask(x, y, area->getTile(x, y) | EXPLORED);
    auto picture = std::make_shared<world::MiniMapBitmap>(area->getTileWidth(), area->getTileHeight());
    picture->update(*area, 30, 30);
    Main::openMenuLater(std::make_shared<MapViewer>(picture, 30));
    step(16);
    EXPECT_GT(test_shots::brightPixels(shoot("map-viewer"), 0, 100, 320, 120), 40) << "the legend";
}

} // namespace
