// Quest points: travel builds the quest that the point's id names, and a saved game
// brings every quest area back as the same quest, with its progress and its cells.
#include <gtest/gtest.h>

#include <typeindex>

#include "MapFixture.h"
#include "controller/SavedGame.h"
#include "map/LocationInfo.h"
#include "map/MapLocation.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Field1.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

using namespace map_test;
using map::MapLocation;
using map::MapPoint;
using world::quest::Quest;

namespace {

// Pairs a map point's name with the runtime class its area must have. A std::type_index can be
// stored in a table and compared with ==.
struct QuestKind {
    const char* point;
    std::type_index quest;
};

// The position in this table matters to the saved game test: its list of earlier areas is filled
// in this order and compared by the same index.
const QuestKind KINDS[] = {
    {"The Catacombs", typeid(world::quest::Tomb1)},  {"Dubious Cave", typeid(world::quest::Cave1)},
    {"Naga Swamp", typeid(world::quest::Bog1)},      {"Godmount", typeid(world::quest::Cave2)},
    {"Smoldermount", typeid(world::quest::Volcano1)}, {"Death's Door", typeid(world::quest::Tomb2)},
    {"Sacred Fields", typeid(world::quest::Field1)}, {"Divaradevo", typeid(world::quest::Sky1)},
    {"Lost Woods", typeid(world::quest::Woods1)},
};

struct QuestPointTest : MapGame {
    // Gives the place in MapPoint::list, which is also the index that clickMarker takes. The first
    // point of that name wins, and -1 means that there is none.
    static int indexOf(const std::string& name) {
        for (size_t i = 0; i < MapPoint::list.size(); ++i)
            if (MapPoint::list[i]->name == name) return static_cast<int>(i);
        return -1;
    }
    // Null both for an unknown name and for a point that is not a MapLocation, so a caller's
    // single null check covers the two.
    static std::shared_ptr<MapLocation> point(const std::string& name) {
        int i = indexOf(name);
        return i < 0 ? nullptr : std::dynamic_pointer_cast<MapLocation>(MapPoint::list[i]);
    }
    void leave() {
        Main::closeAll();
        Main::instance->leaveArea(false);
        shell.pastMosaic();
    }
    // An ASSERT that fails here ends only this helper, and the calling test runs on. The sizes
    // have to agree first, since the loop reads both areas within the bounds of the first.
    static void expectSameCells(const world::Area& a, const world::Area& b) {
        ASSERT_EQ(a.getTileWidth(), b.getTileWidth());
        ASSERT_EQ(a.getTileHeight(), b.getTileHeight());
        int differ = 0;
        // Each unequal cell adds 1, so a bad load gives one failure with the number of cells and
        // not one failure per cell.
        for (int y = 0; y < a.getTileHeight(); ++y)
            for (int x = 0; x < a.getTileWidth(); ++x) differ += a.getTile(x, y) != b.getTile(x, y);
        EXPECT_EQ(differ, 0);
    }
};

TEST_F(QuestPointTest, TravelFromTheMapMarkerBuildsTheQuest) {
    auto catacombs = point("The Catacombs");
    ASSERT_NE(catacombs, nullptr);
    ASSERT_EQ(catacombs->type, MapPoint::QUEST);
    // Set before the new MapRenderer is made, so the view is built with the point already visible.
    catacombs->visible = true;
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    shell.pastMosaic();
    clickMarker(indexOf("The Catacombs"));
    step(12);
    auto* info = top<ui::LocationInfo>();
    ASSERT_NE(info, nullptr);
    press(*button(*info, 0));
    step();
    shell.pastMosaic();
    ASSERT_TRUE(Main::isArea());
    // The cast gives null for an area of another class as well as for no area, so the next check
    // proves the kind of quest too.
    auto quest = std::dynamic_pointer_cast<world::quest::Tomb1>(catacombs->area);
    ASSERT_NE(quest, nullptr) << "the quest of its id, not a plain tomb";
    EXPECT_EQ(Main::getArea().area, catacombs->area);
    EXPECT_EQ(MapLocation::cur_location, catacombs->events);
    EXPECT_EQ(quest->location, catacombs->events);
}

TEST_F(QuestPointTest, EveryBuiltQuestComesFromItsPoint) {
    for (const auto& k : KINDS) {
        SCOPED_TRACE(k.point);
        auto p = point(k.point);
        ASSERT_NE(p, nullptr);
        p->doEnter();
        shell.pastMosaic();
        ASSERT_NE(p->area, nullptr);
        // typeid needs the dereferenced object to report the class that was built; applied to the
        // shared_ptr it would only name the pointer's type.
        const world::Area& area = *p->area;
        EXPECT_EQ(std::type_index(typeid(area)), k.quest);
        ASSERT_TRUE(Main::isArea());
        EXPECT_EQ(Main::getArea().area, p->area);
        leave();
    }
}

TEST_F(QuestPointTest, ASavedGameReadsEachQuestBackAsTheSameQuest) {
    std::vector<std::shared_ptr<world::Area>> before;
    // Each quest gets a number of its own, 0x31 for the first entry up to 0x39 for the ninth, so a
    // state read back into the wrong quest shows.
    int state = 0x31;
    for (const auto& k : KINDS) {
        auto p = point(k.point);
        ASSERT_NE(p, nullptr);
        p->visible = true;
        p->doEnter();
        shell.pastMosaic();
        ASSERT_NE(p->area, nullptr);
        // The party is outside before the state is set and the game saved, so the load does not
        // resume in a quest, whose update on the way in could change the state under test.
        leave();
        auto quest = std::dynamic_pointer_cast<Quest>(p->area);
        ASSERT_NE(quest, nullptr) << k.point;
        quest->state = state++;
        // Holding the old area keeps it alive through the load, so a rebuilt one cannot reuse its
        // address and the comparison of pointers below means something.
        before.push_back(p->area);
    }
    kit::ByteArray bytes;
    Main::save(bytes);
    // Saving leaves the position at the end of the bytes, and the load has to read from the start.
    bytes.setPosition(0);
    ASSERT_TRUE(Main::load(bytes));
    for (size_t i = 0; i < std::size(KINDS); ++i) {
        SCOPED_TRACE(KINDS[i].point);
        auto after = point(KINDS[i].point)->area;
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before[i]) << "rebuilt from the record";
        const auto& shown = *after;
        EXPECT_EQ(std::type_index(typeid(shown)), KINDS[i].quest);
        EXPECT_EQ(std::dynamic_pointer_cast<Quest>(after)->state, std::dynamic_pointer_cast<Quest>(before[i])->state);
        expectSameCells(*before[i], *after);
        ASSERT_NE(after->events, nullptr) << "a fresh event set under the saved groups";
        // Only the number of groups is compared, not what is in them.
        EXPECT_EQ(after->events->enemy_groups.size(), before[i]->events->enemy_groups.size());
    }
}

// A load that resumes inside a quest runs the quest's update on the way in, as travel
// does: a game saved in the catacombs before Divaradevo's quest counted as done finds
// their way out open.
TEST_F(QuestPointTest, ALoadResumingInsideAQuestBringsItUpToDate) {
    auto sky = point("Divaradevo"), catacombs = point("The Catacombs");
    ASSERT_TRUE(sky && catacombs);
    sky->visible = catacombs->visible = true;  // only places on the map are saved
    sky->doEnter();
    shell.pastMosaic();
    leave();
    catacombs->doEnter();
    shell.pastMosaic();
    ASSERT_TRUE(Main::isArea());
    auto tomb = std::dynamic_pointer_cast<world::quest::Tomb1>(catacombs->area);
    ASSERT_NE(tomb, nullptr);
    ASSERT_EQ(tomb->state & world::quest::Tomb1::DONE, 0);
    // Set after the catacombs were entered, so their update on entry ran before this and it falls
    // to the load to act on it. The |= keeps the quest's other state bits.
    std::dynamic_pointer_cast<Quest>(sky->area)->state |= world::quest::Sky1::DONE;
    kit::ByteArray bytes;
    Main::save(bytes);
    bytes.setPosition(0);
    ASSERT_TRUE(Main::load(bytes));
    step();
    ASSERT_TRUE(Main::isArea());
    // Read from the point again, because tomb still holds the area from before the load.
    auto resumed = std::dynamic_pointer_cast<world::quest::Tomb1>(catacombs->area);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(Main::getArea().area, resumed);
    EXPECT_NE(resumed->state & world::quest::Tomb1::EXIT_OPEN, 0) << "updated on the way in";
}

// A quest point whose id names no quest has no area: a record for it cannot be read.
TEST_F(QuestPointTest, AnIdWithoutAQuestHasNoArea) {
    constexpr int PLAIN_EVENTS = 0;
    MapLocation plain("Plain", "", 0, PLAIN_EVENTS, 0, 0);
    plain.createArea(plain.makeEvents());
    kit::ByteArray record;
    plain.write(record);
    // Apart from its name this point differs from the plain one only by the quest option, so that
    // option is what leaves it without an area.
    MapLocation unbuilt("Unbuilt", "", 0, PLAIN_EVENTS, 0, 0, MapLocation::Options{.quest = true});
    unbuilt.createArea(unbuilt.makeEvents());
    EXPECT_EQ(unbuilt.area, nullptr);
    record.setPosition(0);
    EXPECT_EQ(unbuilt.readArea(record, SavedGame::VERSION), nullptr);
}

} // namespace
