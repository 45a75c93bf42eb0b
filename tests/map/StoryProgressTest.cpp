// The story progress: steps passed in order, the flags and their hooks, a saved value
// replayed, the starting islands, the objective line and the rank title; and the map
// without the story above it.
#include <gtest/gtest.h>

#include <algorithm>

#include "MapFixture.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapStory.h"
#include "model/Deity.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/Text.h"

using namespace map_test;
using map::MapPoint;

namespace {

std::vector<int> visiblePoints() {
    std::vector<int> shown;
    for (size_t i = 0; i < MapPoint::list.size(); ++i)
        if (MapPoint::list[i]->isVisible()) shown.push_back(static_cast<int>(i));
    return shown;
}

struct StoryProgressTest : MapGame {};

TEST_F(StoryProgressTest, StartingIslandsFollowTheAlignment) {
    struct Case {
        int alignment;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{2, {0, 1, 2, 3, 10}}, Case{1, {0, 4, 5, 6, 10}}, Case{0, {0, 7, 8, 9, 10}},
                          Case{5, {0, 10}}}) {
        MapPoint::addProgress(9);
        MapPoint::resetAll(c.alignment);
        EXPECT_EQ(visiblePoints(), c.shown) << "alignment " << c.alignment;
        EXPECT_EQ(MapPoint::progress, 0);
    }
}

TEST_F(StoryProgressTest, PassingStepsAppliesEachOnceInOrder) {
    MapPoint::addProgress(3);
    EXPECT_EQ(MapPoint::getPart(), 3);
    EXPECT_FALSE(MapPoint::list[10]->visible) << "Amber Isle goes with step 0";
    EXPECT_TRUE(MapPoint::list[22]->visible) << "the Mainland Road confrontation comes with step 2";
    EXPECT_TRUE(MapPoint::list[21]->visible);
    EXPECT_FALSE(MapPoint::list[23]->visible) << "step 3 is reached, not passed";

    MapPoint::addProgress(2);
    EXPECT_EQ(MapPoint::getPart(), 3) << "the step never goes down";
    MapPoint::addProgress(4);
    EXPECT_FALSE(MapPoint::list[22]->visible);
    EXPECT_TRUE(MapPoint::list[30]->visible);
}

TEST_F(StoryProgressTest, FlagsRunTheirHooksAndKeepTheOtherFields) {
    MapPoint::addProgress(1);
    MapPoint::setProgressFlag(0, 6);
    EXPECT_FALSE(MapPoint::list[13]->visible) << "Lindi's Stand hides above 5";
    EXPECT_FALSE(MapPoint::list[14]->visible);
    MapPoint::setProgressFlag(0, 7);
    EXPECT_TRUE(MapPoint::list[14]->visible) << "Snake Pit opens once Lindi is conquered";
    EXPECT_EQ(cutscenes::Scene3::state, 7) << "the scene state mirrors the flag";

    MapPoint::setProgressFlag(2, 7);
    EXPECT_EQ((MapPoint::progress >> 10) & 7, 7);
    EXPECT_EQ(MapPoint::getFlag(0), 7);
    EXPECT_EQ(MapPoint::getPart(), 1);

    MapPoint::addProgress(7);
    for (int v : {7, 14}) {
        MapPoint::setProgressFlag(4, v);
        EXPECT_TRUE(MapPoint::list[41]->visible) << "flag 4 at " << v;
    }
    MapPoint::setProgressFlag(4, 15);
    EXPECT_FALSE(MapPoint::list[41]->visible) << "Didevus Abode hides when every bit is set";
}

TEST_F(StoryProgressTest, ASavedValueReplaysStepsThenFlags) {
    MapPoint::resetAll(GOOD);
    MapPoint::setProgress(4 | (7 << 4));
    EXPECT_EQ(MapPoint::progress, 4 | (7 << 4));
    EXPECT_FALSE(MapPoint::list[10]->visible);
    EXPECT_FALSE(MapPoint::list[13]->visible) << "the flag hides what the replayed step showed";
    EXPECT_TRUE(MapPoint::list[14]->visible);
    for (int i : {11, 12, 15, 16, 17, 19, 20, 21, 23, 24, 25, 28, 29, 30}) EXPECT_TRUE(MapPoint::list[i]->visible) << i;
    EXPECT_FALSE(MapPoint::list[22]->visible);
    EXPECT_EQ(cutscenes::Scene3::state, 7);
    EXPECT_EQ(cutscenes::Scene4::state, 0);
}

TEST_F(StoryProgressTest, TheObjectiveFollowsStepFollowersAndItems) {
    EXPECT_EQ(MapPoint::getCurrentObjective(), "Convert 3 more followers to confront Ryga!");
    auto extra = Main::player_team.front();
    Main::player_reserves = {extra, extra};
    Main::player_list = {extra};
    EXPECT_EQ(MapPoint::getCurrentObjective(), "Confront Ryga at Amber Isle with 4 followers.");

    Main::item_list[19] = 1;
    MapPoint::addProgress(1);
    EXPECT_EQ(MapPoint::getCurrentObjective(), "Read the Letter in your Inventory!");
    MapPoint::addProgress(3);
    EXPECT_EQ(MapPoint::getCurrentObjective(), "Confront Ryga to progress further into the Mainland.");
    MapPoint::addProgress(4);
    MapPoint::setProgressFlag(3, 7);
    EXPECT_EQ(MapPoint::getCurrentObjective(), "Explore your conquered section of the Mainland!");

    Main::player->gender = 1;
    MapPoint::addProgress(9);
    EXPECT_EQ(MapPoint::getCurrentObjective(), "Ryus contacted you and wants to discuss the case.");
}

// No dead end on the road: at every step, with the flags the road has set by then, the
// places that move the story on are on the map, and the objective line shows its
// objective whole (two lines of 27 at most) for either rival.
TEST_F(StoryProgressTest, EveryStepsObjectiveAndItsPlacesAreOnTheMap) {
    constexpr int CONQUERED = 7;
    auto flag = [](int i, int v) {
        int shift = 4;  // past the step
        for (int k = 0; k < i; ++k) shift += MapPoint::flag_size[k];
        return v << shift;
    };
    struct Step {
        int step;
        int flags;
        std::vector<int> onward;  // any one of these moves the story on
    };
    const Step road[] = {
        {0, 0, {10}},                                   // Amber Isle
        {1, 0, {13, 17}},                               // Lindi's Stand, Tak's Pass
        {2, flag(0, CONQUERED), {19, 20}},              // The Catacombs, Divaradevo
        {3, flag(0, CONQUERED), {22}},                  // Mainland Road, the confrontation
        {4, 0, {25, 30}},                               // Keirwood Dell, Ansitan Gate
        {4, flag(2, CONQUERED), {26, 27}},              // an area of the conquered country
        {5, flag(2, CONQUERED), {33}},                  // Cooperation
        {6, flag(2, CONQUERED), {38}},                  // Dubious Cave, where Boudri dances
        {7, flag(2, CONQUERED), {41}},                  // Didevus Abode
        {8, flag(2, CONQUERED), {42, 43}},              // Sacred Fields, Naga Swamp
        {8, flag(2, CONQUERED), {41}},                  // and back to Didevus Abode
        {9, flag(2, CONQUERED), {46}},                  // Case Closed
        {10, flag(2, CONQUERED), {52}},                 // Lost Woods, where Aia hides
        {11, flag(2, CONQUERED), {60}},                 // Aftermath
        {12, flag(2, CONQUERED), {54, 55}},             // Godmount, Smoldermount
        {13, flag(2, CONQUERED), {57}},                 // Tournament
        {14, flag(2, CONQUERED), {58}},                 // Death's Door
    };
    for (int gender : {0, 1}) {
        Main::player->gender = gender;
        for (const auto& r : road) {
            SCOPED_TRACE("step " + std::to_string(r.step) + ", gender " + std::to_string(gender));
            MapPoint::resetAll(GOOD);
            MapPoint::setProgress(r.step | r.flags);
            bool shown = false;
            for (int i : r.onward) shown = shown || MapPoint::list.at(i)->isVisible();
            EXPECT_TRUE(shown) << "no place to go on from";
            const std::string objective = MapPoint::getCurrentObjective();
            auto lines = map::MapRenderer::objectiveLines(objective);
            ASSERT_LE(lines.size(), 2u);
            std::string joined = lines[0] + (lines.size() > 1 ? " " + lines[1] : "");
            EXPECT_EQ(joined, objective) << "the objective line cuts it";
        }
    }
}

// A newcomer sees on the map where the objective is carried out: its places wear a ring
// round their icon and the objective's colour in their names, a one-line objective names
// them below itself, and the places of steps gone by (Aia's woods once she is beaten, the
// quests finished on the way) wear nothing of it.
TEST_F(StoryProgressTest, TheMapMarksWhereTheObjectiveIsCarriedOut) {
    constexpr int CONQUERED_ELL = 7 << 10;  // flag 2, as the road has set it by then
    constexpr int DUBIOUS_CAVE = 38, LOST_WOODS = 52, AFTERMATH = 60, GODMOUNT = 54, SMOLDERMOUNT = 55;
    auto showMap = [&](int progress) {
        MapPoint::resetAll(GOOD);
        MapPoint::setProgress(progress);
        Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
        step(2);
    };
    // The objective line's lines (their glyphs: blanks are not drawn), each with whether it
    // shows in the objective's colour.
    using Line = std::pair<std::string, bool>;
    auto glyphs = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    auto lines = [&] {
        std::vector<Line> out;
        for (int i = 0; i < view().objective->numChildren(); ++i) {
            auto* text = dynamic_cast<ui::Text*>(view().objective->getChildAt(i));
            std::string shown;
            for (size_t k = 0; k < text->glyphs().size() / 3; ++k) shown += static_cast<char>(text->charAt(static_cast<int>(k)));
            out.emplace_back(shown, text->colorTransform.blueMultiplier < 1);
        }
        return out;
    };
    showMap(10 | CONQUERED_ELL);
    ASSERT_NE(marker(LOST_WOODS), nullptr);
    EXPECT_TRUE(marker(LOST_WOODS)->objective());
    EXPECT_FALSE(marker(DUBIOUS_CAVE)->objective()) << "a quest of a step gone by";
    EXPECT_EQ(lines(), (std::vector<Line>{{glyphs("Confront the Murderer, Aia!"), false}, {glyphs("Lost Woods"), true}}));

    showMap(11 | CONQUERED_ELL);
    EXPECT_TRUE(marker(AFTERMATH)->objective());
    EXPECT_FALSE(marker(LOST_WOODS)->objective()) << "Aia's woods once she is beaten";
    EXPECT_EQ(lines().back().first, "Aftermath");

    showMap(12 | CONQUERED_ELL);
    EXPECT_TRUE(marker(GODMOUNT)->objective());
    EXPECT_TRUE(marker(SMOLDERMOUNT)->objective());
    EXPECT_EQ(lines().size(), 2u) << "a two-line objective keeps its two lines";
    EXPECT_FALSE(lines().back().second);

    Main::player_team.resize(1);
    Main::player_reserves.clear();
    Main::player_list.clear();
    showMap(0);
    EXPECT_FALSE(marker(10)->objective()) << "while followers are to be converted first, Amber Isle waits";
}

TEST_F(StoryProgressTest, RankTitlesByStep) {
    for (auto [step, title] : std::vector<std::pair<int, const char*>>{
             {2, "Lower Deity"}, {10, "Distinguished Deity"}, {11, "Upper Deity"}, {14, "Overgod of Voviza"}}) {
        MapPoint::addProgress(step);
        EXPECT_EQ(MapPoint::getTitle(), title) << "step " << step;
    }
}

TEST_F(StoryProgressTest, NewPointsOfTheEarlyStepsAppearOnTheShownMap) {
    ASSERT_EQ(marker(19), nullptr);
    const kit::Sprite* line = view().objective.get();
    MapPoint::addProgress(2);
    EXPECT_NE(marker(19), nullptr);
    EXPECT_NE(marker(21), nullptr);
    EXPECT_EQ(marker(11), nullptr) << "step 0's points wait for the next map";
    step();
    EXPECT_NE(view().objective.get(), line) << "the objective line is redrawn on the next frame";
}

// With the story put aside the map still plays its own part: a flag still shows and hides
// points, a confrontation and a quest point leave the player on the map. (The next test
// starts with the game's story joined again.)
TEST_F(StoryProgressTest, WithoutTheStoryTheMapPlaysItsOwnPart) {
    constexpr int LINDI_STAND = 1, CATACOMBS = 19;
    map::MapStory::install(nullptr);
    MapPoint::addProgress(2);
    MapPoint::setProgressFlag(0, 7);
    EXPECT_TRUE(MapPoint::list[14]->visible) << "Snake Pit still opens once Lindi is conquered";
    EXPECT_EQ(cutscenes::Scene3::state, 0) << "no scene hears of it";

    map::MapConfrontation::confrontations[LINDI_STAND]();
    EXPECT_TRUE(Main::isMap()) << "no scene to travel to";
    auto& catacombs = dynamic_cast<map::MapLocation&>(*MapPoint::list.at(CATACOMBS));
    catacombs.enter();
    EXPECT_EQ(catacombs.area, nullptr);
    EXPECT_TRUE(Main::isMap()) << "no quest to enter";
}

TEST_F(StoryProgressTest, TheStartingIslandsTellTheirEventSets) {
    EXPECT_TRUE(MapPoint::hasEvent(1));
    EXPECT_TRUE(MapPoint::hasEvent(2));
    EXPECT_FALSE(MapPoint::hasEvent(3)) << "Azure Shore lies on another island";
}

} // namespace
