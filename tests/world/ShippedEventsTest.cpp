// The game's own 43 event sets over its own catalogues and tile table: their settings,
// their enemy groups drawn within their bands, codes that fit the event byte, and,
// over several seeds of each set's area kind, a filling that places its counts, keeps
// the way from the start open and saves and reloads its groups.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <map>

#include "core/CoreFixture.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/CustomFollower.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Events.h"
#include "world/Field.h"
#include "world/Ice.h"
#include "world/Sign.h"
#include "world/Sky.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"

using world::EventLayout;
using world::Events;
using world::EventSetData;
using world::Tile;

namespace {

// Loads the game's data files and checks the 43 event sets built from them. Each test starts from
// freshly installed catalogues, and calling an entry of Events::list makes a new set whose groups
// are drawn from the matching entry of Events::sets. The first tests compare settings, drawn
// groups and code ranges with that data. FilledSet then builds a whole area for each set and seed,
// counts what was placed by decoding each cell's event, floods the map twice to compare ways, and
// sends the groups through a save.
constexpr int SEEDS = 6;
// A cell stores its event code plus one, with zero for no event, so a byte's highest value 255
// leaves 254 as the last usable code.
constexpr int LAST_EVENT_CODE = 254;

struct Catalogue {
    const char* file;
    void (*init)(kit::ByteArray&);
};
// SetUp runs the init functions in this order, and the length of this table is also the number of
// files it expects to find.
const Catalogue catalogues[] = {
    {"data/skills", &skill::Skill::init}, {"data/spells", &skill::Spell::init},
    {"data/followers", &FollowerType::init}, {"data/equipment", &Equipment::init}, {"data/items", &Item::init},
    {"data/books", &Book::init}, {"data/tiles", &Tile::init}, {"data/events", &Events::init},
};

// The shipped catalogues, read from the run folder once and installed afresh for each test.
struct ShippedEvents : core_test::CoreTest {
    static inline std::map<std::string, std::vector<uint8_t>> files;
    // A file that cannot be opened gets no entry at all, so the map stays shorter than the table
    // and SetUp can tell that data is missing.
    static void SetUpTestSuite() {
        for (const auto& c : catalogues) {
            std::ifstream in(c.file, std::ios::binary);
            if (in) files[c.file] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        }
    }
    void SetUp() override {
        CoreTest::SetUp();
        // Skipping here, before any init runs, means that a partial set of files is never
        // installed.
        if (files.size() != std::size(catalogues)) GTEST_SKIP() << "game data not built";
        for (const auto& c : catalogues) {
            // init takes a stream it may change, so each test gets its own over the stored bytes
            // and the files are read from disk only once per suite.
            kit::ByteArray bytes(files[c.file]);
            c.init(bytes);
        }
        map::MapLocation::cur_location = -1;
    }
    // The number of groups a set must end up with: each band adds its own count, and a fixed team
    // adds one group however many members it has. For sky1 that is 15 from the bands and 1 fixed,
    // 16 in all.
    static int groupCount(const EventSetData& d) {
        int n = d.fixed.empty() ? 0 : 1;
        for (const auto& b : d.bands) n += b.groups;
        return n;
    }
};

TEST_F(ShippedEvents, TheSetsCarryTheirSettings) {
    ASSERT_EQ(Events::list.size(), 43u);
    ASSERT_EQ(Events::enemies.size(), 23u);
    ASSERT_EQ(Events::reserve_followers.size(), 10u);
    EXPECT_EQ(Events::enemies[12], (std::vector<int>{40, 41, 42, 37, 43})) << "rows keep their order";
    struct Case {
        int id;
        const char* name;
        size_t groups;
        int nSign, nEnemies, nItems;
        bool regenerate, near, hook;
    };
    // The rows mix sets with and without signs, regeneration, a unique group and a start hook, so
    // that each flag is seen both set and unset.
    const Case cases[] = {
        {0, "field1", 19, 5, 64, 32, true, false, false},  {13, "tomb1", 14, 0, 32, 32, false, true, false},
        {14, "sky1", 16, 0, 32, 32, false, true, false},   {15, "ice3", 20, 0, 64, 32, true, false, true},
        {24, "beach5", 20, 0, 64, 32, true, false, true},  {29, "field4", 20, 0, 64, 32, false, false, false},
        {39, "cave5", 20, 0, 32, 96, false, false, false}, {42, "tomb3", 20, 0, 32, 32, false, false, false},
    };
    for (const auto& c : cases) {
        auto set = Events::list[c.id]();
        EXPECT_EQ(Events::sets[c.id].name, c.name);
        EXPECT_EQ(set->enemy_groups.size(), c.groups) << c.name;
        EXPECT_EQ(set->nSign, c.nSign) << c.name;
        EXPECT_EQ(set->nEnemies, c.nEnemies) << c.name;
        EXPECT_EQ(set->nItems, c.nItems) << c.name;
        EXPECT_EQ(set->regenerate, c.regenerate) << c.name;
        EXPECT_EQ(set->unique_group, c.near) << c.name;
        // Only the presence of the hook is compared; it is not called here.
        EXPECT_EQ(static_cast<bool>(set->initEvents), c.hook) << c.name;
    }
    // Reward codes run through items, then equipment, then books, so I + 23 is equipment 23 and I
    // + E + 4 is book 4.
    const int I = static_cast<int>(Item::list.size()), E = static_cast<int>(Equipment::list.size());
    auto field1 = Events::list[0]();
    // The list holds pairs of a reward code and a count: seven pairs here, each with a count of 1.
    EXPECT_EQ(field1->unique, (std::vector<int>{7, 1, 9, 1, 10, 1, 11, 1, 14, 1, I + 23, 1, I + E + 4, 1}));
    EXPECT_EQ(field1->battle_ct, 3);
    EXPECT_EQ(Events::list[26]()->unique.back(), 0) << "cave3's last unique entry has no chest of its own";
    auto sky1 = Events::list[14]();
    EXPECT_DOUBLE_EQ(sky1->item_pdf[27], 0.7);
    EXPECT_EQ(std::count_if(sky1->item_pdf.begin(), sky1->item_pdf.end(), [](double w) { return w > 0; }), 5);
    // Index 15 is the last of sky1's 16 groups, after those drawn from its bands.
    EXPECT_EQ(sky1->enemy_groups[15]->team[5]->type->id, 54) << "the fixed boss group closes the list";
    EXPECT_EQ(sky1->enemy_groups[15]->team[5]->level, 13);
}

TEST_F(ShippedEvents, GroupsAreDrawnWithinTheirBands) {
    for (int id = 0; id < Events::SET_COUNT; ++id) {
        const auto& data = Events::sets[id];
        auto set = Events::list[id]();
        // This must stop the test on a mismatch, as the loops below index the groups by the counts
        // in the data.
        ASSERT_EQ(static_cast<int>(set->enemy_groups.size()), groupCount(data)) << data.name;
        // Runs on across the bands, because the groups lie in the list in band order. A fixed
        // group comes after them and is not reached by this check.
        size_t g = 0;
        for (const auto& band : data.bands) {
            // A band either names a shared row of Events::enemies or, with a negative row, brings
            // its own kinds.
            auto kinds = band.row >= 0 ? Events::enemies[band.row] : band.kinds;
            for (int k = 0; k < band.groups; ++k, ++g) {
                const auto& team = set->enemy_groups[g]->team;
                EXPECT_GE(static_cast<int>(team.size()), band.szMin) << data.name << " group " << g;
                EXPECT_LE(static_cast<int>(team.size()), band.szMax) << data.name << " group " << g;
                for (const auto& f : team) {
                    // Levels in the data are one higher than a follower's own level: a band from 4
                    // to 6 must give levels 3 to 5.
                    EXPECT_GE(f->level, band.lvMin - 1) << data.name;
                    EXPECT_LE(f->level, band.lvMax - 1) << data.name;
                    EXPECT_NE(std::find(kinds.begin(), kinds.end(), f->type->id), kinds.end()) << data.name;
                }
            }
        }
    }
}

TEST_F(ShippedEvents, EveryCodeOfEverySetFitsTheEventByte) {
    for (int id = 0; id < Events::SET_COUNT; ++id) {
        auto set = Events::list[id]();
        // The layout is put together from the installed catalogue sizes, so a longer item,
        // equipment or book list moves the misc codes up and can push them past the byte.
        world::EventLayout l{.groups = static_cast<int>(set->enemy_groups.size()),
                             .items = static_cast<int>(Item::list.size()),
                             .equipment = static_cast<int>(Equipment::list.size()),
                             .books = static_cast<int>(Book::list.size()),
                             .unique = set->uniqueCt()};
        // The misc codes have two meanings. In a set with signs they are sign numbers, so 22 signs
        // would end at offset 21; without signs the checkpoint is taken as the highest offset.
        int lastMisc = set->nSign > 0 ? static_cast<int>(world::Sign::list.size()) - 1 : world::Area::CHECKPOINT;
        EXPECT_LE(l.firstMisc() + lastMisc, LAST_EVENT_CODE) << Events::sets[id].name;
        EXPECT_EQ(l.firstMisc() - l.firstItem(), set->signId(0)) << "the misc codes follow the set's own count";
    }
}

TEST_F(ShippedEvents, PlayerMadeKindsJoinTheListsTheirRaceAndTypesFit) {
    auto kind = core_test::makeKind(131, "Ember Orc", {core_test::STRIKE}, 10, 0, 8, 4, 1, 0, 3);
    kind->types = {6, 1};  // Dark and Fire
    // The shift leaves the low five bits zero, which makes the value 13 * 32 = 416.
    kind->image = CustomFollower(13 << 5, 0);  // race "Orc F"
    // The list shares this object with the test, so the later changes to its types and image act
    // on the listed kind without adding it again.
    FollowerType::list.push_back(kind);
    // Looks for this very object, not for a kind with equal values.
    auto has = [&](const Events::KindList& l) { return std::find(l.begin(), l.end(), kind) != l.end(); };
    EXPECT_TRUE(has(Events::getEnemyListFromId(6, 2, 2, 3))) << "ruins";
    EXPECT_TRUE(has(Events::getEnemyList({40, 41}, 8, 3, 4))) << "a volcano of Fire";
    // The kind was accepted for 2 to 3 and for 3 to 4 but must fail for 4 to 5, which shows that
    // both ends of the range count.
    EXPECT_FALSE(has(Events::getEnemyList({40, 41}, 8, 4, 5))) << "outside the tiers";
    EXPECT_FALSE(has(Events::getEnemyListFromId(0, 0, 2, 3))) << "no human";
    EXPECT_EQ(Events::getEnemyList({9, 10}, 10, 0, 9).size(), 2u) << "the crystal caves take no designed kind";
    kind->types = {6, -1};
    EXPECT_FALSE(has(Events::getEnemyList({40, 41}, 8, 3, 4))) << "no Fire, no volcano";
    kind->image.reset();
    EXPECT_FALSE(has(Events::getEnemyListFromId(6, 2, 2, 3))) << "a kind without a look never joins";
}

// The area kind of a set's location, by the terrain of its enemy lists.
std::shared_ptr<world::Area> areaFor(int id, std::shared_ptr<Events> events) {
    const auto& d = Events::sets[id];
    // Asked by name before the switch, since this set needs a Cave made with the extra argument,
    // which the terrain cases do not pass.
    if (d.name == "crystal1") return std::make_shared<world::Cave>(std::move(events), true);
    switch (d.terrain) {
    case 0: return std::make_shared<world::Field>(std::move(events));
    case 1: return std::make_shared<world::Cave>(std::move(events));
    case 2: return std::make_shared<world::Dungeon>(std::move(events));
    case 3: return std::make_shared<world::Beach>(std::move(events));
    case 4: return std::make_shared<world::Woods>(std::move(events));
    case 5: return std::make_shared<world::Bog>(std::move(events));
    case 6: return std::make_shared<world::Tomb>(std::move(events));
    case 7: return std::make_shared<world::Ice>(std::move(events));
    case 8: return std::make_shared<world::Volcano>(std::move(events));
    // Every terrain number without a case of its own ends up here, so a new terrain needs a case
    // or it is tested as sky.
    default: return std::make_shared<world::Sky>(std::move(events));
    }
}

// Cells reachable from the start when the given cells count as walls.
template <class Wall>
std::vector<char> reach(const world::Area& area, Wall wall) {
    // A breadth-first flood in four directions over cells stored row by row, at x + y * W. The
    // start counts as reached without asking the wall.
    int W = area.getTileWidth(), H = area.getTileHeight();
    std::vector<char> seen(static_cast<size_t>(W) * H, 0);
    std::deque<std::pair<int, int>> open{{area.startX(), area.startY()}};
    seen[area.startX() + area.startY() * W] = 1;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            int nx = x + dx, ny = y + dy;
            // The bounds are tested first, because both the index into seen and the wall's look at
            // the tile need a cell inside the map.
            if (!area.contains(nx, ny) || seen[nx + ny * W] || wall(nx, ny)) continue;
            // Marking a cell when it is queued, not when it is taken out, keeps it from being
            // queued again by another neighbour.
            seen[nx + ny * W] = 1;
            open.emplace_back(nx, ny);
        }
    }
    return seen;
}

// Adds the set's id as a parameter and inherits the loading and the skip for missing data.
struct FilledSet : ShippedEvents, ::testing::WithParamInterface<int> {};

TEST_P(FilledSet, PlacesItsCountsKeepsTheWayOpenAndSavesItsGroups) {
    const int id = GetParam();
    const auto& data = Events::sets[id];
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE(data.name + " seed " + std::to_string(seed));
        // Seeded before the set is made, as its groups are drawn at that moment; the seed in the
        // trace then names the run that failed.
        kit::Random::seed(seed);
        auto events = Events::list[id]();
        // The area shares the set with the test, so the counts read from events below belong to
        // the set that filled this area.
        auto area = areaFor(id, events);
        area->build();
        auto l = area->layout();
        std::map<int, int> specials;
        int signs = 0, rewards = 0;
        // Gives -1 for a cell without an event, because zero is stored there.
        auto cellEvent = [&](int x, int y) { return Tile::unpackEvent(area->getTile(x, y)) - 1; };
        // What stays in the party's way for good: chests, fountains and signs. Groups and
        // rewards leave when touched, checkpoints and ambushes are walked over, and the
        // special objects are met by walking into them.
        auto staysInTheWay = [&](int x, int y) {
            int32_t cell = area->getTile(x, y);
            if (Tile::isBlocking(cell, *area, true)) return true;
            int c = Tile::unpackEvent(cell) - 1;
            if (c >= l.firstSpecial() && c < l.firstMisc()) return true;
            // Misc codes are signs only in a set that has signs; the checkpoint's number is kept
            // out of them and may be walked over.
            return c >= l.firstMisc() && events->nSign > 0 && c != l.firstMisc() + world::Area::CHECKPOINT;
        };
        for (int y = 0; y < area->getTileHeight(); ++y)
            for (int x = 0; x < area->getTileWidth(); ++x) {
                int c = cellEvent(x, y);
                if (c < 0) continue;
                // In a set without signs the misc codes below the ambush are special objects, the
                // one sort of event allowed to stand on blocking terrain.
                bool special = c >= l.firstMisc() && events->nSign == 0 && c - l.firstMisc() < world::Area::AMBUSH;
                if (!special) {
                    EXPECT_FALSE(Tile::isBlocking(area->getTile(x, y), *area, true)) << x << ", " << y;
                }
                // The ranges follow each other as groups, rewards, specials and misc, so two
                // bounds settle the sort. Specials are kept by their offset, which matches the
                // EventLayout names.
                if (c >= l.firstSpecial() && c < l.firstMisc()) ++specials[c - l.firstSpecial()];
                else if (c >= l.firstItem() && c < l.firstSpecial()) ++rewards;
                else if (c >= l.firstMisc() && events->nSign > 0 && c != l.firstMisc() + world::Area::CHECKPOINT) ++signs;
            }
        // A kind that was never met reads as zero from the map, so a set without chests passes
        // too.
        EXPECT_EQ(specials[EventLayout::CHEST], events->nTreasure);
        EXPECT_EQ(specials[EventLayout::HEAL_FOUNTAIN] + specials[EventLayout::MANA_FOUNTAIN] +
                      specials[EventLayout::DEITY_FOUNTAIN], events->nFountains);
        // Chest j has its own code, UNIQUE_CHEST + j, and its count is the second value of pair j:
        // for j = 1 that is unique[3]. A count of 0 demands that none was placed.
        for (int j = 0; j < events->uniqueCt(); ++j)
            EXPECT_EQ(specials[EventLayout::UNIQUE_CHEST + j], events->unique[2 * j + 1]) << "unique " << j;
        EXPECT_EQ(signs, events->nSign);
        // Rewards may fall short, but by no more than half: 32 asked for means 16 to 32 placed.
        EXPECT_GE(rewards, events->nItems / 2);
        EXPECT_LE(rewards, events->nItems);

        // The first flood knows only the terrain, the second also the things that stay. A free
        // cell found by the first and missed by the second was shut off by what was placed.
        auto terrain = reach(*area, [&](int x, int y) { return Tile::isBlocking(area->getTile(x, y), *area, true); });
        auto left = reach(*area, staysInTheWay);
        int W = area->getTileWidth();
        for (int y = 0; y < area->getTileHeight(); ++y)
            for (int x = 0; x < W; ++x)
                if (terrain[x + y * W] && !staysInTheWay(x, y)) {
                    ASSERT_TRUE(left[x + y * W]) << "cut off at " << x << ", " << y;
                }

        // The groups are written, read into a second set that drew its own, and written again.
        // Equal bytes mean that reading replaced those draws with the saved groups.
        kit::ByteArray saved;
        events->write(saved);
        auto reloaded = Events::list[id]();
        // Writing leaves the position at the end, so it must go back before the read.
        saved.setPosition(0);
        reloaded->read(saved);
        // Bytes left over would mean that read and write disagree on the format, even if the
        // groups looked right.
        EXPECT_EQ(saved.bytesAvailable(), 0u);
        kit::ByteArray again;
        reloaded->write(again);
        EXPECT_EQ(again.length(), saved.length());
        EXPECT_TRUE(std::equal(again.data(), again.data() + again.length(), saved.data()));
    }
}

// The range leaves out its end, so the ids run from 0 to SET_COUNT - 1, with tests named from set0
// upwards.
INSTANTIATE_TEST_SUITE_P(AllSets, FilledSet, ::testing::Range(0, Events::SET_COUNT),
                         [](const auto& info) { return "set" + std::to_string(info.param); });

} // namespace
