// The world map view and its markers: the point table it shows, dragging with inertia,
// clicks that open a point's window (and drags that do not), the objective line and the
// first two tutorial hints.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "MapFixture.h"
#include "battlescreen/MenuButton.h"
#include "fixtures/LayoutCheck.h"
#include "help/BounceHelp.h"
#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "map/LocationInfo.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "ui/Text.h"

using namespace map_test;
using map::MapPoint;
using map::MapRenderer;

namespace {

struct MapViewTest : MapGame {};

TEST(MapPointTable, SixtyTwoPointsInTheirFixedOrder) {
    Main::loadCatalogue("data/mappoints", &MapPoint::init);
    ASSERT_EQ(MapPoint::list.size(), 62u);
    EXPECT_EQ(MapPoint::list[13]->name, "Lindi's Stand");
    EXPECT_EQ(MapPoint::list[17]->name, "Tak's Pass");
    EXPECT_EQ(MapPoint::list[17]->desc,
              "You cannot pass through the mountains without first defeating Tak, the Lower God of Tephron Island.");
    EXPECT_EQ(MapPoint::list[22]->name, MapPoint::list[27]->name) << "two Mainland Roads, told apart by index";
    EXPECT_EQ(MapPoint::list[22]->type, MapPoint::CONFRONTATION);
    EXPECT_EQ(MapPoint::list[27]->type, MapPoint::LOCATION);
    EXPECT_EQ(MapPoint::list[59]->getLabel(), "Preserve");
    EXPECT_EQ(MapPoint::list[61]->getLabel(), "Lab");
    std::set<int> events;
    int quests = 0;
    for (const auto& p : MapPoint::list)
        if (auto* loc = dynamic_cast<map::MapLocation*>(p.get())) {
            events.insert(loc->events);
            quests += loc->type == MapPoint::QUEST;
        }
    EXPECT_EQ(events.size(), 43u) << "the locations use every event set";
    EXPECT_EQ(*events.rbegin(), 42);
    EXPECT_EQ(quests, 9);
}

// A point table that is cut short or holds another number of points is refused whole:
// the map keeps the points it had.
TEST(MapPointTable, ADamagedTableLeavesThePointsAsTheyWere) {
    Main::loadCatalogue("data/mappoints", &MapPoint::init);
    const auto before = MapPoint::list;
    const kit::ByteArray whole = kit::Files::readBytes("data/mappoints");
    ASSERT_GT(whole.length(), 1u);
    struct Case {
        const char* what;
        std::function<void(kit::ByteArray&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](kit::ByteArray& b) { b.setLength(b.length() - 1); }},
        {"one point too few", [](kit::ByteArray& b) { b.bytes()[0] = MapPoint::COUNT - 1; }},
    };
    for (const Case& c : cases) {
        kit::ByteArray table = whole;
        c.damage(table);
        EXPECT_ANY_THROW(MapPoint::init(table)) << c.what;
        EXPECT_EQ(MapPoint::list, before) << c.what;
    }
}

TEST_F(MapViewTest, AMarkerForEveryVisiblePoint) {
    std::vector<int> shown;
    auto& v = view();
    for (int i = 0; i < v.numChildren(); ++i)
        if (auto* m = dynamic_cast<map::PointRenderer*>(v.getChildAt(i)))
            shown.push_back(static_cast<int>(std::find(MapPoint::list.begin(), MapPoint::list.end(), m->point) -
                                              MapPoint::list.begin()));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 10}));
    EXPECT_EQ(marker(0)->numChildren(), 1) << "a shop is labelled 'Shop'";
    EXPECT_EQ(marker(0)->getChildAt(0)->x, 4);
    ASSERT_EQ(marker(10)->numChildren(), 2) << "'Amber' above 'Isle'";
    EXPECT_EQ(marker(10)->getChildAt(1)->y, 7);
    EXPECT_EQ(marker(1)->getChildAt(0)->x, 0) << "a location's label starts at the point";
}

TEST_F(MapViewTest, ANewMapStartsAtTheLeftEdgeCentredVertically) {
    ASSERT_NE(MapRenderer::map, nullptr);
    EXPECT_EQ(view().x, 0);
    EXPECT_EQ(view().y, (Main::HEIGHT - MapRenderer::map->height()) * 0.5);
}

TEST_F(MapViewTest, ADragGlidesOnAndStaysWithinThePicture) {
    drag(200, 100, -40, 0, 4);
    double afterRelease = view().x;
    EXPECT_LT(afterRelease, 0);
    step(30);
    EXPECT_LT(view().x, afterRelease) << "the map glides on after the release";
    EXPECT_EQ(view().velocityX, 0) << "and comes to rest";
    EXPECT_EQ(MapRenderer::mapX, view().x);

    drag(200, 100, 3000, 0, 4);
    step(40);
    EXPECT_EQ(view().x, 0) << "no gap at the left edge";
    drag(200, 100, -3000, 0, 4);
    step(40);
    EXPECT_EQ(view().x, Main::WIDTH - MapRenderer::map->width()) << "nor at the right";
}

TEST_F(MapViewTest, ASlowDragDoesNotScroll) {
    drag(200, 100, -1.5, 0, 1);
    step(4);
    EXPECT_EQ(view().x, 0);
    EXPECT_FALSE(view().isMoving());
}

TEST_F(MapViewTest, AClickOpensThePointsWindowButADragDoesNot) {
    auto* m = marker(2);
    auto at = m->localToGlobal({0, 0});
    // A press on the marker that drags the map far before the release opens nothing.
    shell.headless->mouseDown(at.x, at.y);
    step();
    for (int i = 1; i <= 4; ++i) {
        shell.headless->mouseMove(at.x - 30 * i, at.y);
        step();
    }
    EXPECT_TRUE(view().isMoving());
    auto end = m->localToGlobal({0, 0});
    shell.headless->mouseUp(end.x, end.y);
    EXPECT_TRUE(Main::menus.empty());
    step(40);

    clickMarker(2);
    auto* info = top<ui::LocationInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->point, MapPoint::list[2]);
    // A click on another marker lands on the open window's backdrop: it closes the window
    // and opens no other.
    clickMarker(3);
    int windows = 0;
    for (int i = 0; i < inner().numChildren(); ++i) windows += dynamic_cast<ui::LocationInfo*>(inner().getChildAt(i)) != nullptr;
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(Main::menus.empty());
    step(20);
    clickMarker(2);

    // A press while a window is open starts no drag.
    drag(200, 100, -40, 0, 4);
    EXPECT_EQ(view().velocityX, 0);
}

TEST_F(MapViewTest, TheObjectiveLineFadesInBelowTheMenuButtonAndOutUnderAWindow) {
    auto& line = *view().objective;
    ASSERT_NE(line.parent(), nullptr) << "inserted at the first frame";
    EXPECT_EQ(inner().getChildIndex(&line), 1);
    EXPECT_NE(dynamic_cast<MenuButton*>(inner().getChildAt(2)), nullptr);
    step(20);
    EXPECT_EQ(line.alpha, 1);
    clickMarker(1);
    step(20);
    EXPECT_EQ(line.alpha, 0);
}

// Where a marker's name would lie under the objective line both at the bottom and at the
// top (Tak's Pass low on the screen, Riverwood beside the menu button, as a player saw
// the map after Amber Isle), the line finds a height between where it hides no name: the
// "Pass" of "Tak's Pass" is not hidden.
TEST_F(MapViewTest, TheObjectiveLineStandsWhereItHidesNoMarkersName) {
    MapPoint::setProgress(1);
    MapRenderer::mapX = 0;
    MapRenderer::mapY = -55;
    Main::instance->setView(std::make_shared<MapRenderer>(), true);
    shell.pastMosaic();
    step(40);
    auto& line = *view().objective;
    ASSERT_EQ(line.alpha, 1);
    const auto band = line.getBounds(&inner());
    auto* pass = marker(17);
    ASSERT_NE(pass, nullptr);
    int names = 0;
    for (int i = 0; i < view().numChildren(); ++i) {
        auto* m = dynamic_cast<map::PointRenderer*>(view().getChildAt(i));
        for (int k = 0; m && k < m->numChildren(); ++k)
            if (auto* name = dynamic_cast<ui::Text*>(m->getChildAt(k))) {
                ++names;
                EXPECT_FALSE(layout_check::detail::overlap(band, name->getBounds(&inner()), 0))
                    << "the line hides the name of " << m->point->name;
            }
    }
    EXPECT_GT(names, 10);
}

TEST(MapObjective, LongObjectivesBreakIntoTwoLines) {
    using L = std::vector<std::string>;
    EXPECT_EQ(MapRenderer::objectiveLines("Rule your domain as Overgod"), L{"Rule your domain as Overgod"});
    EXPECT_EQ(MapRenderer::objectiveLines("Confront Ryga at Amber Isle with 4 followers."),
              (L{"Confront Ryga at Amber Isle", "with 4 followers."}));
    EXPECT_EQ(MapRenderer::objectiveLines("Convert 3 more followers to confront Ryga! and a great deal more"),
              (L{"Convert 3 more followers to", "confront Ryga! and a great "}))
        << "a second line is cut at 27 characters";
    EXPECT_EQ(MapRenderer::objectiveLines("Abcdefghijklmnopqrstuvwxyz0123456789"),
              (L{"Abcdefghijklmnopqrstuvwxyz0", "123456789"}))
        << "a first line without a space is cut at 27 characters";
}

TEST_F(MapViewTest, TheTutorialStartsOnTheFirstMapAndPointsAtTheMenuNext) {
    Main::SHOW_HELP = 0;
    newGame();
    EXPECT_EQ(Main::SHOW_HELP, 1);
    EXPECT_EQ(Main::settings->get("help").toInt(), 1);
    help::BounceHelp* first = nullptr;
    for (int i = 0; i < view().numChildren(); ++i)
        if (auto* b = dynamic_cast<help::BounceHelp*>(view().getChildAt(i))) first = b;
    ASSERT_NE(first, nullptr) << "the first bubble scrolls with the map";
    EXPECT_LT(std::abs(first->x - MapPoint::list[0]->x), 10) << "under the first point";
    step(48 + 16 + 72 + 20);
    EXPECT_EQ(Main::SHOW_HELP, 2);
    bool second = false;
    for (int i = 0; i < inner().numChildren(); ++i) second |= dynamic_cast<help::BounceHelp*>(inner().getChildAt(i)) != nullptr;
    EXPECT_TRUE(second) << "the second bubble points at the menu button";
    map::MapRenderer::nextHelp();
    EXPECT_EQ(Main::SHOW_HELP, 2) << "the second step is shown once";
}

// A new game's map opens with every place of the starting island whole on the screen,
// its marker and its name a few pixels clear of the screen's top and bottom edges.
TEST_F(MapViewTest, ANewGameShowsItsStartingIslandClearOfTheScreensEdges) {
    constexpr double MARGIN = 4, ICON_HALF = 8;
    for (int alignment : {0, 1, GOOD}) {
        SCOPED_TRACE(alignment);
        newGame(alignment);
        for (int i = 0; i < view().numChildren(); ++i) {
            auto* marker = dynamic_cast<map::PointRenderer*>(view().getChildAt(i));
            if (!marker) continue;
            const auto at = inner().globalToLocal(marker->localToGlobal({0, 0}));
            EXPECT_GE(at.y - ICON_HALF, MARGIN) << marker->point->name;
            EXPECT_LE(at.y + ICON_HALF, Main::HEIGHT - MARGIN) << marker->point->name;
        }
        for (const auto& t : layout_check::texts(inner())) {
            if (!dynamic_cast<const map::PointRenderer*>(t.object->parent())) continue;
            EXPECT_GE(t.box.y, MARGIN) << t.text;
            EXPECT_LE(t.box.bottom(), Main::HEIGHT - MARGIN) << t.text;
        }
    }
}

// Neither of the first two hints stands over, or touches, a name of the map on any
// starting island, nor runs to the screen's right edge: the hint at the first point
// (which scrolls with the map) and, after it, the hint at the menu button.
TEST_F(MapViewTest, TheFirstHintsLeaveTheNamesOfEveryStartingIslandReadable) {
    constexpr double GAP = 2;  // letters closer than this read as one word
    auto inHint = [](const kit::DisplayObject* o) {
        for (; o; o = o->parent())
            if (dynamic_cast<const help::BounceHelp*>(o)) return true;
        return false;
    };
    auto checkHints = [&](const char* which) {
        std::vector<layout_check::TextBox> hints, names;
        for (auto& t : layout_check::texts(inner()))
            (inHint(t.object) ? hints : names).push_back(t);
        ASSERT_FALSE(hints.empty()) << which << " shows";
        for (const auto& h : hints) {
            kit::Rectangle grown{h.box.x - GAP, h.box.y - GAP, h.box.width + 2 * GAP, h.box.height + 2 * GAP};
            for (const auto& n : names)
                EXPECT_FALSE(layout_check::detail::overlap(grown, n.box, 0))
                    << which << ": " << layout_check::detail::quoted(h) << " meets " << layout_check::detail::quoted(n);
            EXPECT_LT(h.box.right(), Main::WIDTH - GAP) << which << ": " << layout_check::detail::quoted(h);
        }
    };
    constexpr int SHOWN = 2 * help::BounceHelp::FADE_FRAMES + 2;  // past its delay and fade
    for (int alignment : {0, 1, GOOD}) {
        SCOPED_TRACE(alignment);
        Main::SHOW_HELP = 0;
        newGame(alignment);
        step(-MapRenderer::START_HELP_DELAY + SHOWN);
        checkHints("the hint at the first point");
        for (int i = 0; i < 200 && Main::SHOW_HELP < 2; ++i) step();
        step(SHOWN);
        checkHints("the hint at the menu");
    }
}

} // namespace
