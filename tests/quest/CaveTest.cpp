// The dark cave: its start and the Goddess's doorway on every generated map, the torch
// salesman's conversation and shop (with the carrying limit of a saved count), and the
// ways the quest completes.
#include "QuestFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "cutscenes/Scene17.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/Spinner.h"
#include "ui/Text.h"
#include "ui/shop/ConfirmBuySell.h"
#include "world/AreaRenderer.h"
#include "world/quest/Cave2.h"
#include "world/quest/QuestSeller.h"
#include "world/quest/Volcano1.h"

namespace {

using world::Events;

using quest_test::QuestMapTest;
using quest_test::QuestRun;
using quest_test::Cells;
using quest_test::SEEDS;
using world::Tile;
using world::quest::Cave2;
using world::quest::QuestSeller;
using world::quest::Volcano1;

// Covers the dark cave from its generated maps to the ways the quest completes. The map test reads
// the cells around the start and the Goddess's doorway, and the rest play visits through the Cave
// fixture. There start() creates the quest and clears the first remark, visitSalesman() leaves the
// party just past his greeting, and choose() and buyAsManyAsAllowed() then act on whichever window
// is on top. Those helpers have to be called in that order, since each works on what the one
// before it left open.
constexpr int CAVE_GROUPS = 4;

std::shared_ptr<Cave2> cave(uint64_t seed, std::shared_ptr<Events> events) {
    // The generator is shared, so it is seeded right before the map is drawn from it.
    kit::Random::seed(seed);
    return std::static_pointer_cast<Cave2>(world::quest::Quest::create(39, std::move(events)));
}

TEST_F(QuestMapTest, EveryCaveHasItsStartAndAReachableGoddessBehindTheBrokenLanes) {
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = cave(seed, quest_test::eventsWithGroups(CAVE_GROUPS));
        auto misc = quest_test::miscCells(*q);
        EXPECT_EQ(misc[Cave2::EXIT], (Cells{{12, 29}}));
        EXPECT_EQ(misc[Cave2::SALESMAN], (Cells{{13, 30}}));
        EXPECT_EQ(misc[Cave2::MARKER], (Cells{{11, 30}}));
        // The start's doorway takes two cells, 71 at the bottom and 70 above it; the Goddess's
        // doorway is checked below for the same bottom tile.
        EXPECT_EQ(Tile::unpackLower(q->getTile(12, 29)), 71);
        EXPECT_EQ(Tile::unpackLower(q->getTile(12, 28)), 70);
        EXPECT_EQ(Tile::unpackUpper(q->getTile(13, 28), true), Tile::TORCH);
        // A torch lies right below the exit, between the marker on its left and the salesman on
        // its right.
        EXPECT_EQ(Tile::unpackEvent(q->getTile(12, 30)) - 1, q->layout().firstItem() + Cave2::TORCH_ITEM);
        // The size check guards the index on the next line.
        ASSERT_EQ(misc[Cave2::GODDESS].size(), 1u);
        auto [gx, gy] = misc[Cave2::GODDESS][0];
        EXPECT_EQ(gx, 244);
        EXPECT_EQ(Tile::unpackLower(q->getTile(gx, gy)), 71);
        EXPECT_TRUE(quest_test::touchable(quest_test::reachedFromStart(*q), gx, gy)) << "the Goddess";
        // Lanes are marked with PATH while the map is drawn, and no cell of any chunk may still
        // carry the mark afterwards.
        for (const auto& chunk : q->chunks)
            for (int32_t cell : chunk.tiles) ASSERT_NE(Tile::unpackLower(cell), Cave2::PATH);
    }
}

struct Cave : QuestRun {
    std::shared_ptr<Cave2> quest;
    void start() {
        quest = cave(4, quest_test::eventsWithGroups(CAVE_GROUPS, true));
        enter(quest, 12, 32);
        readAll();
    }
    // Bumps the salesman from below and reads the greeting.
    void visitSalesman() {
        enter(quest, 13, 31);
        ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [] { return !Main::menus.empty(); }));
        shell.headless->step();
        ASSERT_EQ(topText(), flat(Cave2::dialog[0]));
        // Closing the greeting brings up whatever comes next, the choice or the shop, and twelve
        // steps let it open.
        shell.escape();
        shell.headless->step(12);
    }
    // The cast gives null when the top menu is of another kind or there is none, so tests can also
    // use this to show that no choice is offered.
    ui::ChoiceDialog* choice() { return dynamic_cast<ui::ChoiceDialog*>(Main::peekLast()); }
    void choose(int entry) {
        ASSERT_NE(choice(), nullptr);
        auto& text = choice()->entryText(entry);
        shell.clickAt(text, 4, 4);
        shell.headless->step(12);
    }
    // Works like choice(), with null meaning that the shop window isn't on top.
    ui::ConfirmBuySell* shop() { return dynamic_cast<ui::ConfirmBuySell*>(Main::peekLast()); }
    // Steps the quantity up past any maximum met here, buys that many, and answers the count.
    int buyAsManyAsAllowed() {
        auto* q = shop();
        // Eight clicks exceed the largest maximum used here, which is 5, so the value ends at the
        // spinner's own limit.
        for (int i = 0; i < 8; ++i) {
            shell.clickAt(q->quantity().upButton(), 6, 6);
            shell.headless->step();
        }
        // The quantity is read before the confirming click, while the window is certain to be
        // open.
        int n = q->quantity().getValue();
        shell.clickAt(*q->confirmButton(), 10, 8);
        shell.headless->step(12);
        return n;
    }
    // An item list too short to reach the torch's index counts as owning none.
    int torches() { return static_cast<int>(Main::item_list.size()) > Cave2::TORCH_ITEM ? Main::item_list[23] : 0; }
};

TEST_F(Cave, QuestionsAreAnsweredInTurnThenTheSalesmanOnlySells) {
    start();
    EXPECT_EQ(quest->state, Cave2::REMARKED) << "the first-entry remark";
    for (int q = 0; q < 3; ++q) {
        visitSalesman();
        choose(0);
        EXPECT_EQ(topText(), flat(Cave2::dialog[1 + 2 * q]));
        readAll();
        EXPECT_TRUE(Main::menus.empty()) << "the last answer ends the pause";
    }
    // The low two bits count the questions answered, up to 3, and the remark's bit has to survive
    // the counting.
    EXPECT_EQ(quest->state, Cave2::REMARKED | 3) << "only the two counting bits changed";
    // At 20 gold apiece, 45 gold pays for two torches and leaves 5.
    Main::gold = 45;
    visitSalesman();
    EXPECT_EQ(choice(), nullptr) << "no more questions: straight to the goods";
    ASSERT_TRUE(shop());
    EXPECT_EQ(buyAsManyAsAllowed(), 2);
    readAll();
    EXPECT_EQ(torches(), 2);
    EXPECT_EQ(Main::gold, 5);
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(Cave, BuyingIsLimitedByGoldAndByWhatASavedCountCanHold) {
    start();
    struct Case {
        int gold, owned;
        int maximum;  // 0: refused
        const char* refusal;
    };
    // Gold sets the maximum first: 19 buys none, 20 buys one and 119 buys five with 19 left over.
    // With 1000 gold and 250 owned, the stored count sets it instead, as 250 + 5 reaches 255; at
    // 255 the sale is refused.
    for (const Case& c : {Case{19, 0, 0, QuestSeller::NOT_ENOUGH}, Case{20, 0, 1, ""}, Case{119, 0, 5, ""},
                          Case{1000, 250, 5, ""}, Case{1000, 255, 0, QuestSeller::CANNOT_CARRY}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.owned) + " owned");
        Main::gold = c.gold;
        // The list is made long enough for the torch's index before the count is written there.
        Main::item_list.resize(30, 0);
        Main::item_list[Cave2::TORCH_ITEM] = c.owned;
        visitSalesman();
        choose(1);
        if (c.maximum == 0) {
            EXPECT_EQ(topText(), std::string(c.refusal));
            EXPECT_FALSE(shop());
        } else {
            ASSERT_TRUE(shop());
            // Of the cases that reach the shop, just the one with 250 owned is held back by the
            // count, so it alone expects the note.
            EXPECT_EQ(shop()->note() != nullptr, c.owned > 0) << "the window says when the count it holds limits it";
            EXPECT_EQ(buyAsManyAsAllowed(), c.maximum);
        }
        readAll();
        EXPECT_TRUE(Main::menus.empty());
        // A refused case has a maximum of 0, so these sums also check that neither torches nor
        // gold changed.
        EXPECT_EQ(torches(), c.owned + c.maximum);
        EXPECT_EQ(Main::gold, c.gold - 20 * c.maximum);
        EXPECT_LE(torches(), QuestSeller::MAX_COUNT);
    }
    // Gold and room are both plentiful now, so owning no torch afterwards can come only from
    // dismissing the choice.
    Main::gold = 100;
    Main::item_list[Cave2::TORCH_ITEM] = 0;
    visitSalesman();
    shell.escape();  // the choice dismissed
    shell.headless->step(12);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(torches(), 0);
}

// The whole way through the Goddess: her encounter, a won battle that leaves for the
// world map, and travel back to Godmount that resumes in front of her doorway.
TEST_F(Cave, TheGoddessHandsOverToHerEncounterAndTravelResumesAtHerDoor) {
    start();
    auto godmount = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(Volcano1::CAVE_POINT));
    ASSERT_NE(godmount, nullptr);
    // The quest is attached to the map location by hand, so that entering Godmount later resumes
    // this same object.
    godmount->area = quest;
    // The doorway's cell is noted first, because its misc code turns from GODDESS to EXIT once the
    // party walks in.
    auto [gx, gy] = quest_test::miscCells(*quest)[Cave2::GODDESS].at(0);
    enter(quest, gx, gy + 1);
    ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [] { return !Main::isArea(); }));
    auto* goddess = dynamic_cast<cutscenes::Scene17*>(Main::instance->getView());
    ASSERT_NE(goddess, nullptr) << "the Goddess's encounter";
    EXPECT_EQ(goddess->area, quest);
    // Completion comes with stepping through the doorway, before her battle has been fought.
    EXPECT_TRUE(quest->isComplete());
    EXPECT_EQ(quest_test::miscAt(*quest, gx, gy), Cave2::EXIT);
    EXPECT_TRUE(Main::saveExists("autosave"));

    shell.pastMosaic();
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }));
    // The result is set directly and onEnd() called, which gives the aftermath of a victory
    // without playing the fight.
    Main::getBattle().battle->result = Battle::TEAM1_VICTORY;
    Main::getBattle().onEnd();
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
    EXPECT_EQ(map::MapPoint::getPart(), cutscenes::EncounterScene::QUEST_STEP);

    godmount->enter();
    ASSERT_TRUE(stepUntil([] { return Main::isArea(); }));
    EXPECT_EQ(Main::getArea().area, quest);
    // The party comes back one cell below the doorway, not at the cave's start.
    EXPECT_EQ(leaderCell(), std::pair(gx, gy + 1)) << "in front of the Goddess's doorway";
    // The stored return position is cleared to -1 once used, so it serves a single arrival.
    EXPECT_EQ(quest->ropeX, -1) << "once";
}

TEST_F(Cave, FinishingTheVolcanoFirstCompletesTheCave) {
    start();
    finishQuestAt(Cave2::VOLCANO_POINT);
    shell.headless->step(2);
    EXPECT_FALSE(quest->isComplete()) << "a visit under way keeps the map it shows";
    // Arriving anew is what applies the volcano's outcome to the cave.
    travelTo(Volcano1::CAVE_POINT, quest);
    EXPECT_TRUE(quest->isComplete());
    // The note stands where the marker was, and the Goddess is gone from the map, so this way to
    // completion doesn't pass through her encounter.
    EXPECT_EQ(quest_test::miscAt(*quest, 11, 30), Cave2::NOTE);
    EXPECT_TRUE(quest_test::miscCells(*quest)[Cave2::GODDESS].empty());
}

} // namespace
