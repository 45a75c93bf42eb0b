// Location points: the first travel generates the place's area once, autosaves while the
// map is still the view and enters it; later travels resume the same area (at the rope
// point once, if it was left by rope); the saved game keeps visited areas and resumes a
// game saved inside one; a point without an event set refuses travel.
#include <gtest/gtest.h>

#include <filesystem>

#include "MapFixture.h"
#include "controller/SavedGame.h"
#include "kit/Files.h"
#include "map/LocationInfo.h"
#include "map/MapLocation.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"

using namespace map_test;
using map::MapLocation;
using map::MapPoint;

namespace {


struct TravelTest : MapGame {
    std::shared_ptr<MapLocation> place() { return std::dynamic_pointer_cast<MapLocation>(MapPoint::list[GRANDYN_HILLS]); }

    // The player's way: the marker, the window's "Travel", the change of view.
    void travel(int index = GRANDYN_HILLS) {
        clickMarker(index);
        step(12);
        auto* w = top<ui::LocationInfo>();
        ASSERT_NE(w, nullptr);
        press(*button(*w, 0));
        step();
        shell.pastMosaic();
    }
    void leave() {
        Main::instance->leaveArea(false);
        shell.pastMosaic();
    }
    static std::pair<int, int> partyTile() {
        auto t = *Main::partyTile();
        return {static_cast<int>(t.x), static_cast<int>(t.y)};
    }
    static SavedGame readSlot(const std::string& slot) {
        kit::ByteArray bytes = Main::loadFile(slot);
        Main::uncompress(bytes);
        bytes.setPosition(0);
        return SavedGame::read(bytes);
    }
};

TEST_F(TravelTest, TheFirstTravelGeneratesTheAreaOnceAndAutosavesOnTheMap) {
    travel();
    ASSERT_TRUE(Main::isArea());
    auto area = place()->area;
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(Main::getArea().area, area);
    EXPECT_EQ(MapLocation::cur_location, 0);
    EXPECT_EQ(area->location, 0) << "the area is told its place when it is made";
    EXPECT_EQ(partyTile(), std::make_pair(area->startX(), area->startY()));

    SavedGame autosave = readSlot("autosave");
    EXPECT_EQ(autosave.location, 255) << "saved while the map was the view: no area";
    ASSERT_EQ(autosave.areas.size(), 1u) << "with the place's area already made";
    EXPECT_EQ(autosave.areas[0].first, GRANDYN_HILLS);

    leave();
    EXPECT_EQ(MapLocation::cur_location, -1);
    travel();
    EXPECT_EQ(place()->area, area) << "the second travel finds the same area";
}

// The autosave of a travel fails (a full disk): entering the area changes the view, yet the
// player is told, and the box stays due until the player has closed it; the game goes on.
TEST_F(TravelTest, AFailedAutosaveOnTheWayInIsToldInTheArea) {
    kit::Files::failNextWriteAfter(0);
    travel();
    ASSERT_TRUE(Main::isArea());
    EXPECT_FALSE(Main::saveExists("autosave"));
    auto* told = top<ui::DialogBox>();
    ASSERT_NE(told, nullptr) << "the failure reached the screen";
    EXPECT_EQ(told->getText(), "The game could not be saved!");
    // Another window queued over it, and the view changing again, take it away; it comes back.
    Main::showMessage("Something else");
    leave();
    step(2);
    told = top<ui::DialogBox>();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->getText(), "The game could not be saved!");
    Main::closeLast();
    step(3);
    EXPECT_EQ(top<ui::DialogBox>(), nullptr) << "once closed, it is not told again";

    // A checkpoint that cannot save says so, not "Game Autosaved!".
    travel();
    step(3);
    ASSERT_TRUE(Main::isArea());
    kit::Files::failNextWriteAfter(0);
    Main::getArea().area->handleMisc(world::Area::CHECKPOINT, *Main::getArea().party(), 1, 1);
    step(3);
    told = top<ui::DialogBox>();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->getText(), "The game could not be saved!");
    for (const auto& w : Main::menus)
        if (auto* box = dynamic_cast<ui::DialogBox*>(w.get())) EXPECT_NE(box->getText(), "Game Autosaved!");
}

TEST_F(TravelTest, ARopePointIsUsedByOneTravel) {
    travel();
    auto area = place()->area;
    leave();
    area->ropeX = area->startX() + 1;
    area->ropeY = area->startY();
    travel();
    EXPECT_EQ(partyTile(), std::make_pair(area->startX() + 1, area->startY()));
    EXPECT_EQ(area->ropeX, -1);
    leave();
    travel();
    EXPECT_EQ(partyTile(), std::make_pair(area->startX(), area->startY()));
}

TEST_F(TravelTest, AGameSavedInsideAnAreaLoadsBackIntoIt) {
    travel();
    auto before = place()->area;
    kit::ByteArray bytes;
    Main::save(bytes);
    leave();
    std::filesystem::remove(std::filesystem::path(Main::SAVES_DIR) / "autosave");
    bytes.setPosition(0);
    ASSERT_TRUE(Main::load(bytes));
    step();
    ASSERT_TRUE(Main::isArea());
    auto after = place()->area;
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "rebuilt from the record";
    EXPECT_EQ(Main::getArea().area, after);
    EXPECT_EQ(partyTile(), std::make_pair(after->startX(), after->startY()));
    EXPECT_EQ(MapLocation::cur_location, 0);
    EXPECT_EQ(after->location, 0) << "a rebuilt area knows its place too";
    for (int y = 0; y < before->getTileHeight(); y += 7)
        for (int x = 0; x < before->getTileWidth(); x += 7) ASSERT_EQ(after->getTile(x, y), before->getTile(x, y));
    EXPECT_EQ(after->events->enemy_groups.size(), before->events->enemy_groups.size());
    EXPECT_FALSE(Main::saveExists("autosave")) << "resuming writes no automatic save";
}

TEST_F(TravelTest, AGameSavedOnTheMapLoadsOnTheMapWithItsAreas) {
    travel();
    leave();
    kit::ByteArray bytes;
    Main::save(bytes);
    bytes.setPosition(0);
    ASSERT_TRUE(Main::load(bytes));
    EXPECT_TRUE(Main::isMap());
    EXPECT_NE(place()->area, nullptr);
    // A place the story has hidden again is not written: it will be made anew.
    place()->visible = false;
    kit::ByteArray hidden;
    Main::save(hidden);
    hidden.setPosition(0);
    EXPECT_TRUE(SavedGame::read(hidden).areas.empty());
}

TEST_F(TravelTest, AStreamNamingAPointWithoutAreaIsRefused) {
    kit::ByteArray bytes;
    Main::save(bytes);
    // Replace the empty locations block (count 0) by one entry naming the Food Stand.
    std::vector<uint8_t> raw(bytes.length());
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = bytes[i];
    raw.insert(raw.end() - 4, {0});
    raw[raw.size() - 6] = 1;
    kit::ByteArray damaged(std::move(raw));
    damaged.setPosition(0);
    EXPECT_THROW(SavedGame::read(damaged), CorruptSaveError);
}

TEST_F(TravelTest, AnOlderRecordHasItsCellsConverted) {
    auto loc = place();
    auto area = MapLocation::newArea(loc->terrain, nullptr);
    area->events = loc->makeEvents();
    // An old event code past the old groups and items moves up to the new numbering.
    int old = 6 * area->groupCount() + static_cast<int>(Item::list.size());
    area->setTileMask(3, 3, world::Tile::packEvent(area->getTile(3, 3), old));
    kit::ByteArray record;
    area->write(record);
    for (int version : {14, 15}) {
        record.setPosition(0);
        auto read = loc->readArea(record, version);
        int code = world::Tile::unpackEvent(read->getTile(3, 3));
        EXPECT_EQ(code, version == 14 ? old + 5 : old) << "version " << version;
    }
}

TEST_F(TravelTest, APlaceWithoutEventSetRefusesTravel) {
    MapLocation nowhere("Nowhere", "", 0, 60, 0, 0);
    nowhere.doEnter();
    auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "Not finished yet...");
    EXPECT_EQ(nowhere.area, nullptr);
    EXPECT_TRUE(Main::isMap());
}

TEST_F(TravelTest, TheExtraPanelSamplesTypesAndLevels) {
    kit::Sprite panel;
    place()->getExtra(panel, 4, 130);
    ASSERT_EQ(panel.numChildren(), 3);
    auto* levels = dynamic_cast<ui::Text*>(panel.getChildAt(2));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->y, 143);
    EXPECT_FALSE(panel.getChildAt(1)->getBounds(&panel).isEmpty()) << "at least one type icon";
}

} // namespace
