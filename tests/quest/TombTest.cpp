// The tomb before Death's Door: its doorways, altars and plate on every generated map,
// that the door can always be opened, and the way from the altars through the plate and
// the door into the finale.
#include "QuestFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "cutscenes/Scene20.h"
#include "effects/Flash.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "world/quest/Tomb2.h"

namespace {

using world::Events;

using world::Tile;

using quest_test::QuestMapTest;
using quest_test::QuestRun;
using quest_test::Cells;
using quest_test::SEEDS;
using world::quest::Tomb2;

constexpr int TOMB_GROUPS = 20;

// Seeds before creating, because create generates the map at once; the same seed therefore gives
// the same tomb. The static cast holds because the factory makes a Tomb2 for id 42.
std::shared_ptr<Tomb2> tombQuest(uint64_t seed, std::shared_ptr<Events> events) {
    kit::Random::seed(seed);
    return std::static_pointer_cast<Tomb2>(world::quest::Quest::create(42, std::move(events)));
}

TEST_F(QuestMapTest, EveryTombMapLeadsFromItsDoorwayToBothAltarsAndThePlate) {
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = tombQuest(seed, quest_test::eventsWithGroups(TOMB_GROUPS));
        // Generating changes this flag in the tile table that all maps share. If it stayed set, it
        // would affect the next seed's map and other quests.
        EXPECT_FALSE(Tile::list.at(Tomb2::RIVER_PATH)->blocking) << "the shared table is put back";
        auto misc = quest_test::miscCells(*q);
        EXPECT_EQ(misc[Tomb2::EXIT], (Cells{{12, 29}}));
        EXPECT_EQ(Tile::unpackUpper(q->getTile(13, 28), true), Tile::TORCH);
        ASSERT_EQ(misc[Tomb2::PLATE].size(), 1u);
        // The plate's column is fixed but its row varies with the seed, so the sign, the sealed
        // door and the torch are checked relative to py: the door one row above the plate, the
        // sign to the door's left, the torch up and right of the door.
        auto [px, py] = misc[Tomb2::PLATE][0];
        EXPECT_EQ(px, 244);
        EXPECT_EQ(misc[Tomb2::STAR_SIGN], (Cells{{243, py - 1}}));
        EXPECT_EQ(Tile::unpackLower(q->getTile(244, py - 1)), 11) << "the sealed door";
        EXPECT_EQ(Tile::unpackUpper(q->getTile(245, py - 2), true), Tile::TORCH);
        auto reached = quest_test::reachedFromStart(*q);
        EXPECT_TRUE(reached.has(px, py)) << "the plate can be stepped on";
        // The exit and the altars block, so the party can only touch them from a neighbouring
        // cell. The plate does not block, so it must itself be among the reached cells.
        EXPECT_TRUE(quest_test::touchable(reached, 12, 29)) << "the way out";
        for (int altar : {Tomb2::SOUTH_ALTAR, Tomb2::NORTH_ALTAR}) {
            ASSERT_EQ(misc[altar].size(), 1u) << "altar " << altar;
            auto [x, y] = misc[altar][0];
            EXPECT_TRUE(quest_test::touchable(reached, x, y)) << "altar " << altar;
        }
        // The underground river runs from the top to the bottom, so the lanes cross it on
        // bridges, and no sand stripe is left where they do.
        int bridges = 0, sand = 0;
        for (int y = 0; y < q->getTileHeight(); ++y)
            for (int x = 0; x < q->getTileWidth(); ++x) {
                int32_t cell = q->getTile(x, y);
                sand += Tile::unpackLower(cell) == Tomb2::RIVER_PATH;
                // A bridge counts only when water lies beneath it and the party can get to it, so
                // one stranded bridge is not enough.
                bridges += Tile::unpackLower(cell) == Tomb2::WATER && Tile::unpackUpper(cell, false) == Tile::BRIDGE &&
                           reached.has(x, y);
            }
        EXPECT_EQ(sand, 0);
        EXPECT_GT(bridges, 0);
    }
}

TEST_F(QuestMapTest, ALayoutWithoutItsSideRoomsIsDrawnAgainSoTheDoorCanOpen) {
    kit::Random::seed(1);
    auto q = std::make_shared<quest_test::RoomlessFirst<Tomb2>>(quest_test::eventsWithGroups(TOMB_GROUPS));
    // This quest is constructed directly and not through the factory, so generation has to be
    // started by hand.
    q->build();
    EXPECT_EQ(q->layouts, 2);
    auto misc = quest_test::miscCells(*q);
    EXPECT_EQ(misc[Tomb2::SOUTH_ALTAR].size(), 1u);
    EXPECT_EQ(misc[Tomb2::NORTH_ALTAR].size(), 1u);
    // Exactly one plate also shows that the rejected first layout left nothing behind on the map.
    EXPECT_EQ(misc[Tomb2::PLATE].size(), 1u) << "one door, from the second layout";
}

TEST_F(QuestMapTest, TombMiscObjectsBlockAndShowAsTheirTilesSay) {
    auto q = tombQuest(2, quest_test::eventsWithGroups(TOMB_GROUPS));
    EXPECT_FALSE(q->miscBlocking(Tomb2::PLATE));
    for (int m : {Tomb2::SOUTH_ALTAR, Tomb2::EXIT, Tomb2::DEATHS_DOOR, Tomb2::STAR_SIGN}) EXPECT_TRUE(q->miscBlocking(m));
    Tile::DrawList list;
    for (int m = 0; m <= Tomb2::PLATE; ++m) q->renderMisc(m, list, nullptr, 1, 1);
    EXPECT_EQ(list.size(), 6u) << "only the two altars are drawn";
    // -1 is what a cell without a misc object reads as, so the query has to accept it as well as a
    // number past the objects.
    EXPECT_FALSE(q->isMiscVisible(-1));
    EXPECT_FALSE(q->isMiscVisible(6));
    EXPECT_TRUE(q->isPath(Tile::at(Tomb2::RIVER_PATH).pack(0)));
}

// Keeps the plate's cell from the start, because the plate is taken off the map when the door
// opens and could not be looked up afterwards.
struct Tomb : QuestRun {
    std::shared_ptr<Tomb2> quest;
    std::pair<int, int> plate;
    void start() {
        quest = tombQuest(5, quest_test::eventsWithGroups(TOMB_GROUPS, true));
        plate = quest_test::miscCells(*quest)[Tomb2::PLATE].at(0);
    }
    int flashes() {
        int n = 0;
        for (int i = 0; i < Main::instance->inner->numChildren(); ++i)
            n += dynamic_cast<world::quest::Flash*>(Main::instance->inner->getChildAt(i)) != nullptr;
        return n;
    }
    // Steps onto the plate from the cell below it.
    void stepOnPlate() {
        // Each call enters the quest afresh one cell below, so the party really steps onto the
        // plate even if it stood there before.
        enter(quest, plate.first, plate.second + 1);
        ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [&] { return leaderCell() == plate; }));
    }
};

TEST_F(Tomb, ThePlateOnlyFlashesUntilBothAltarsAreFought) {
    start();
    // Nothing fought, then one altar at a time. The flash count is 1 in each round and not 1, 2,
    // 3, so entering again has to clear the earlier flash.
    for (int state : {0, 1, 2}) {
        quest->state = state;
        stepOnPlate();
        EXPECT_EQ(flashes(), 1);
        EXPECT_EQ(quest_test::miscAt(*quest, plate.first, plate.second), Tomb2::PLATE);
        EXPECT_TRUE(Main::menus.empty());
    }
}

TEST_F(Tomb, BothAltarsOpenDeathsDoorWhichSavesAndLeadsIntoTheFinale) {
    start();
    for (int m : {Tomb2::SOUTH_ALTAR, Tomb2::NORTH_ALTAR}) {
        auto [x, y] = quest_test::miscCells(*quest)[m].at(0);
        // The altar blocks, so the party starts just below and walks up against it; the touch
        // starts the battle.
        enter(quest, x, y + 1);
        ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [] { return Main::isBattle(); }));
        auto& groups = quest->events->enemy_groups;
        // The altar's number is added to size - 2, so the two altars must be numbered 0 and 1:
        // with 20 groups they fight groups 18 and 19.
        EXPECT_EQ(Main::getBattle().battle->team2, groups[groups.size() - 2 + m]->team) << "the last two groups";
        ASSERT_EQ(fightOut(), Battle::TEAM1_VICTORY);
        // The texts after the victory have to be read before the area comes back, and the next
        // altar is entered from there.
        readAll();
        ASSERT_TRUE(stepUntil([] { return Main::isArea(); }));
    }
    EXPECT_EQ(quest->state, Tomb2::BOTH_ALTARS);

    stepOnPlate();
    EXPECT_FALSE(Main::menus.empty()) << "paused while the earthquake shakes";
    EXPECT_EQ(flashes(), 1);
    // The door object now stands on the sealed door's cell, while the plate's cell is empty, so
    // the plate cannot be triggered a second time.
    EXPECT_EQ(quest_test::miscAt(*quest, plate.first, plate.second - 1), Tomb2::DEATHS_DOOR);
    EXPECT_EQ(quest_test::miscAt(*quest, plate.first, plate.second), -1);
    ASSERT_TRUE(stepUntil([] { return Main::menus.empty(); }, 400));

    // The party still stands on the plate, directly below the door, so one direction is enough to
    // go through once the pause is over.
    ASSERT_TRUE(walkUntil(kit::Keyboard::UP, [] { return !Main::isArea(); }));
    EXPECT_NE(dynamic_cast<cutscenes::Scene20*>(Main::instance->getView()), nullptr) << "Death's portal";
    EXPECT_EQ(std::pair(quest->ropeX, quest->ropeY), plate);
    // Going through turns the door into a plain exit.
    EXPECT_EQ(quest_test::miscAt(*quest, plate.first, plate.second - 1), Tomb2::EXIT);
    EXPECT_TRUE(Main::saveExists("autosave"));
}

} // namespace
