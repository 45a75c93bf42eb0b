// The catacombs: where the ghost, its doorway and the altars are on every generated map,
// that every map can be finished, and the whole quest played from the greeting to the
// boss and back to the world map.
#include "QuestFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "cutscenes/Scene1.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"

namespace {

using world::Events;

using world::Tile;

using quest_test::QuestMapTest;
using quest_test::QuestRun;
using quest_test::Cells;
using quest_test::SEEDS;
using world::quest::Tomb1;

// Checks the catacombs first as generated maps and then as a played quest. The map tests draw a
// layout from a seed and look up the ghost, doorway and altars by their misc codes. The played
// tests share the Catacombs fixture, whose start() makes the quest and enters two cells below the
// ghost. Progress is held in the bits of quest->state: greeting, talk and altars each add to it,
// and later scenes depend on what is already set, so the order of steps within a test matters.
constexpr int CATACOMBS_GROUPS = 14;

std::shared_ptr<Tomb1> catacombs(uint64_t seed, std::shared_ptr<Events> events) {
    // The seed must be set before create draws the map, or a failing seed could not be repeated.
    kit::Random::seed(seed);
    return std::static_pointer_cast<Tomb1>(world::quest::Quest::create(13, std::move(events)));
}

TEST_F(QuestMapTest, EveryCatacombsMapHasItsGhostDoorwayAndThreeReachableAltars) {
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = catacombs(seed, quest_test::eventsWithGroups(CATACOMBS_GROUPS));
        auto misc = quest_test::miscCells(*q);
        EXPECT_EQ(misc[Tomb1::GHOST], (Cells{{12, 30}}));
        EXPECT_EQ(misc[Tomb1::DECORATION], (Cells{{11, 30}}));
        EXPECT_EQ(Tile::unpackLower(q->getTile(12, 30)), Tomb1::PATH);
        // The closed doorway is two cells tall and stands right behind the ghost, its bottom at
        // row 29 and its top at row 28.
        EXPECT_EQ(Tile::unpackLower(q->getTile(12, 29)), Tomb1::SEALED_BOTTOM);
        EXPECT_EQ(Tile::unpackLower(q->getTile(12, 28)), Tomb1::SEALED_TOP);
        auto reached = quest_test::reachedFromStart(*q);
        EXPECT_TRUE(quest_test::touchable(reached, 12, 30)) << "the ghost";
        for (int altar : {Tomb1::ALTAR_BELOW, Tomb1::ALTAR_ABOVE, Tomb1::ALTAR_END}) {
            // A missing or doubled altar stops the test here, before the first entry is read.
            ASSERT_EQ(misc[altar].size(), 1u) << "altar " << altar;
            auto [x, y] = misc[altar][0];
            EXPECT_TRUE(quest_test::touchable(reached, x, y)) << "altar " << altar << " at " << x << ", " << y;
            EXPECT_EQ(Tile::unpackUpper(q->getTile(x, y - 1), true), Tile::TORCH_OFF) << "its unlit torch";
            if (altar == Tomb1::ALTAR_END) {
                EXPECT_EQ(x, 244);
                // The loose item lies two cells to the left of the end altar, at column 242.
                // Subtracting one turns the stored event value back into its code.
                EXPECT_EQ(Tile::unpackEvent(q->getTile(x - 2, y)) - 1, q->layout().firstItem() + Tomb1::LOOSE_ITEM);
            }
        }
    }
}

TEST_F(QuestMapTest, ACatacombsLayoutWithoutItsSideRoomsIsDrawnAgain) {
    kit::Random::seed(1);
    // RoomlessFirst makes the first layout lack its side rooms, so build() has to reject it and
    // draw a second.
    auto q = std::make_shared<quest_test::RoomlessFirst<Tomb1>>(quest_test::eventsWithGroups(CATACOMBS_GROUPS));
    q->build();
    EXPECT_EQ(q->layouts, 2);
    auto misc = quest_test::miscCells(*q);
    // Exactly one of each also proves that nothing from the rejected layout stayed on the map.
    for (int altar : {Tomb1::ALTAR_BELOW, Tomb1::ALTAR_ABOVE, Tomb1::ALTAR_END}) EXPECT_EQ(misc[altar].size(), 1u);
    EXPECT_EQ(misc[Tomb1::GHOST].size(), 1u);
}

TEST_F(QuestMapTest, CatacombsMiscPicturesAndMiniMapMarks) {
    auto q = catacombs(1, quest_test::eventsWithGroups(CATACOMBS_GROUPS));
    Tile::DrawList list;
    q->renderMisc(Tomb1::ALTAR_BELOW, list, nullptr, 5, 7);
    q->renderMisc(Tomb1::GHOST, list, nullptr, 12, 30);
    q->renderMisc(Tomb1::EXIT, list, nullptr, 12, 29);
    // Each picture adds x, y and a picture number. Cells are 32 pixels wide, so column 5 gives
    // 160.5; row 7 gives 224, raised by 12 to 212.5, while the ghost's row 30 gives 960, raised by
    // 8 to 952.5. The exit adds nothing to the list.
    EXPECT_EQ(list, (Tile::DrawList{160.5, 212.5, double(q->miscPicture(10)), 384.5, 952.5,
                                    double(q->miscPicture(11))}));
    for (int m = 0; m < 6; ++m) EXPECT_TRUE(q->isMiscVisible(m)) << m;
    EXPECT_FALSE(q->isMiscVisible(Tomb1::DECORATION));
}

TEST(CatacombsWalls, AWallFaceOnTheTopRowGetsNothing) {
    // This test has no fixture, so it loads the tile table itself and is skipped when the table
    // isn't there.
    areagen_test::loadTiles();
    if (Tile::list.size() <= 200) GTEST_SKIP() << "no tile table";
    auto q = std::make_shared<Tomb1>(nullptr);
    int32_t before = q->getTile(7, 0);
    // Row 0 has no row above it to hold anything. Fifty tries keep a placement that depends on
    // chance from passing by luck.
    for (int i = 0; i < 50; ++i) Tomb1::placeWallEvents(*q, 7, 0);
    // Comparing the packed value covers floor, upper tile and event at once.
    EXPECT_EQ(q->getTile(7, 0), before);
}

struct Catacombs : QuestRun {
    std::shared_ptr<Tomb1> quest;
    void start(uint64_t seed = 11) {
        quest = catacombs(seed, quest_test::eventsWithGroups(CATACOMBS_GROUPS, true));
        enter(quest, 12, 32);
    }
    // The cell is looked up on the current map at each call, and at() throws if that altar is
    // absent.
    std::pair<int, int> altar(int m) { return quest_test::miscCells(*quest)[m].at(0); }
    // Enters below the object at (x, y) and walks up into it.
    void bumpFromBelow(int x, int y, const std::function<bool()>& until) {
        // Entering may open a message, which has to be read away before the walking keys can move
        // the party.
        enter(quest, x, y + 1);
        readAll();
        ASSERT_TRUE(walkUntil(kit::Keyboard::UP, until));
    }
};

TEST_F(Catacombs, TheGhostGreetsOnceAndItsFirstTalkTellsOfTheAltars) {
    start();
    // One step is enough for the greeting to open after entering.
    shell.headless->step();
    EXPECT_NE(topText().find("fools"), std::string::npos) << topText();
    EXPECT_EQ(quest->state, Tomb1::GREETED);
    readAll();
    // The second visit uses the same quest object, so its GREETED bit is still set and the
    // greeting stays away.
    enter(quest, 12, 32);
    shell.headless->step();
    EXPECT_EQ(Main::open_menu, nullptr) << "no second greeting";

    for (int talk = 0; talk < 3; ++talk) {
        enter(quest, 12, 31);
        ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [&] { return !Main::menus.empty(); }));
        // The null entry at the front of the menus is the pause token; it keeps the list
        // non-empty, and so the party still, until the talk is over.
        EXPECT_EQ(Main::menus.front(), nullptr) << "held still by a pause token";
        shell.headless->step();
        std::string first = topText();
        readAll();
        EXPECT_TRUE(Main::menus.empty()) << "the token goes with the last box";
        EXPECT_EQ(first, flat(Tomb1::dialog[talk == 0 ? 1 : 7]));
    }
    EXPECT_EQ(quest->state, Tomb1::GREETED | Tomb1::TALKED);
}

TEST_F(Catacombs, AltarsThenGhostThenBossFinishTheQuestWithItsRewards) {
    start();
    readAll();
    map::MapPoint::progress = 2;
    for (int m : {Tomb1::ALTAR_BELOW, Tomb1::ALTAR_ABOVE, Tomb1::ALTAR_END}) {
        auto [x, y] = altar(m);
        SCOPED_TRACE("altar " + std::to_string(m));
        bumpFromBelow(x, y, [] { return Main::isBattle(); });
        // An altar's misc code doubles as the number of its bit in the state.
        EXPECT_TRUE(quest->state & (1 << m));
        EXPECT_EQ(Tile::unpackUpper(quest->getTile(x, y - 1), true), Tile::TORCH) << "lit as the battle starts";
        auto enemy = Main::getBattle().battle->enemy;
        EXPECT_EQ(enemy->spell_lvls[0], -1);
        EXPECT_EQ(enemy->max_deity, 0);
        EXPECT_EQ(enemy->level, Main::player->level) << "the deity's level: the group is far below it";
        // The count is taken before the fight so that the treasure's popup shows up as exactly one
        // more.
        size_t popups = popupCount();
        ASSERT_EQ(fightOut(), Battle::TEAM1_VICTORY);
        EXPECT_EQ(popupCount(), popups + 1) << "a treasure of the event set";
        readAll();
        ASSERT_TRUE(stepUntil([] { return Main::isArea(); }));
        EXPECT_EQ(leaderCell(), (std::pair{x, y + 1})) << "back where it fought";
        // Entering again puts the party at a known cell under the altar, now with its bit set.
        enter(quest, x, y + 1);
        EXPECT_FALSE(pushAgainst(kit::Keyboard::UP)) << "a cleansed altar does nothing";
    }

    enter(quest, 12, 31);
    ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [&] { return !Main::menus.empty(); }));
    shell.headless->step();
    EXPECT_EQ(topText(), flat(Tomb1::dialog[8])) << "first talk with the altars done";
    // 0x5F has bits 0 to 4 and bit 6 set and bit 5 clear. The whole value is compared, so a stray
    // bit would fail as well.
    EXPECT_EQ(quest->state, 0x5F);
    readAll();
    // The pause outlasts the last box here, unlike in the earlier talks, so up to 400 steps are
    // allowed for it to end.
    ASSERT_TRUE(stepUntil([] { return Main::menus.empty(); }, 400)) << "the earthquake ends the pause";
    EXPECT_EQ(quest_test::miscAt(*quest, 12, 29), Tomb1::EXIT);
    EXPECT_EQ(quest_test::miscAt(*quest, 12, 30), -1) << "the ghost is gone";

    // The party stands at row 31 and walks through the ghost's former cell at row 30 into the exit
    // at row 29.
    ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [] { return !Main::isArea(); }));
    // The quest already counts as complete on leaving through the doorway, before the boss is
    // fought.
    EXPECT_TRUE(quest->isComplete());
    ASSERT_TRUE(stepUntil([&] { return topText() == flat(Tomb1::dialog[10]); }));
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }));
    auto enemy = Main::getBattle().battle->enemy;
    EXPECT_EQ(enemy->level, Main::player->level + 5) << "the boss is five levels up";
    ASSERT_EQ(fightOut(), Battle::TEAM1_VICTORY);
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
    // The return position is the cell just below the doorway.
    EXPECT_EQ(std::pair(quest->ropeX, quest->ropeY), (std::pair{12, 30}));
    // The size is asserted because the next line indexes the list without a bounds check.
    ASSERT_GT(Main::item_list.size(), size_t(Tomb1::DISTINCTION_ITEM));
    EXPECT_EQ(Main::item_list[Tomb1::DISTINCTION_ITEM], 1) << "promoted";
    Tomb1::becomeDistinguished();
    EXPECT_EQ(Main::item_list[Tomb1::DISTINCTION_ITEM], 1) << "only once";
}

TEST_F(Catacombs, FinishingTheSkyQuestFirstOpensTheDoorwayWithTheRivalsNote) {
    start();
    readAll();
    finishQuestAt(Tomb1::SKY_QUEST_POINT);
    shell.headless->step(2);
    // Finishing the other quest doesn't touch the map being shown; the change comes with the next
    // arrival, made by travelTo below.
    EXPECT_EQ(quest->state & Tomb1::DONE, 0) << "a visit under way keeps the map it shows";
    travelTo(world::quest::Sky1::CATACOMBS_POINT, quest);
    EXPECT_EQ(quest->state & (Tomb1::EXIT_OPEN | Tomb1::DONE), Tomb1::EXIT_OPEN | Tomb1::DONE);
    // The note takes the cell where the decoration stood on the new map.
    EXPECT_EQ(quest_test::miscAt(*quest, 11, 30), Tomb1::NOTE);
    EXPECT_EQ(quest_test::miscAt(*quest, 12, 29), Tomb1::EXIT);
    EXPECT_TRUE(Main::menus.empty()) << "opened quietly";

    enter(quest, 11, 31);
    ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [] { return !Main::menus.empty(); }));
    std::string note = topText();
    EXPECT_NE(note.find(Main::player->name), std::string::npos) << note;
    // With the name found and no dollar sign left, the text must have had its marker filled in.
    EXPECT_EQ(note.find('$'), std::string::npos) << note;
}

} // namespace
