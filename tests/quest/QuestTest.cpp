// The quest base: the factory by quest id, the quest record with its state byte, and the
// island tree the open quests join their islands with.
#include "QuestFixture.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "world/quest/Island.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"

namespace {

using quest_test::QuestEvents;
using world::Events;

using world::Tile;

using quest_test::QuestMapTest;
using quest_test::QuestRun;
using world::quest::Island;
using world::quest::Quest;

// Checks both uses of the factory. With an event set the quest comes back already generated; with
// null it comes back as an untouched map, which the loading tests below rely on before they call
// read.
TEST_F(QuestMapTest, TheFactoryBuildsTheQuestOfAnIdAndGeneratesItOnlyWithAnEventSet) {
    kit::Random::seed(3);
    auto events = quest_test::eventsWithGroups(20);
    auto tomb = Quest::create(42, events);
    ASSERT_TRUE(std::dynamic_pointer_cast<world::quest::Tomb2>(tomb));
    EXPECT_EQ(tomb->getTileWidth(), 256);
    EXPECT_EQ(tomb->getTileHeight(), 64);
    EXPECT_EQ(tomb->state, 0);
    EXPECT_EQ(events->placements, 1) << "the event set placed its objects once";
    EXPECT_EQ(tomb->startX(), 12);
    EXPECT_EQ(tomb->startY(), 32);
    EXPECT_FALSE(tomb->canLeave());

    auto bare = Quest::create(13, nullptr);
    ASSERT_TRUE(std::dynamic_pointer_cast<world::quest::Tomb1>(bare));
    // Wall tile packed with 0 is what each cell of an untouched Tomb1 holds, so a single generated
    // cell anywhere in the chunks would differ.
    int32_t floor = Tile::at(world::quest::Tomb1::WALL).pack(0);
    for (const auto& chunk : bare->chunks)
        for (int32_t cell : chunk.tiles) ASSERT_EQ(cell, floor) << "nothing is generated without an event set";

    // An id without a quest must give null, not a plain quest. 41 and 43 lie on both sides of the
    // tomb's 42, so a range check in the factory would be caught.
    for (int id : {0, 15, 41, 43}) EXPECT_EQ(Quest::create(id, events), nullptr) << id;
}

TEST_F(QuestMapTest, EveryQuestRecordKeepsTheLowByteOfItsStateBeforeItsArea) {
    constexpr int GROUPS = 4;
    for (int id : {13, 14, 30, 39, 40, 42}) {
        kit::Random::seed(5);
        auto saved = Quest::create(id, quest_test::eventsWithGroups(GROUPS));
        // Two different values, so a record that swapped the two coordinates would fail the
        // comparison after loading.
        saved->ropeX = 20;
        saved->ropeY = 31;
        // 37 and 255 fit in one byte and come back as they are. 300 is 256 + 44, so 44 is written
        // and 44 is what the loaded quest holds.
        for (auto [state, expected] : {std::pair{37, 37}, {300, 44}, {255, 255}}) {
            SCOPED_TRACE("quest " + std::to_string(id) + ", state " + std::to_string(state));
            saved->state = state;
            kit::ByteArray out;
            saved->write(out);
            out.setPosition(0);
            EXPECT_EQ(out.readUnsignedByte(), expected);

            // Reading the first byte moved the position to 1, so it goes back to the start before
            // the whole record is read.
            out.setPosition(0);
            // Created without events so that no map is generated. The set is attached afterwards,
            // so the cells compared below can only come from the record.
            auto loaded = Quest::create(id, nullptr);
            loaded->events = quest_test::eventsWithGroups(GROUPS);
            loaded->read(out, Main::VERSION);
            EXPECT_EQ(loaded->state, expected);
            EXPECT_EQ(std::pair(loaded->ropeX, loaded->ropeY), std::pair(20, 31));
            for (size_t c = 0; c < saved->chunks.size(); ++c)
                ASSERT_EQ(loaded->chunks[c].tiles, saved->chunks[c].tiles);
            EXPECT_EQ(out.bytesAvailable(), 0u) << "the record is read to its end";
        }
    }
}

// Each quest on the event set its location ships with: the map is filled, the groups the
// quest fights itself are in the set, and a saved quest read back on a fresh set from the
// same factory (as a loaded game does) gets the saved groups back.
TEST_F(QuestRun, EachQuestBuildsAndSavesOnItsShippedEventSet) {
    // The cases below index this table by quest id, so its size is settled first.
    ASSERT_EQ(Events::list.size(), static_cast<size_t>(Events::SET_COUNT));
    struct Case {
        int id;
        // A count, not an index: a boss in group BOSS_GROUP needs BOSS_GROUP + 1 groups in the
        // set.
        size_t groupsFought;  // the quest's own battles take groups up to this count
    };
    for (const Case& c : {Case{13, world::quest::Tomb1::BOSS_GROUP + 1}, Case{14, world::quest::Sky1::BOSS_GROUP + 1},
                          Case{26, 0}, Case{30, 0}, Case{39, 0},
                          Case{40, 0}, Case{42, 2}}) {
        SCOPED_TRACE("quest " + std::to_string(c.id));
        kit::Random::seed(7);
        // The table holds factories, so each call makes a new set. The loaded quest below gets its
        // own and shares no groups with the saved one.
        auto events = Events::list[c.id]();
        auto quest = Quest::create(c.id, events);
        ASSERT_TRUE(quest);
        EXPECT_GE(events->enemy_groups.size(), c.groupsFought);
        EXPECT_FALSE(Tile::isBlocking(quest->getTile(quest->startX(), quest->startY()), *quest, true));
        int placedGroups = 0;
        auto l = quest->layout();
        for (int y = 0; y < quest->getTileHeight(); ++y)
            for (int x = 0; x < quest->getTileWidth(); ++x) {
                // The stored event number is one above its code. A cell with 0 becomes -1 and
                // drops out, and codes from 0 up to just below firstItem() are enemy groups.
                int code = Tile::unpackEvent(quest->getTile(x, y)) - 1;
                placedGroups += code >= 0 && code < l.firstItem();
            }
        EXPECT_GT(placedGroups, 0) << "the set put its enemy groups on the map";

        kit::ByteArray out;
        quest->write(out);
        out.setPosition(0);
        auto loaded = Quest::create(c.id, nullptr);
        // The generator is not seeded again here, so any random choice in the factory may turn out
        // differently from the saved set. Equal teams then show that read restored them.
        loaded->events = Events::list[c.id]();
        loaded->read(out, Main::VERSION);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // g; the team sizes are asserted for the same reason.
        ASSERT_EQ(loaded->events->enemy_groups.size(), events->enemy_groups.size());
        for (size_t g = 0; g < events->enemy_groups.size(); ++g) {
            const auto& a = events->enemy_groups[g]->team;
            const auto& b = loaded->events->enemy_groups[g]->team;
            ASSERT_EQ(a.size(), b.size()) << "group " << g;
            for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k]->type->id, b[k]->type->id) << "group " << g;
        }
        EXPECT_EQ(out.bytesAvailable(), 0u) << "the record is read to its end";
    }
}

// The quests that watch another read its world-map location: only a finished quest there
// counts, whatever else the point holds.
TEST_F(QuestRun, AWatchedPointCountsOnlyWhenItsLocationHoldsAFinishedQuest) {
    // Answers isComplete from a flag, so the finished and unfinished cases need no real quest to
    // be played.
    struct Stub : Quest {
        explicit Stub(bool done) : Quest(0, nullptr), done(done) {}
        bool done;
        bool isComplete() const override { return done; }
    };
    struct Case {
        int point;
        std::shared_ptr<world::Area> area;  // given to the point when it is a location
        bool complete;
    };
    // Three cases share point 55 and differ only in its area: none, an unfinished quest, a
    // finished one. The last two points lie just outside the valid range 0 to COUNT - 1 and must
    // answer false.
    const Case cases[] = {
        {55, nullptr, false},
        {55, std::make_shared<Stub>(false), false},
        {55, std::make_shared<Stub>(true), true},
        {2, std::make_shared<world::Area>(2, 2, 0, nullptr), false},  // a generated location
        {21, nullptr, false},                                         // a shop
        {-1, nullptr, false},
        {map::MapPoint::COUNT, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("point " + std::to_string(c.point));
        // Point 55 comes up three times, so the points are reset each round to keep one case's
        // area out of the next.
        map::MapPoint::resetAll(0);
        // The cast gives null for a point that is not a location, so such a case keeps its point
        // as the reset left it.
        if (auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(c.point)))
            location->area = c.area;
        EXPECT_EQ(Quest::isCompleteAt(c.point), c.complete);
    }
}

// A quest that records the paths it is asked to draw.
struct PathQuest : Quest {
    // Needs a real event set although nothing is generated, because createPaths adds the road ends
    // to the quest's events.
    PathQuest() : Quest(0, std::make_shared<QuestEvents>()) {}
    std::vector<std::array<int, 4>> paths;
    // Reports success without touching a tile, so the walk goes on through the whole tree and the
    // recorded calls are its complete result.
    bool pathfind(int x0, int y0, int x1, int y1) override {
        paths.push_back({x0, y0, x1, y1});
        return true;
    }
};

// The quest the tree draws through is a map on the tile table.
struct IslandTree : QuestMapTest {};

TEST_F(IslandTree, NewIslandsHangUnderTheNearestNodeAndTheWalkDrawsEveryEdge) {
    // Distances decide the tree. b lies about 10 from a and 28 from the root, so it goes under a;
    // c lies 21.5 from the root and about 28 from a, so it goes under the root. b and c also carry
    // fractions for the rounding check: 30.49 becomes 30 and 10.5 becomes 11.
    auto root = std::make_shared<Island>(12, 32);
    auto a = std::make_shared<Island>(30, 32), b = std::make_shared<Island>(40, 30.49),
         c = std::make_shared<Island>(12, 10.5);
    root->insert(a);
    root->insert(b);
    root->insert(c);
    EXPECT_EQ(b->parent, a.get()) << "b is nearer to a than to the root";
    EXPECT_EQ(c->parent, root.get());
    EXPECT_FALSE(a->isLeaf());
    EXPECT_TRUE(b->isLeaf());

    PathQuest quest;
    root->createPaths(quest, nullptr);
    using P = std::array<int, 4>;
    EXPECT_EQ(quest.paths, (std::vector<P>{{12, 32, 30, 32}, {30, 32, 40, 30}, {12, 32, 12, 11}}))
        << "the root at the start draws nothing; depth first, children in order; centres round half up";
    EXPECT_EQ(quest.events->heads, (std::vector<int>{40, 30, 12, 11})) << "the leaves are road ends";

    c->closed = true;  // as the field's gate island, whose children were cut off
    // The walk appends to this list, so the first walk's four numbers would otherwise still be in
    // it.
    quest.events->heads.clear();
    root->createPaths(quest, nullptr);
    EXPECT_EQ(quest.events->heads, (std::vector<int>{40, 30})) << "a closed island is no road end";
}

TEST_F(IslandTree, TiesKeepTheEarlierCandidateAndSortingNeverAnswersZero) {
    auto root = std::make_shared<Island>(0, 0);
    auto left = std::make_shared<Island>(-10, 0), right = std::make_shared<Island>(10, 0);
    root->insert(left);
    root->insert(right);
    Island far(0, 100);
    EXPECT_EQ(&left->closest(far), left.get()) << "a leaf answers itself";
    Island middle(0, 5);
    // The root is 5 away and either child about 11.2, so the root wins.
    EXPECT_EQ(&root->closest(middle), root.get()) << "the node itself before its subtree";
    Island below(0, 20);
    // Moves the root out of the contest once the tree is built. At its old place it would be 20
    // from the new island and win; now the two children tie at about 22.4 and their order decides.
    root->cx = 1000;
    EXPECT_EQ(&root->closest(below), left.get()) << "equal distances: the earlier child";

    Island five(5, 0), seven(7, 0);
    // The larger x answers -1 against the smaller, so a sort by this sign puts larger x first.
    // Equal x answers 1 whichever way round the two are passed.
    EXPECT_EQ(Island::sortX(five, seven), 1);
    EXPECT_EQ(Island::sortX(seven, five), -1);
    EXPECT_EQ(Island::sortX(five, five), 1);
}

} // namespace
