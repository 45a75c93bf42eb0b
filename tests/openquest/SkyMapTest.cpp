// The sky quest's cloud map: what every generated map holds and where, the cell rules of
// its painter, its floor test and its path stripping, the hidden ambushes, the pictures
// of its objects, and the catacombs finishing the quest first.
#include "ShotFolder.h"
#include "kit/BitmapData.h"
#include "kit/Random.h"
#include "quest/QuestFixture.h"
#include "world/quest/Sky1.h"

namespace {

using quest_test::QuestMapTest;
using world::Tile;
using world::quest::Sky1;
using quest_test::Cells;

constexpr int SKY_GROUPS = 16;
constexpr int SKY_SEEDS = 120;

// The quest's event set: its ambush count comes from the enemy count of sky1 (32).
std::shared_ptr<quest_test::QuestEvents> skyEvents(int enemies = 32) {
    auto events = quest_test::eventsWithGroups(SKY_GROUPS);
    // Has to be set before the quest is built from these events, because the map is generated with
    // the ambush count taken from it.
    events->nEnemies = enemies;
    return events;
}

// Seeds directly before creation, so the same seed gives the same map whatever ran earlier. The
// cast is unchecked and relies on quest 14 being a Sky1.
std::shared_ptr<Sky1> sky(uint64_t seed, int enemies = 32) {
    kit::Random::seed(seed);
    return std::static_pointer_cast<Sky1>(world::quest::Quest::create(14, skyEvents(enemies)));
}

// Builds a packed cell from the lowest layer up, each pack adding to the value before it. Zero for
// upper or event leaves that part empty; event is the stored number, one more than the code that
// the map tests compare.
int32_t cellOf(int floor, int upper = 0, int event = 0) {
    int32_t cell = Tile::at(floor).pack(0);
    if (upper) cell = Tile::at(upper).pack(cell);
    return Tile::packEvent(cell, event);
}

// The whole map at three pixels a cell: sky, cloud, bridges (the path marker), and the
// objects, for a look at the layout.
void saveOverview(const Sky1& q, const std::string& name) {
    constexpr int S = 3;
    kit::BitmapData picture(q.getTileWidth() * S, q.getTileHeight() * S, false, 0xFF000000);
    // Indexed by object number, so the order must follow the Sky1 constants; the bound m <= NOTE
    // below keeps other event codes from reading past the end.
    const uint32_t objects[] = {0xFFFF3030, 0xFF202020, 0xFFFF60FF, 0xFFFFFF40, 0xFF8040FF};
    for (int y = 0; y < q.getTileHeight(); ++y)
        for (int x = 0; x < q.getTileWidth(); ++x) {
            int32_t cell = q.getTile(x, y);
            // The colour is chosen in rising priority: sky or cloud first, then the path marker,
            // then an object. Anything that is not sky counts as cloud here.
            uint32_t c = Tile::unpackLower(cell) == Sky1::SKY ? 0xFF74A0C0 : 0xFFF0F0F8;
            if (Tile::at(Sky1::marker()).is(cell)) c = 0xFFC09050;
            if (int m = quest_test::miscAt(q, x, y); m >= 0 && m <= Sky1::NOTE) c = objects[m];
            for (int dy = 0; dy < S; ++dy)
                for (int dx = 0; dx < S; ++dx) picture.setPixel32(x * S + dx, y * S + dy, c);
        }
    picture.savePng((test_shots::shotFolder("openquest") / name).string());
}

TEST_F(QuestMapTest, EverySkyMapHasItsBossTriggersAndReachableFairies) {
    int withBoth = 0;
    for (uint64_t seed = 1; seed <= SKY_SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = sky(seed);
        ASSERT_TRUE(q);
        auto misc = quest_test::miscCells(*q);
        auto reached = quest_test::reachedFromStart(*q);
        const Tile& mark = Tile::at(Sky1::marker());
        for (int y = 0; y < q->getTileHeight(); ++y)
            for (int x = 0; x < q->getTileWidth(); ++x) {
                int32_t cell = q->getTile(x, y);
                ASSERT_NE(Tile::unpackLower(cell), Sky1::PATH) << x << ", " << y << ": no bare path is left";
                // The marker may stay over open sky, where it is a bridge, but must have been
                // stripped from cells that are cloud.
                ASSERT_FALSE(Tile::unpackLower(cell) == Sky1::WALL && mark.is(cell)) << x << ", " << y;
            }
        // Stops the test before the first cell is taken from a list that could be empty.
        ASSERT_EQ(misc[Sky1::SANDMAN].size(), 1u);
        auto [bx, by] = misc[Sky1::SANDMAN][0];
        EXPECT_EQ(bx, 244);
        EXPECT_TRUE(by >= 28 && by <= 35) << by;
        // The stored event is one more than its code, hence the minus one. Loose items are
        // numbered from the layout's first item code, and this one lies two columns west of the
        // boss.
        EXPECT_EQ(Tile::unpackEvent(q->getTile(242, by)) - 1, q->layout().firstItem() + Sky1::LOOSE_ITEM) << "a Rope";
        EXPECT_TRUE(quest_test::touchable(reached, bx, by)) << "the Sand Man";
        for (int fairy : {Sky1::PIA, Sky1::LIA}) {
            ASSERT_LE(misc[fairy].size(), 1u);
            for (auto [x, y] : misc[fairy]) {
                EXPECT_TRUE(quest_test::touchable(reached, x, y)) << "fairy " << fairy << " at " << x << ", " << y;
                EXPECT_GT(x, 128) << "a side island lies past the middle";
                // Compares two truth values, so one line covers both fairies: Pia needs a smaller
                // y than the Sand Man, Lia must not have one.
                EXPECT_EQ(y < by, fairy == Sky1::PIA) << "Pia above, Lia below";
            }
        }
        // Adds one when the two sizes sum to 2. Each list was checked to hold at most one cell, so
        // that sum means one of each fairy.
        withBoth += misc[Sky1::PIA].size() + misc[Sky1::LIA].size() == 2;
        EXPECT_EQ(misc[Sky1::AMBUSH_TRIGGER].size(), 8u);
        for (auto [x, y] : misc[Sky1::AMBUSH_TRIGGER]) EXPECT_TRUE(mark.is(q->getTile(x, y))) << "on a bridge";
        // The note belongs to a later state of the quest, so a freshly generated map must not hold
        // one.
        EXPECT_TRUE(misc[Sky1::NOTE].empty());
    }
    // A fairy may be absent from a map, so only a share is asked for: more than 30 of the 120
    // seeds.
    EXPECT_GT(withBoth, SKY_SEEDS / 4) << "both fairies appear on many maps";
    saveOverview(*sky(3), "sky-map.png");
}

TEST_F(QuestMapTest, TheSkyPainterNeverCoversAPathAndReplacesAnythingElse) {
    auto q = std::make_shared<Sky1>(nullptr);
    struct Case {
        int32_t before;
        int tile;
        int32_t after;
    };
    int wall = Sky1::WALL;
    // A PATH cell keeps even its event 5 when wall is painted on it. A bridge marker is no such
    // protection: painting PATH there drops both the marker and event 7. The last case shows that
    // the upper piece and event 3 go as well.
    for (const Case& c : {Case{cellOf(Sky1::PATH, 0, 5), wall, cellOf(Sky1::PATH, 0, 5)},
                          Case{cellOf(Sky1::SKY, Sky1::marker(), 7), Sky1::PATH, cellOf(Sky1::PATH)},
                          Case{cellOf(wall, Tile::UPPER_ST + 1, 3), Sky1::SKY, cellOf(Sky1::SKY)}}) {
        q->setTileMask(4, 4, c.before);
        q->placeRoad(4, 4, c.tile);
        EXPECT_EQ(q->getTile(4, 4), c.after);
    }
}

TEST_F(QuestMapTest, TheSkyFloorTestSkipsMarkedPiecesAndEvents) {
    auto q = std::make_shared<Sky1>(nullptr);
    const Tile& cloud = Tile::at(Sky1::WALL);
    // Looks for the first layer 1 tile with a placement from 35 to 46. It stays -1 if the loaded
    // table has none, and the case that needs it is then left out.
    int piece = -1;
    for (size_t id = Tile::UPPER_ST; id < Tile::list.size() && piece < 0; ++id)
        if (Tile::list[id] && Tile::list[id]->layer == 1 && Tile::list[id]->placement >= 35 &&
            Tile::list[id]->placement <= 46)
            piece = static_cast<int>(id);
    struct Case {
        int32_t cell;
        bool noEvent, floor;
    };
    // The same cell with event 9 is floor when events are tolerated and not floor when noEvent is
    // set. The marker, by contrast, rules a cell out even with events tolerated.
    std::vector<Case> cases{{cellOf(Sky1::WALL), true, true},
                            {cellOf(Sky1::WALL, 0, 9), false, true},
                            {cellOf(Sky1::WALL, 0, 9), true, false},
                            {cellOf(Sky1::WALL, Sky1::marker()), false, false},
                            {cellOf(Sky1::SKY), false, false}};
    if (piece >= 0) cases.push_back({cellOf(Sky1::WALL, piece), false, false});
    for (const Case& c : cases) {
        q->setTileMask(3, 3, c.cell);
        EXPECT_EQ(q->isFloor(3, 3, cloud, c.noEvent), c.floor) << std::hex << c.cell;
    }
}

TEST_F(QuestMapTest, RemovePathStripsOnlyTheMarkerOfMatchingCells) {
    auto q = std::make_shared<Sky1>(nullptr);
    // A tile of the layer above the marker is needed to show that stripping clears one layer and
    // not everything over the cloud.
    int layer2 = -1;
    for (size_t id = Tile::UPPER_ST; id < Tile::list.size() && layer2 < 0; ++id)
        if (Tile::list[id] && Tile::list[id]->layer == 2) layer2 = static_cast<int>(id);
    ASSERT_GE(layer2, 0);
    int32_t cloudBridge = Tile::at(layer2).pack(cellOf(Sky1::WALL, Sky1::marker(), 4));
    int32_t skyBridge = cellOf(Sky1::SKY, Sky1::marker(), 6);
    int32_t plainCloud = cellOf(Sky1::WALL, Tile::UPPER_ST + 1);
    struct Case {
        bool invert;
        int32_t cloudAfter, skyAfter;
    };
    // With invert false the cloud cell loses its marker but keeps its layer 2 piece and event 4,
    // and the sky cell is left as it was. With invert true the roles swap: the sky cell loses its
    // marker and keeps event 6.
    for (const Case& c : {Case{false, Tile::at(layer2).pack(cellOf(Sky1::WALL, 0, 4)), skyBridge},
                          Case{true, cloudBridge, cellOf(Sky1::SKY, 0, 6)}}) {
        // The cells are written again for each case because removePath changes the map in place.
        q->setTileMask(1, 1, cloudBridge);
        q->setTileMask(2, 1, skyBridge);
        q->setTileMask(3, 1, plainCloud);
        Sky1::removePath(*q, Tile::at(Sky1::WALL), c.invert);
        EXPECT_EQ(q->getTile(1, 1), c.cloudAfter) << c.invert;
        EXPECT_EQ(q->getTile(2, 1), c.skyAfter) << c.invert;
        EXPECT_EQ(q->getTile(3, 1), plainCloud) << "no marker: untouched";
    }
}

TEST_F(QuestMapTest, AmbushesLieOnlyOnBridgesAndEveryOtherDrawnCellIsKept) {
    struct Case {
        int enemies;
        int bridges;
        size_t placed;
    };
    // With 32 enemies, 20 bridge cells take the full eight ambushes, while three bridge cells cap
    // the number at three. Three enemies are too few for even one, however many bridges there are.
    for (const Case& c : {Case{32, 20, 8}, Case{32, 3, 3}, Case{3, 20, 0}}) {
        auto q = std::make_shared<Sky1>(skyEvents(c.enemies));
        std::vector<int> cells;
        for (int i = 0; i < 40; ++i) {
            q->setTileMask(i, 2, i < c.bridges ? cellOf(Sky1::SKY, Sky1::marker()) : cellOf(Sky1::WALL));
            // The list is flat, x and y in turn, so 40 cells are 80 numbers; the sizes below are
            // halved or doubled for that reason.
            cells.insert(cells.end(), {i, 2});
        }
        std::vector<int> aside;
        int left = q->placeEvents(cells, aside, 40);
        auto misc = quest_test::miscCells(*q);
        EXPECT_EQ(misc[Sky1::AMBUSH_TRIGGER].size(), c.placed) << c.enemies << " enemies, " << c.bridges;
        EXPECT_EQ(cells.size(), 2u * left);
        // In the first case 8 of the 40 cells take an ambush, so those left in the list and those
        // set aside must add up to 32.
        EXPECT_EQ(left + aside.size() / 2 + c.placed, 40u) << "every drawn cell is used or set aside";
    }
}

TEST_F(QuestMapTest, SkyObjectPicturesAndVisibility) {
    auto q = std::make_shared<Sky1>(skyEvents());
    Tile::DrawList list;
    q->renderMisc(Sky1::AMBUSH_TRIGGER, list, nullptr, 3, 4);
    EXPECT_TRUE(list.empty());
    q->renderMisc(Sky1::NOTE, list, nullptr, 3, 4);
    q->renderMisc(Sky1::PIA, list, nullptr, 3, 4);
    q->renderMisc(Sky1::LIA, list, nullptr, 3, 4);
    // The draw list holds x, y and picture in threes, and each call appends to it. Cell (3, 4)
    // starts at pixel (96, 128): all three objects sit half a pixel in, the note 7.5 pixels above
    // that row and the fairies 11.5.
    EXPECT_EQ(list, (Tile::DrawList{96.5, 120.5, double(q->miscPicture(9)), 96.5, 116.5, double(q->miscPicture(12)),
                                    96.5, 116.5, double(q->miscPicture(13))}));
    // Runs one past the last object number, so both ends of the visible range 1 to 4 are checked.
    for (int m = 0; m <= 5; ++m) EXPECT_EQ(q->isMiscVisible(m), m >= 1 && m <= 4) << m;
    EXPECT_FALSE(q->miscBlocking(Sky1::AMBUSH_TRIGGER));
    EXPECT_TRUE(q->miscBlocking(Sky1::SANDMAN));
    EXPECT_EQ(q->transparentTile(), 2);
    EXPECT_EQ(q->getType(), 9);
    EXPECT_TRUE(q->isPath(cellOf(Sky1::SKY, Sky1::marker())));
    EXPECT_TRUE(q->isPath(cellOf(Sky1::PATH)));
    EXPECT_FALSE(q->isPath(cellOf(Sky1::WALL)));
}

} // namespace
