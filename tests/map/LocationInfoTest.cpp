// The location window: its layout with and without a detail line, the wrapped
// description (also of words longer than a line), shops without Travel, and Travel
// closing the window before the point is entered.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "fixtures/LayoutCheck.h"
#include "kit/BitmapData.h"
#include "map/LocationInfo.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPreserve.h"
#include "map/MapShop.h"
#include "ui/Text.h"

using namespace map_test;
using map::MapPoint;
using ui::LocationInfo;

namespace {

// A point that records its entry and may say it has a detail line.
struct Recorder : MapPoint {
    Recorder(std::string desc, bool detail, int extra = 0)
        : MapPoint("Here", std::move(desc), MapPoint::LOCATION, 10, 10), detail(detail), extra(extra) {}
    bool detail;
    int extra;
    int entries = 0;
    bool windowOpenOnEntry = false;
    std::optional<std::string> getDetail() const override {
        return detail ? std::optional<std::string>("TERRAIN: Field") : std::nullopt;
    }
    int extraSize() const override { return extra; }
    void enter() override {
        ++entries;
        auto* w = Main::peekLast();
        windowOpenOnEntry = w && !w->isClosing();
    }
};


struct LocationInfoTest : MapGame {};

TEST(LocationInfoWrap, LinesRunBesideThePictureThenAcrossTheWindow) {
    using Line = LocationInfo::Line;
    auto lines = LocationInfo::wrap("one two three four five six seven eight nine ten eleven twelve thirteen", 48);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "one two three four");
    EXPECT_EQ(lines[0].x, 84);
    EXPECT_EQ(lines[2].y, 74);
    EXPECT_EQ(lines[2].x, 84) << "a line at y 74 still stands beside the picture";
    EXPECT_EQ(lines[3].y, 87);
    EXPECT_EQ(lines[3].x, 4);
    for (const Line& l : lines) EXPECT_LE(l.text.size(), l.x == 84 ? 19u : 27u);
    EXPECT_TRUE(LocationInfo::wrap("", 48).empty());
}

TEST(LocationInfoWrap, AWordLongerThanALineIsCutNotLoopedOn) {
    std::string word(45, 'w');
    auto lines = LocationInfo::wrap("a " + word + " end", 48);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(l.text.size(), l.x == 84 ? 19u : 27u);
        joined += l.text + "|";
    }
    EXPECT_EQ(joined, "a|" + word.substr(0, 19) + "|" + word.substr(19, 19) + "|" + word.substr(38) + " end|");
    auto single = LocationInfo::wrap(std::string(30, 'x'), 61);
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[0].text.size(), 19u);
}

TEST_F(LocationInfoTest, TheDetailLinePushesTheDescriptionDown) {
    for (bool detail : {false, true}) {
        auto point = std::make_shared<Recorder>("Ryga waits at $rival's hut.", detail);
        auto w = std::make_shared<LocationInfo>(point);
        std::vector<std::pair<std::string, double>> texts;
        int descriptionAt = -1, firstLineAt = -1;
        for (int i = 0; i < w->numChildren(); ++i) {
            auto* t = dynamic_cast<ui::Text*>(w->getChildAt(i));
            if (!t) continue;
            if (t->length() == 12 && descriptionAt < 0 && t->y > 30) descriptionAt = static_cast<int>(t->y);
            else if (descriptionAt >= 0 && firstLineAt < 0) firstLineAt = static_cast<int>(t->y);
        }
        EXPECT_EQ(descriptionAt, detail ? 48 : 35);
        EXPECT_EQ(firstLineAt, detail ? 61 : 48);
        EXPECT_EQ(LocationInfo::description(*point), "Ryga waits at Ryga's hut.");
        Main::menus.clear();
    }
}

TEST_F(LocationInfoTest, TravelClosesTheWindowThenEntersThePoint) {
    auto point = std::make_shared<Recorder>("A place.", true, 30);
    auto w = std::make_shared<LocationInfo>(point);
    inner().addChild(w);
    EXPECT_EQ(w->winHeight(), 186);
    auto* travel = button(*w, 0);
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->y, 160) << "the buttons sit below the extra area";
    step(12);
    press(*travel);
    EXPECT_EQ(point->entries, 1);
    EXPECT_FALSE(point->windowOpenOnEntry);
}

TEST_F(LocationInfoTest, AShopsWindowHasItsRowsAndNoTravel) {
    auto shop = std::dynamic_pointer_cast<map::MapShop>(MapPoint::list[34]);
    ASSERT_NE(shop, nullptr);
    auto w = std::make_shared<LocationInfo>(shop);
    EXPECT_NE(w->getCloseButton(), nullptr);
    std::vector<std::string> labels;
    std::vector<double> rows;
    for (int i = 0; i < w->numChildren(); ++i)
        if (auto* t = dynamic_cast<ui::Text*>(w->getChildAt(i)); t && t->x == 4 && t->y >= 98) rows.push_back(t->y);
    EXPECT_EQ(rows, (std::vector<double>{98, 128})) << "Equip and Books, with no gap for the missing items";
    int buttons = 0;
    for (int i = 0; i < w->numChildren(); ++i) buttons += dynamic_cast<ui::Button*>(w->getChildAt(i)) != nullptr;
    EXPECT_EQ(buttons, 4) << "Buy and Sell twice; no Travel, no Close";
}

// Every point of the shipped map, as either rival's player sees it: its texts keep to
// their frame and to each other, and the description ends above the extra area, whose
// lines end above the buttons.
TEST_F(LocationInfoTest, EveryPointsWindowReadsWithoutOverlaps) {
    for (int gender : {0, 1}) {
        newGame(GOOD, gender);
        for (const auto& point : MapPoint::list) {
            SCOPED_TRACE(point->name + ", rival " + map::MapConfrontation::rivalName());
            auto w = std::make_shared<LocationInfo>(point);
            inner().addChild(w);
            step(12);
            // The preserve's gold bar hangs below its window by design, on a frame of its own.
            if (!std::dynamic_pointer_cast<map::MapPreserve>(point)) {
                EXPECT_TRUE(layout_check::clean(inner()));
            }
            // A shop's rows take the place of the extra area and the buttons.
            const double extraAt = LocationInfo::EXTRA_Y, buttonsAt = extraAt + point->extraSize();
            for (const auto& t : layout_check::texts(*w)) {
                if (point->type == MapPoint::SHOP) break;
                bool crossesExtra = t.box.y < extraAt && t.box.bottom() > extraAt;
                bool crossesButtons = t.box.y < buttonsAt && t.box.bottom() > buttonsAt && !t.frames.empty() &&
                                      t.frames.front().first != "its button";
                EXPECT_FALSE(crossesExtra || crossesButtons) << "\"" << t.text << "\" at y " << t.box.y;
            }
            Main::closeAll();
            step(12);
        }
    }
}

} // namespace

// Every terrain's picture, tall objects and all, stays inside its framed box: nothing of
// it reaches over the frame or out of the window. The ruins' torch and the sky's glow
// are lights of their own, shining past the box.
TEST_F(LocationInfoTest, ThePictureKeepsInsideItsFrame) {
    constexpr int RUINS = 2;
    constexpr int AT = 40, SIZE = map::MapLocation::THUMB_W, ROOM = 2 * AT + SIZE;
    for (int terrain = 0; terrain < map::MapLocation::TERRAIN_COUNT; ++terrain) {
        if (terrain == map::MapLocation::SKY || terrain == RUINS) continue;
        SCOPED_TRACE("terrain " + std::to_string(terrain));
        kit::Sprite box;
        map::MapLocation::drawLocation(terrain, box, AT, AT);
        auto shot = kit::BitmapData::create(ROOM, ROOM, true, 0);
        shot->draw(box);
        int outside = 0;
        for (int y = 0; y < ROOM; ++y)
            for (int x = 0; x < ROOM; ++x) {
                bool inside = x >= AT && x <= AT + SIZE && y >= AT && y <= AT + SIZE;
                if (!inside && (shot->getPixel32(x, y) >> 24) != 0) ++outside;
            }
        EXPECT_EQ(outside, 0);
    }
}
