// The volcano: the fire wall's painted stretch and burning vents, the lair door reachable
// through the painted stretch on every map, hidden vents, fire damage, and completion by
// the lair door or by the dark cave.
#include <cmath>

#include "QuestFixture.h"
#include "cutscenes/Scene18.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "ui/Text.h"
#include "world/MapViewer.h"
#include "world/quest/Cave2.h"
#include "world/quest/Volcano1.h"

namespace {

using world::Events;

using quest_test::QuestMapTest;
using quest_test::QuestRun;
using quest_test::Cells;
using quest_test::SEEDS;
using world::Tile;
using world::quest::Volcano1;

constexpr int VOLCANO_GROUPS = 4;

std::shared_ptr<Volcano1> volcano(uint64_t seed, std::shared_ptr<Events> events) {
    kit::Random::seed(seed);
    return std::static_pointer_cast<Volcano1>(world::quest::Quest::create(40, std::move(events)));
}

// Cells the party can walk to from the start without stepping on a burning vent.
quest_test::Reached reachedUnburnt(const Volcano1& q) {
    // The predicate names the cells to keep off. Only burning vents are barred; painted ones stay
    // open, so a path found here has to use the painted stretch where it crosses the wall.
    return quest_test::reachedFromStart(
        q, [&](int x, int y) { return quest_test::miscAt(q, x, y) == Volcano1::FIRE_VENT; });
}

TEST_F(QuestMapTest, EveryVolcanoLetsThePartyThroughItsFireWallToTheLairDoor) {
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = volcano(seed, quest_test::eventsWithGroups(VOLCANO_GROUPS));
        // The vent tile is altered in the shared table during generation and must be restored, or
        // every later map would see it as blocking.
        EXPECT_FALSE(Tile::list.at(Volcano1::VENT)->blocking) << "the shared table is put back";
        auto misc = quest_test::miscCells(*q);
        EXPECT_EQ(misc[Volcano1::MARKER], (Cells{{11, 30}}));
        ASSERT_EQ(misc[Volcano1::LAIR_DOOR].size(), 1u);
        auto [dx, dy] = misc[Volcano1::LAIR_DOOR][0];
        EXPECT_EQ(dx, 244);
        EXPECT_EQ(Tile::unpackLower(q->getTile(dx, dy)), 91);
        EXPECT_FALSE(misc[Volcano1::PAINTED_VENT].empty());
        // Burning vents stand in this one column only, so the wall is a single line to cross. The
        // painted vents are checked just to exist, and the search below proves that they leave a
        // way through.
        for (auto [x, y] : misc[Volcano1::FIRE_VENT]) EXPECT_EQ(x, Volcano1::FIRE_WALL_X);
        EXPECT_TRUE(quest_test::touchable(reachedUnburnt(*q), dx, dy)) << "through the painted stretch";
    }
}

// One column of the fire wall, read from row 0 down: what each cell holds before and
// what it becomes.
TEST_F(QuestMapTest, TheFireWallPaintsFromItsFirstPathUntilFiveBlockedCellsHavePassed) {
    kit::Random::seed(1);
    // Constructed without build, so nothing is generated and the column holds just what each case
    // puts there.
    auto q = std::make_shared<Volcano1>(quest_test::eventsWithGroups(VOLCANO_GROUPS));
    enum Before { LANE, PATH, ROCK, EVENT };
    struct Case {
        const char* name;
        std::vector<Before> column;
        std::vector<int> misc;  // -1 untouched
    };
    const int P = Volcano1::PAINTED_VENT, F = Volcano1::FIRE_VENT, U = -1;
    // In the second case the path in row 0 starts the painted stretch, rows 1 to 5 are five
    // blocked cells, and rows 6 and 7 burn. The third has only four, so row 5 is still painted;
    // its event cell counts as blocked. In the fourth, six rocks come before the path and are not
    // counted.
    for (const Case& c :
         {Case{"open before the path is painted", {LANE, LANE, PATH, LANE}, {P, P, P, P}},
          Case{"five blocked cells end the painted stretch", {PATH, ROCK, ROCK, ROCK, ROCK, ROCK, LANE, PATH},
               {P, U, U, U, U, U, F, F}},
          Case{"four blocked cells do not", {PATH, ROCK, EVENT, ROCK, ROCK, LANE}, {P, U, U, U, U, P}},
          Case{"blocked cells before the path count nothing", {ROCK, ROCK, ROCK, ROCK, ROCK, ROCK, LANE, PATH},
               {U, U, U, U, U, U, P, P}},
          Case{"no path: painted whole", {LANE, ROCK, ROCK, ROCK, ROCK, ROCK, ROCK, LANE}, {P, U, U, U, U, U, U, P}}}) {
        // Carries the wall's progress from one cell to the next. It starts at 0 for a column, and
        // the rows must be handed over from the top down with each result passed back in.
        int run = 0;
        for (size_t y = 0; y < c.column.size(); ++y) {
            int x = 170, row = static_cast<int>(y);
            // An EVENT cell falls through to the wall tile as well; the item placed on it
            // afterwards is what sets it apart from ROCK.
            int id = c.column[y] == LANE ? Volcano1::LANE : c.column[y] == PATH ? Volcano1::PATH : Volcano1::WALL;
            q->setTileMask(x, row, Tile::at(id).pack(0));
            if (c.column[y] == EVENT) q->placeItem(x, row, 1);
            run = q->placeFireWall(x, row, run);
        }
        // Checked in a second pass, after the whole column is done, so a row changed while a later
        // one was handled would show. Rows below this case's length may still hold an earlier case
        // and are not looked at.
        for (size_t y = 0; y < c.column.size(); ++y) {
            int row = static_cast<int>(y);
            int m = c.misc[y];
            if (m == U) {
                // An untouched cell is recognised by its ground: it has not become a vent tile.
                EXPECT_NE(Tile::unpackLower(q->getTile(170, row)), Volcano1::VENT) << c.name << " row " << row;
            } else {
                EXPECT_EQ(quest_test::miscAt(*q, 170, row), m) << c.name << " row " << row;
                EXPECT_EQ(Tile::unpackLower(q->getTile(170, row)), Volcano1::VENT);
            }
        }
    }
}

TEST_F(QuestMapTest, HiddenVentsTakeHalfTheFreeCellsAtMost) {
    auto q = volcano(2, quest_test::eventsWithGroups(VOLCANO_GROUPS));
    std::vector<int> cells = areagen_test::reachableCells(*q);
    // The list is flat, x and y in turn, so two numbers make one cell.
    int count = static_cast<int>(cells.size() / 2);
    std::vector<int> spare;
    // The build has already hidden some vents, so only the increase over this number belongs to
    // the call below.
    int before = static_cast<int>(quest_test::miscCells(*q)[Volcano1::HIDDEN_VENT].size());  // from the build
    // Takes cells off the list and returns how many remain. With 101 cells 50 remain and 51 are
    // taken, and each taken cell is either a new vent or in spare.
    int left = q->placeEvents(cells, spare, count);
    EXPECT_EQ(left, count / 2);
    EXPECT_EQ(cells.size(), size_t(2 * left));
    int vents = static_cast<int>(quest_test::miscCells(*q)[Volcano1::HIDDEN_VENT].size()) - before;
    EXPECT_EQ(vents + static_cast<int>(spare.size() / 2), count - left);
    EXPECT_GT(vents, 0);
    EXPECT_TRUE(q->miscBlocking(Volcano1::HIDDEN_VENT)) << "while generating";
    // The same object changes its answer with the state: once the quest is entered, the party can
    // walk onto a hidden vent, which is how it gets burnt.
    q->state = Volcano1::ENTERED;
    EXPECT_FALSE(q->miscBlocking(Volcano1::HIDDEN_VENT));
}

struct Volcano : QuestRun {
    std::shared_ptr<Volcano1> quest;
    void start() {
        quest = volcano(3, quest_test::eventsWithGroups(VOLCANO_GROUPS, true));
        // Entering moves the state to ENTERED, which the hidden vents depend on, and readAll
        // closes the opening texts so the party can walk.
        enter(quest, 12, 32);
        readAll();
    }
};

TEST_F(Volcano, AHiddenVentShowsItselfBurnsAndPushesThePartyBack) {
    start();
    EXPECT_EQ(quest->state, Volcano1::ENTERED);
    // Puts known ground under the vent, two cells to the right of where the party enters, so the
    // walk does not depend on what the seed placed there.
    quest->setTileMask(14, 32, Tile::at(Volcano1::LANE).pack(0));
    quest->placeMisc(14, 32, Volcano1::HIDDEN_VENT);
    enter(quest, 12, 32);
    double before = Main::player_team[0]->hp();
    ASSERT_TRUE(walkUntil(kit::Keyboard::RIGHT, [] { return !Main::menus.empty(); }));
    EXPECT_EQ(Tile::unpackLower(quest->getTile(14, 32)), Volcano1::VENT) << "it shows";
    EXPECT_EQ(quest_test::miscAt(*quest, 14, 32), Volcano1::HIDDEN_VENT) << "and stays";
    ASSERT_TRUE(stepUntil([] { return Main::menus.empty(); }, 200)) << "the numbers end the pause";
    EXPECT_LT(Main::player_team[0]->hp(), before);
    // The vent is in column 14, so column 13 or less means the party is off it again. The push
    // takes time, hence up to 60 steps.
    EXPECT_TRUE(stepUntil([&] { return leaderCell().first <= 13; }, 60)) << "pushed back";
}

TEST_F(Volcano, APaintedVentIsSeenThroughOnceAndTheLairDoorFinishesTheQuest) {
    start();
    std::pair<int, int> painted{-1, -1};
    // The lookup is kept in a variable because the loop changes painted while it runs over these
    // cells. No match ends the loop, so the last suitable vent is used, and -1 remains if there is
    // none.
    auto misc = quest_test::miscCells(*quest);
    for (auto [x, y] : misc[Volcano1::PAINTED_VENT])
        if (!Tile::isBlocking(quest->getTile(x - 1, y), *quest)) painted = {x, y};
    ASSERT_GE(painted.first, 0) << "a painted vent with ground before it";
    enter(quest, painted.first - 1, painted.second);
    // Accepts a pause or an open menu, whichever the discovery brings first.
    ASSERT_TRUE(walkUntil(kit::Keyboard::RIGHT, [] { return !Main::menus.empty() || Main::open_menu; }));
    EXPECT_EQ(topText(), flat(Volcano1::fakeVent));
    // Touching one painted vent removes all of them, which is why the text comes only once.
    EXPECT_TRUE(quest_test::miscCells(*quest)[Volcano1::PAINTED_VENT].empty());
    readAll();

    // The door is approached by entering right below it, so this part does not depend on the way
    // through the wall.
    auto [dx, dy] = quest_test::miscCells(*quest)[Volcano1::LAIR_DOOR].at(0);
    enter(quest, dx, dy + 1);
    ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [] { return !Main::isArea(); }));
    EXPECT_TRUE(quest->isComplete());
    auto* ruler = dynamic_cast<cutscenes::Scene18*>(Main::instance->getView());
    ASSERT_NE(ruler, nullptr) << "the ruler's encounter";
    EXPECT_EQ(ruler->area, quest);
    // The door has become an exit, so a later visit does not lead to the ruler again.
    EXPECT_EQ(quest_test::miscAt(*quest, dx, dy), Volcano1::EXIT);
}

// A newcomer looking for the ruler opens the area map: its door is marked from the start,
// far off in the unexplored dark, with the word beside the mark; once the party has been
// through it, nothing is marked any more.
TEST_F(Volcano, TheAreaMapMarksTheRulersDoorUntilThePartyHasBeenThrough) {
    start();
    auto [dx, dy] = quest_test::miscCells(*quest)[Volcano1::LAIR_DOOR].at(0);
    ASSERT_TRUE(Tile::isHidden(quest->getTile(dx, dy))) << "far beyond what the party has seen";
    auto* viewer = openAreaMap();
    ASSERT_NE(viewer, nullptr);
    auto mark = goalMark(*viewer);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->name, Volcano1::goalName);
    // The picture has three pixels to a cell, and + 1 picks the middle one: column 244 gives 3 *
    // 244 + 1 = 733.
    const double doorX = 3.0 * dx + 1, doorY = 3.0 * dy + 1;  // the door's pixel on the picture
    EXPECT_LT(std::abs(mark->y - doorY), 10) << "beside the door";
    const double width = 10.0 * static_cast<double>(mark->name.size());
    // Letters are 10 pixels wide. For a five-letter name and a door at 733, the text starts at 743
    // or ends at 723, so x is 743 or 673.
    EXPECT_TRUE(mark->x == doorX + 10 || mark->x + width == doorX - 10) << "just after or before the door's mark";
    // The map opens on the party, in the west: the name stands at the right edge, pointing on.
    ASSERT_NE(viewer->goalPointer, nullptr);
    EXPECT_TRUE(viewer->goalPointer->visible);
    // The pointer's text is the name and one arrow, each character 10 pixels wide, so its right
    // edge meets the edge of the view.
    EXPECT_EQ(viewer->goalPointer->x + width + 10, ui::MapViewer::VIEW_WIDTH);
    EXPECT_EQ(viewer->goalPointer->charAt(static_cast<int>(mark->name.size())), ui::MapViewer::RIGHT_ARROW & 0xFF);
    readAll();
    // Sets by hand what walking through the door leaves behind, the finished state and the exit in
    // its place, so the encounter need not be played here.
    quest->state = Volcano1::COMPLETE;
    quest->placeMisc(dx, dy, Volcano1::EXIT);
    enter(quest, 12, 32);
    // The map is opened anew, since the viewer from before was closed by readAll and knew the old
    // state.
    viewer = openAreaMap();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(goalMark(*viewer)) << "the ruler is met";
}

TEST_F(Volcano, FinishingTheCaveFirstOpensTheLairAsAnExit) {
    start();
    finishQuestAt(Volcano1::CAVE_POINT);
    // Gives the running visit a chance to react to the finished cave, so the check below means
    // that it does not.
    shell.headless->step(2);
    EXPECT_FALSE(quest->isComplete()) << "a visit under way keeps the map it shows";
    // A new arrival is the moment when the quest looks at the cave and completes itself.
    travelTo(world::quest::Cave2::VOLCANO_POINT, quest);
    EXPECT_TRUE(quest->isComplete());
    // This cell held the marker when the map was generated; the note has taken its place.
    EXPECT_EQ(quest_test::miscAt(*quest, 11, 30), Volcano1::NOTE);
    EXPECT_TRUE(quest_test::miscCells(*quest)[Volcano1::LAIR_DOOR].empty());
}

} // namespace
