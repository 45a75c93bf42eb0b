// The dance hall: its floor, stranger and dancers as generated, the dancers' greetings,
// and the whole visit from the last puzzle room to the world map through the keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleFixture.h"
#include "ShotFolder.h"
#include "kit/Keyboard.h"
#include "map/MapPoint.h"
#include "quest/QuestFixture.h"
#include "shell/Main.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"
#include "world/AreaRenderer.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Disco.h"

using world::Tile;
using world::quest::BlockPuzzle;
using world::quest::Disco;

namespace {

using quest_test::Cells;

// Strips whitespace so that two texts compare equal however their lines are wrapped. The lambda
// takes unsigned char because std::isspace is undefined for the negative values a plain char can
// hold.
std::string noBlanks(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    return text;
}

struct DiscoMap : openquest_test::TileTable {};

TEST_F(DiscoMap, EveryHallHasTheStrangerOnAClearCarpetAndTwelveReachableDancers) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        kit::Random::seed(seed);
        Disco hall(caveEvents());
        auto misc = quest_test::miscCells(hall);
        EXPECT_EQ(misc[Disco::STRANGER], (Cells{{16, 15}}));
        EXPECT_EQ(misc.count(Disco::GNOLL), 0u);
        auto reached = quest_test::reachedFromStart(hall);
        for (int y = 16; y <= Disco::START_Y; ++y)
            EXPECT_FALSE(Tile::isBlocking(hall.getTile(16, y), hall, true)) << "the carpet stays clear, row " << y;
        for (int m = Disco::FIRST_DANCER; m < Disco::FIRST_DANCER + 6; ++m) {
            // Six kinds with two cells each make the twelve dancers. The assertion stops the test
            // here if a kind is missing, before its cells are walked through.
            ASSERT_EQ(misc[m].size(), 2u) << "dancer kind " << m;
            for (auto [x, y] : misc[m]) EXPECT_TRUE(quest_test::touchable(reached, x, y)) << x << "," << y;
        }
        // PATH marks the carpet while the hall is laid out; a cell still holding it would mean the
        // marker was not turned back into floor.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                EXPECT_NE(Tile::unpackLower(hall.getTile(x, y)), Disco::PATH) << "the carpet is floor again";
    }
}

// A running game that has just walked out of the third puzzle room into the hall.
struct DanceHall : quest_test::QuestRun {
    // Set by the callback handed to the puzzle room. It has to be true by the end of SetUp, since
    // the room's exit is taken there.
    bool chainEnded = false;
    void SetUp() override {
        quest_test::QuestRun::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it touches the stage.
        if (IsSkipped()) return;
        // Seeded after the base SetUp, so whatever that draws cannot change the room and hall
        // built below.
        kit::Random::seed(5);
        auto room = std::make_shared<BlockPuzzle>(quest_test::eventsWithGroups(4), [this] { chainEnded = true; },
                                                  nullptr, BlockPuzzle::LAST_ROOM);
        enter(room, room->startX(), room->startY());
        stepUntil([] { return !Main::fade_music; });  // the room's music has come in
        // Takes the exit by a direct call, so no puzzle has to be solved first; from LAST_ROOM it
        // leads into the hall.
        room->exit(party());
        shell.pastMosaic();
    }
    // Null when the area on view is not a Disco, which is why the tests assert it first. The
    // view's area owns the object, so the pointer must not outlive the visit.
    Disco* hall() { return dynamic_cast<Disco*>(view().area.get()); }
    std::vector<ui::BounceWriter*> greetings() {
        std::vector<ui::BounceWriter*> found;
        for (int i = 0; i < view().numChildren(); ++i)
            if (auto* w = dynamic_cast<ui::BounceWriter*>(view().getChildAt(i))) found.push_back(w);
        return found;
    }
};

TEST_F(DanceHall, ADancerGreetsOneTouchAtATimeAboveItsCell) {
    ASSERT_NE(hall(), nullptr);
    readAll();
    auto [x, y] = quest_test::miscCells(*hall())[Disco::FIRST_DANCER + 3].at(0);
    hall()->handleMisc(Disco::FIRST_DANCER + 3, party(), x, y);
    // A dancer of another kind is touched here, so the block holds for the whole hall and not per
    // dancer.
    hall()->handleMisc(Disco::FIRST_DANCER, party(), x, y);
    auto shown = greetings();
    ASSERT_EQ(shown.size(), 1u) << "a second touch while one greeting shows is ignored";
    const std::string& word = shown[0]->caption();
    EXPECT_NE(std::find(Disco::greetings.begin(), Disco::greetings.end(), word), Disco::greetings.end());
    // The word is centred over the cell at ten pixels a letter. For x = 10 and a five-letter word:
    // 10.5 * 32 - 25 = 311.
    EXPECT_DOUBLE_EQ(shown[0]->x, (x + 0.5) * 32 - 5.0 * word.size());
    // Half a cell above the dancer's top edge: for y = 12 that is 368, where the cell itself
    // begins at 384.
    EXPECT_DOUBLE_EQ(shown[0]->y, (y - 0.5) * 32);
    ASSERT_TRUE(stepUntil([&] { return hall()->canTalk; }, 300));
    hall()->handleMisc(Disco::FIRST_DANCER, party(), x, y);
    EXPECT_FALSE(hall()->canTalk) << "greets again once the word has gone";
}

TEST_F(DanceHall, TheStrangerLeadsThroughTheWitnessToStepSevenAndTheWorldMap) {
    ASSERT_NE(hall(), nullptr);
    EXPECT_TRUE(chainEnded) << "the cave hears that its puzzle is done";
    EXPECT_EQ(leaderCell(), std::make_pair(16, 23));
    EXPECT_EQ(Main::cur_bgm, Disco::MUSIC);
    ASSERT_TRUE(stepUntil([&] { return !topText().empty(); }, 5));
    EXPECT_EQ(noBlanks(topText()), noBlanks(Disco::dialog[0]));
    readAll();
    shell.headless->step(10);
    shell.headless->savePng((test_shots::shotFolder("openquest") / "dance-hall.png").string());

    // A dancer may stand on the carpet; the player would walk round it, the test clears it.
    for (int y = 16; y < Disco::START_Y; ++y)
        if (quest_test::miscAt(*hall(), 16, y) >= Disco::FIRST_DANCER) view().placeEvent(16, y, -1);
    ASSERT_TRUE(walkUntil(kit::Keyboard::W, [] { return !Main::menus.empty(); }, 300)) << "up the carpet";
    EXPECT_EQ(quest_test::miscAt(*hall(), 16, 15), -1) << "the stranger vanishes at the touch";
    // Holds the hall alive past the change to the world map, and lets the loop look at its cells
    // without going through the view.
    std::shared_ptr<world::Area> keep = view().area;
    std::vector<std::string> lines;
    // Starts at -2 because -1 already means a cell without an object; a line that never came up
    // can then be told from one spoken over an empty cell.
    int gnollWhenItSpoke = -2;
    // Reads the scene box by box until the map appears. Frames without a dialog box just pass, and
    // the cap of 2000 rounds ends a scene that hangs.
    for (int i = 0; i < 2000 && !Main::isMap(); ++i) {
        shell.headless->step();
        auto* box = Main::menus.empty() ? nullptr : dynamic_cast<ui::DialogBox*>(Main::menus.back().get());
        if (!box) continue;
        lines.push_back(noBlanks(flat(box->getText())));
        if (lines.back() == noBlanks(Disco::dialog[13])) gnollWhenItSpoke = quest_test::miscAt(*keep, 16, 15);
        shell.escape();
        // Gives the closed box time to go, since a box still on the menu stack would be recorded
        // twice.
        shell.headless->step(8);
    }
    std::vector<std::string> expected;
    for (size_t i = 1; i < Disco::dialog.size(); ++i) expected.push_back(noBlanks(Disco::dialog[i]));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(gnollWhenItSpoke, Disco::GNOLL) << "the witness stands on the stranger's cell";
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(map::MapPoint::getPart(), Disco::STORY_STEP);
    EXPECT_TRUE(Main::saveExists("autosave"));
}

} // namespace
