// The road's places and scenes looked at as a newcomer meets them, from games saved and
// loaded through the save screens: every kind of area and every quest as the party first
// stands in it, the confrontations on the world map and the scenes met inside areas and
// quests, each played out to where it leads (RoadLooks.h).
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "RoadLooks.h"
#include "cutscenes/Scene11.h"
#include "cutscenes/Scene12.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene17.h"
#include "cutscenes/Scene18.h"
#include "cutscenes/Scene20.h"
#include "cutscenes/Scene8.h"
#include "ui/ConfirmWindow.h"

namespace playthrough {
namespace {

constexpr int LOOK_ABOUT = 30;  // frames for what an area shows on arrival to settle

// Every kind of area and every quest as the party first stands in it, entered from the
// world map at the end of the story with every place open, and left again (quests by a
// rope): what greets the player is read, and the area looked at.
struct Place {
    const char* point;
    bool quest;  // left by a rope, and come back to where the rope was tied
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.point; }

const Place kPlaces[] = {
    {"Grandyn Hills", false}, {"Riverwood", false},     {"Turtle Beach", false}, {"Goblin Caves", false},
    {"Fort Tephron", false},  {"Frozen Plains", false}, {"Snake Pit", false},    {"Blazing Deep", false},
    {"Underworld", false},    {"Overworld", false},     {"Crystal Caves", false}, {"The Catacombs", true},
    {"Divaradevo", true},     {"Dubious Cave", true},   {"Sacred Fields", true}, {"Naga Swamp", true},
    {"Lost Woods", true},     {"Godmount", true},       {"Smoldermount", true},  {"Death's Door", true},
};

class Places : public RoadLooks, public ::testing::WithParamInterface<Place> {};

TEST_P(Places, GreetThePartyReadably) {
    const Place& p = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(14);
        constexpr int CONQUERED = 7;
        map::MapPoint::setProgress(14 | flag(0, CONQUERED) | flag(1, CONQUERED) | flag(2, CONQUERED) |
                                   flag(3, CONQUERED) | flag(5, 1) | flag(6, 1) | flag(7, 1));
    }));
    std::string name = "area-";
    for (const char* c = p.point; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    if (p.quest) questPoint = p.point;
    ASSERT_TRUE(play.travelTo(p.point));
    ASSERT_TRUE(playScene(name, {}, &inTheArea));
    play.step(LOOK_ABOUT);
    EXPECT_TRUE(look(shot(name)));
    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    // A quest that must be finished first offers a rope.
    if (play.await("the rope's offer", [] { return Main::isMap() || Driver::topWindow<ui::ConfirmWindow>(); }, 60) &&
        Driver::topWindow<ui::ConfirmWindow>()) {
        play.step(Driver::SLIDE_FRAMES);
        EXPECT_TRUE(look(shot(name)));
        ASSERT_TRUE(play.clickButton("Yes"));
    }
    EXPECT_TRUE(playScene(name));
}

INSTANTIATE_TEST_SUITE_P(Road, Places, ::testing::ValuesIn(kPlaces), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.point; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// The rival's and the deities' confrontations on the world map, each from the story
// step that shows its point, played out to the map again.
struct Confrontation {
    const char* name;
    int step;
    int flags;  // story flags set over the step (bits as the progress integer keeps them)
    const char* point;
    std::vector<std::string> answers;
    int stepAfter;
    std::vector<int> items = {};  // one of each owned on the way there
};

void PrintTo(const Confrontation& c, std::ostream* os) { *os << c.name; }

constexpr int TRUCE_BEATEN = 7, DIDEVU_FLAG = 4;
constexpr int OVERWORLD_WON = 1, UNDERWORLD_WON = 4, OVERWORLD_SEAL = 21;

const Confrontation kConfrontations[] = {
    {"lindi", 1, 0, "Lindi's Stand", {"Accept Truce"}, 1},
    {"tak", 1, flag(0, 2), "Tak's Pass", {"Reject & Fight"}, 1},
    {"lindi-reward", 1, flag(0, 2) | flag(1, TRUCE_BEATEN), "Lindi's Stand", {}, 1},
    {"mainland-road", 3, 0, "Mainland Road", {}, 4},
    {"cooperation", 5, 0, "Cooperation", {}, 6},
    {"didevu-accused", 7, 0, "Didevus Abode", {}, 8},
    {"didevu-no-proof", 8, 0, "Didevus Abode", {}, 8},
    {"didevu-proof", 8, 0, "Didevus Abode", {}, 9, {OVERWORLD_SEAL}},
    {"didevu-both-worlds", 9, flag(DIDEVU_FLAG, OVERWORLD_WON | UNDERWORLD_WON), "Didevus Abode", {}, 9},
    {"case-closed", 9, 0, "Case Closed", {}, 10},
    {"aftermath", 11, 0, "Aftermath", {}, 12},
    // The tournament ends the story: "The End" and the credits.
    {"tournament", 13, 0, "Tournament", {}, 15},
};

class Confrontations : public RoadLooks, public ::testing::WithParamInterface<Confrontation> {};

TEST_P(Confrontations, PlayOutToTheMap) {
    const Confrontation& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFromSave([&c] {
        buildGame(c.step);
        map::MapPoint::setProgress(c.step | c.flags);
        for (int id : c.items) Main::item_list[id] = 1;
    }));
    EXPECT_TRUE(confront(c.point, c.name, c.answers));
    EXPECT_EQ(map::MapPoint::getPart(), c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(Road, Confrontations, ::testing::ValuesIn(kConfrontations), test_names::ByName{});

// The scenes met inside areas and quests, each set up as its area or quest opens it:
// the figures of the tundra and the beach, the bosses that end the cave and volcano
// quests, Aia at the end of the woods quest and Death behind Death's Door.
struct Encounter {
    const char* name;
    int step;
    std::shared_ptr<kit::DisplayObject> (*open)();
    bool (*back)();
    int stepAfter;
};

void PrintTo(const Encounter& e, std::ostream* os) { *os << e.name; }

std::shared_ptr<world::Area> currentArea() { return Main::getArea().area; }
const world::Followers& party() { return *Main::getArea().party(); }

const Encounter kEncounters[] = {
    {"ice-cream", 5, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene8>(currentArea(), party()); },
     &inTheArea, 5},
    {"water-master", 5, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene11>(currentArea(), party()); },
     &inTheArea, 5},
    {"ice-lord", 9, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene12>(currentArea(), party()); },
     &inTheArea, 9},
    {"goddess", 12, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene17>(currentArea()); },
     &Main::isMap, 13},
    {"bogral", 12, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene18>(currentArea()); },
     &Main::isMap, 13},
    {"aia", 10, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene15>(); },
     &Main::isMap, 11},
    {"death", 14, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene20>(currentArea()); },
     &Main::isMap, 15},
};

class Encounters : public RoadLooks, public ::testing::WithParamInterface<Encounter> {};

TEST_P(Encounters, PlayOutToWhereTheyLead) {
    const Encounter& e = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFromSave([&e] { buildGame(e.step); }));
    ASSERT_NO_FATAL_FAILURE(enterArea("Grandyn Hills"));
    ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));
    Main::startMosaic();
    Main::instance->setView(e.open(), false);
    EXPECT_TRUE(playScene(e.name, {"Stay & Fight"}, e.back));
    EXPECT_EQ(map::MapPoint::getPart(), e.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(Road, Encounters, ::testing::ValuesIn(kEncounters), test_names::ByName{});

} // namespace
} // namespace playthrough
