// The sacred fields: the band of islands and its routes, the hill's rings and their guards,
// a band that yields too few islands, no chest cutting the way to the top, and the Rat
// Captain's talk, battle and book.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "ShotFolder.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/GameOver.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/quest/Field1.h"

namespace {

using quest_test::QuestMapTest;
using quest_test::QuestRun;
using world::Events;
using world::Tile;
using world::quest::Field1;

constexpr int FIELD_GROUPS = 20;  // four bands of five
constexpr int ROW = 32;
constexpr int UNIQUE_CHESTS = 8;

// The quest's own event set: guards in every band, and the eight unique chests of the
// fields (none placed at random), so that the trap chest's code is a chest's.
std::shared_ptr<quest_test::QuestEvents> fieldEvents(bool withFollowers = false) {
    auto events = quest_test::eventsWithGroups(FIELD_GROUPS, withFollowers);
    for (int j = 0; j < UNIQUE_CHESTS; ++j) events->unique.insert(events->unique.end(), {Events::GOLD, 0});
    return events;
}

std::shared_ptr<Field1> field(uint64_t seed, std::shared_ptr<Events> events) {
    kit::Random::seed(seed);
    return std::static_pointer_cast<Field1>(world::quest::Quest::create(29, std::move(events)));
}

// A field that remembers the cells of every island it painted, and that can be made to
// find no islands in its first few bands.
struct WatchedField : Field1 {
    using Field1::Field1;
    int barrenBands = 0;
    int bands = 0;
    std::vector<std::vector<int>> painted;
    std::vector<std::pair<int, int>> guards;  // column and band of every group placed
    void drawCliff2(int id, int x, int y, int w, int h) override {
        if (x == Field1::GATES[0]) ++bands;  // the outermost ring starts every layout
        Field1::drawCliff2(id, x, y, w, h);
    }
    void addIsland(const Tile& tile, const std::vector<int>& cells) override {
        if (bands <= barrenBands) return;
        painted.push_back(cells);
        Field1::addIsland(tile, cells);
    }
    // The test's groups have no members: each placed group stands as its first member.
    bool placeEnemyGroup(int x, int y, int g) override {
        guards.emplace_back(x, g / Events::BAND_SIZE);
        return placeEvent(x, y, world::EventLayout::MEMBERS * g);
    }
};

std::shared_ptr<WatchedField> watched(uint64_t seed, int barrenBands) {
    kit::Random::seed(seed);
    auto q = std::make_shared<WatchedField>(fieldEvents());
    q->barrenBands = barrenBands;
    q->build();
    return q;
}

// A field that notes where its trap chests went and what each cell held once the floor
// was dressed and the way to the hill kept open, before the event set fills the field.
struct ChestField : Field1 {
    using Field1::Field1;
    struct Chest {
        int x, y;
        int placed;  // the event that stood there as the chest was put down
        int left = 0;  // and once the field was drawn
    };
    std::vector<Chest> chests;
    bool placeItem(int x, int y, int id) override {
        const bool placed = Field1::placeItem(x, y, id);
        if (placed && id == Events::eventId(world::EventLayout::UNIQUE_CHEST + TRAP_CHEST))
            chests.push_back({x, y, Tile::unpackEvent(getTile(x, y))});
        return placed;
    }
    void generate() override {
        chests.clear();
        Field1::generate();
        for (Chest& c : chests) c.left = Tile::unpackEvent(getTile(c.x, c.y));
    }
};

// The captain can be bumped into from the start, every guard fought on the way.
bool captainReached(const world::Area& area) {
    auto reached = quest_test::reachedFromStart(area);
    return quest_test::touchable(reached, Field1::CAPTAIN_X, ROW);
}

TEST_F(QuestMapTest, ANewFieldHasItsCaptainGuardsAndRingsAndLeadsUpTheHill) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = watched(seed, 0);
        EXPECT_EQ(std::make_pair(q->startX(), q->startY()), std::make_pair(8, ROW));
        auto misc = quest_test::miscCells(*q);
        EXPECT_EQ(misc[Field1::CAPTAIN], (std::vector<std::pair<int, int>>{{Field1::CAPTAIN_X, ROW}}));
        EXPECT_EQ(q->guards, (std::vector<std::pair<int, int>>{{132, 0}, {142, 0}, {152, 1}, {162, 2}, {172, 2},
                                                               {182, 3}}));
        // The outer ring's parts: corners, then an edge cell beside each.
        int cliff = Tile::UPPER_ST + 32;
        struct Part {
            int x, y, part;
        };
        for (const Part& p : {Part{132, 2, 0}, {133, 2, 1}, {251, 2, 2}, {132, 3, 3}, {251, 3, 4}, {132, 61, 5},
                              {133, 61, 6}, {251, 61, 7}})
            EXPECT_EQ(Tile::unpackUpper(q->getTile(p.x, p.y), false), cliff + p.part) << p.x << ", " << p.y;
        EXPECT_TRUE(captainReached(*q));
        EXPECT_FALSE(q->canLeave());
    }
}

TEST_F(QuestMapTest, IslandsNeverTouchAndRoutesShowOnlyWhereTheyCrossTheBand) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = watched(seed, 0);
        ASSERT_GT(q->painted.size(), size_t(Field1::ROOTS));
        std::map<std::pair<int, int>, size_t> owner;
        for (size_t i = 0; i < q->painted.size(); ++i)
            for (size_t k = 0; k + 1 < q->painted[i].size(); k += 2) {
                int x = q->painted[i][k], y = q->painted[i][k + 1];
                ASSERT_GT(x, Field1::BAND_FIRST);
                ASSERT_LT(x, Field1::BAND_LAST);
                owner[{x, y}] = i;
            }
        for (auto [cell, i] : owner)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    auto n = owner.find({cell.first + dx, cell.second + dy});
                    ASSERT_TRUE(n == owner.end() || n->second == i) << "islands " << i << " and " << n->second;
                }
        for (int y = 0; y < q->getTileHeight(); ++y)
            for (int x = 0; x < q->getTileWidth(); ++x)
                if (Field1::crossingTile().is(q->getTile(x, y))) {
                    ASSERT_TRUE(Field1::bandTile().is(q->getTile(x, y))) << x << ", " << y;
                }
        EXPECT_TRUE(captainReached(*q));
    }
}

TEST_F(QuestMapTest, ABandWithTooFewIslandsIsDrawnAgainAndANeverFruitfulOneStillLeadsUp) {
    struct Case {
        int barren, bands;
    };
    for (const Case& c : {Case{1, 2}, Case{3, 4}, Case{Field1::MAX_LAYOUTS, Field1::MAX_LAYOUTS}}) {
        SCOPED_TRACE("barren bands " + std::to_string(c.barren));
        auto q = watched(5, c.barren);
        EXPECT_EQ(q->bands, c.bands);
        EXPECT_EQ(quest_test::miscCells(*q)[Field1::CAPTAIN].size(), 1u) << "one captain, from the last layout";
        EXPECT_TRUE(captainReached(*q));
    }
}

TEST_F(QuestMapTest, GuardsHoldTheGatesAndTheirCellsLeaveTheCandidates) {
    auto q = std::make_shared<WatchedField>(fieldEvents());
    q->placeMisc(Field1::CAPTAIN_X, ROW, Field1::CAPTAIN);
    std::vector<int> cells;
    for (int x = Field1::CORRIDOR_X; x <= Field1::CAPTAIN_X; ++x) cells.insert(cells.end(), {x, ROW});
    kit::Random::seed(3);
    Field1::placeGroups(*q, cells);
    std::set<std::pair<int, int>> left;
    for (size_t i = 0; i + 1 < cells.size(); i += 2) left.insert({cells[i], cells[i + 1]});
    EXPECT_EQ(left.size(), size_t(Field1::CAPTAIN_X - Field1::CORRIDOR_X + 1 - 7)) << "six gates and the captain";
    EXPECT_EQ(q->guards.size(), Field1::GATES.size());
    for (int x : Field1::GATES) EXPECT_FALSE(left.count({x, ROW})) << x;
    EXPECT_FALSE(left.count({Field1::CAPTAIN_X, ROW}));
}

TEST_F(QuestMapTest, TheHillsReachFallsFromItsTopToItsOuterRing) {
    auto q = std::make_shared<Field1>(nullptr);
    struct Case {
        int x, y;
        double d;
    };
    for (const Case& c : {Case{192, 32, 1}, {162, 32, 0.5}, {192, 47, 0.5}, {132, 32, 0}, {192, 62, 0},
                          {131, 32, 0}, {100, 10, 0}, {255, 32, 0}})
        EXPECT_DOUBLE_EQ(q->distance(c.x, c.y), c.d) << c.x << ", " << c.y;
}

TEST_F(QuestMapTest, RoutesAndTheCorridorArePathsAndPatchesKeepOffRoutesAndEvents) {
    auto q = std::make_shared<Field1>(nullptr);
    const Tile& floor = Tile::at(0);
    int32_t plain = floor.pack(0), route = Field1::crossingTile().pack(plain);
    EXPECT_TRUE(q->isPath(Tile::at(Field1::PATH).pack(0)));
    EXPECT_TRUE(q->isPath(route));
    EXPECT_TRUE(q->isPath(Field1::crossingTile().pack(Field1::bandTile().pack(0))));
    EXPECT_FALSE(q->isPath(plain));
    struct Case {
        const char* name;
        int32_t cell;
        bool noEvent, floor;
    };
    for (const Case& c : {Case{"plain floor", plain, true, true}, Case{"a route", route, false, false},
                          Case{"an event, asked", Tile::packEvent(plain, 3), true, false},
                          Case{"an event, not asked", Tile::packEvent(plain, 3), false, true},
                          Case{"the band", Field1::bandTile().pack(0), false, false}}) {
        q->setTileMask(5, 5, c.cell);
        EXPECT_EQ(q->isFloor(5, 5, floor, c.noEvent), c.floor) << c.name;
    }
}

using Cell = std::pair<int, int>;

// Whether the party can walk on the cell or clear it by bumping into it (enemies, items and
// chests); cells in `stuck` count as closed.
bool walkable(const world::Area& area, Cell c, const std::set<Cell>& stuck) {
    int32_t cell = area.getTile(c.first, c.second);
    if (Tile::isBlocking(cell, area, true) || stuck.count(c)) return false;
    int code = Tile::unpackEvent(cell) - 1;
    return code < area.layout().firstMisc() || !area.miscBlocking(code - area.layout().firstMisc());
}

// The first step of a shortest way from `from` to a cell beside `goal` over walkable cells;
// {-1, -1} when there is no way. It runs at every step of the climb, so it searches a flat
// grid: each cell's predecessor by index, -1 until it is reached.
Cell nextStep(const world::Area& area, Cell from, Cell goal, const std::set<Cell>& stuck) {
    const int width = area.getTileWidth();
    auto index = [width](Cell c) { return c.second * width + c.first; };
    std::vector<int> cameFrom(size_t(width) * area.getTileHeight(), -1);
    cameFrom[index(from)] = index(from);
    std::vector<Cell> queue{from};
    for (size_t head = 0; head < queue.size(); ++head) {
        Cell c = queue[head];
        if (std::abs(c.first - goal.first) + std::abs(c.second - goal.second) == 1) {
            int at = index(c);
            while (at != index(from) && cameFrom[at] != index(from)) at = cameFrom[at];
            return {at % width, at / width};
        }
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            Cell n{c.first + dx, c.second + dy};
            if (!area.contains(n.first, n.second) || cameFrom[index(n)] >= 0 || !walkable(area, n, stuck)) continue;
            cameFrom[index(n)] = index(c);
            queue.push_back(n);
        }
    }
    return {-1, -1};
}

int keyToward(Cell from, Cell to) {
    if (to.first != from.first) return to.first < from.first ? kit::Keyboard::LEFT : kit::Keyboard::RIGHT;
    return to.second < from.second ? kit::Keyboard::UP : kit::Keyboard::DOWN;
}

struct Field : QuestRun {
    void SetUp() override {
        QuestRun::SetUp();
        // Six of the captain's own kinds at the deity's level: a match for his officers.
        Main::player_team.clear();
        for (int kind : {87, 83, 65, 84, 85, 86}) Main::player_team.push_back(strong(kind));
    }
    std::shared_ptr<Field1> quest;
    std::vector<std::string> battles;  // every battle won on the way up

    // Fights out a battle the party ran into and reads whatever opened, back to the area.
    // A message read may start a battle in turn (a trapped chest's band), so both are
    // handled until the party stands in the area again.
    void settle() {
        for (int round = 0; round < 20; ++round) {
            if (Main::isBattle()) {
                int won = fightOut();
                battles.push_back(won == Battle::TEAM1_VICTORY ? "won" : "lost");
                // The party drinks at a fountain between battles, as a player would.
                for (const auto& f : Main::player_team) f->fullHeal();
                Main::player->fullHeal();
                readAll();
                if (!stepUntil([] { return Main::isArea() || Main::isBattle(); })) return;
            } else if (!Main::menus.empty() || Main::open_menu) {
                readAll();
                stepUntil([] { return Main::isArea() || Main::isBattle(); }, 40);
            } else {
                return;
            }
        }
    }
    // Walks the party to the cell beside the captain, one cell at a time by the movement
    // keys, fighting every guard and opening every chest that stands in the way.
    void climbTheHill() {
        const Cell captain{Field1::CAPTAIN_X, ROW};
        std::set<Cell> stuck;
        std::map<Cell, int> bumps;
        for (int i = 0; i < 3000 && Main::isArea(); ++i) {
            Cell at = leaderCell();
            if (at == Cell{captain.first - 1, captain.second}) return;
            Cell next = nextStep(*quest, at, captain, stuck);
            ASSERT_NE(next, (Cell{-1, -1})) << "no way on from " << at.first << ", " << at.second;
            walkUntil(keyToward(at, next), [&] {
                return !Main::isArea() || !Main::menus.empty() || Main::open_menu || leaderCell() != at;
            }, 12);
            settle();
            if (Main::isArea() && leaderCell() == at && ++bumps[next] > 3) stuck.insert(next);
        }
        FAIL() << "the captain was not reached after " << battles.size() << " battles, "
               << (Main::isArea() ? "in the area" : Main::isBattle() ? "in a battle" : "elsewhere");
    }
    // Enters the fields (at their start, or beside the captain) and walks into him.
    void meetCaptain(bool fromStart) {
        quest = field(6, Events::list.at(29)());
        enter(quest, fromStart ? quest->startX() : Field1::CAPTAIN_X - 1, ROW);
        readAll();
        if (fromStart) climbTheHill();
        ASSERT_EQ(leaderCell(), (Cell{Field1::CAPTAIN_X - 1, ROW}));
        ASSERT_TRUE(walkUntil(kit::Keyboard::RIGHT, [] { return !Main::menus.empty(); }));
    }
    std::vector<std::string> readTalk(size_t boxes) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < boxes && stepUntil([&] { return !topText().empty(); }); ++i) {
            lines.push_back(topText());
            shell.escape();
            shell.headless->step(12);
        }
        return lines;
    }
};

TEST_F(Field, TheGreetingIsShownOnlyOnTheFirstVisit) {
    auto q = field(2, Events::list.at(29)());
    enter(q, q->startX(), q->startY());
    ASSERT_TRUE(stepUntil([&] { return !topText().empty(); }));
    EXPECT_EQ(topText(), flat(Field1::greeting));
    EXPECT_EQ(q->state, Field1::ENTERED);
    readAll();
    Main::instance->leaveArea(false);
    enter(q, q->startX(), q->startY());
    shell.headless->step(4);
    EXPECT_TRUE(Main::menus.empty() && !Main::open_menu);
}

TEST_F(Field, FromTheStartUpTheHillToTheCaptainWhoTalksFightsAndGivesUpTheBook) {
    ASSERT_NO_FATAL_FAILURE(meetCaptain(true));
    EXPECT_GE(battles.size(), 6u) << "every ring gate is guarded";
    EXPECT_EQ(std::count(battles.begin(), battles.end(), "lost"), 0);
    EXPECT_TRUE(Main::saveExists("autosave"));
    EXPECT_EQ(quest->state, Field1::MET);
    EXPECT_EQ(quest_test::miscAt(*quest, Field1::CAPTAIN_X, ROW), Field1::CAPTAIN) << "he stays while he talks";
    std::vector<std::string> expected;
    for (const auto& line : Field1::dialog) expected.push_back(flat(line));
    EXPECT_EQ(readTalk(Field1::dialog.size()), expected);
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }));
    EXPECT_EQ(Tile::unpackEvent(quest->getTile(Field1::CAPTAIN_X, ROW)), 0) << "the captain has left the map";
    std::vector<std::pair<int, int>> team;
    for (const auto& f : Main::getBattle().battle->team2) team.emplace_back(f->type->id, f->level);
    std::sort(team.begin(), team.end());
    EXPECT_EQ(team, (std::vector<std::pair<int, int>>{{65, 21}, {83, 22}, {84, 21}, {85, 21}, {86, 22}, {87, 23}}));
    ASSERT_EQ(fightOut(), Battle::TEAM1_VICTORY);
    EXPECT_EQ(Main::item_list.at(Field1::BOOK_OF_SEALING), 1);
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
    EXPECT_EQ(std::make_pair(quest->ropeX, quest->ropeY), std::make_pair(Field1::CAPTAIN_X - 1, ROW));
    EXPECT_TRUE(quest->canLeave());
    enter(quest, Field1::CAPTAIN_X - 1, ROW);
    EXPECT_TRUE(quest_test::miscCells(*quest)[Field1::CAPTAIN].empty()) << "nobody is left to meet";
    EXPECT_EQ(quest->state, Field1::MET);
    EXPECT_TRUE(Main::menus.empty() && !Main::open_menu);
}

// An opened chest stays where it stood. In some fields a trap chest on a road head, closed
// in by the ponds and objects of the floor, was the band's only way on to the hill, and
// the captain and his book were out of reach for good. The seeds draw such fields.
TEST_F(Field, NoChestStandsBetweenTheStartAndTheCaptain) {
    for (uint64_t seed : {280, 582, 1390}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto q = field(seed, Events::list.at(29)());
        const auto l = q->layout();
        // Groups are fought and rewards taken on the way; chests and fountains stay.
        auto stays = [&](int x, int y) {
            int code = Tile::unpackEvent(q->getTile(x, y)) - 1;
            return code >= l.firstSpecial() && code < l.firstMisc();
        };
        EXPECT_TRUE(quest_test::touchable(quest_test::reachedFromStart(*q, stays), Field1::CAPTAIN_X, ROW));
    }
}

// Where a trap chest is taken away to open the way, the other is put back as it stood: the
// same event on the same cell, not some other event of the set nor nothing at all. The
// seeds are the fields above, where one chest cut the way.
TEST_F(Field, TheChestPutBackIsTheEventThatStoodThere) {
    for (uint64_t seed : {280, 582, 1390}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto events = Events::list.at(29)();
        kit::Random::seed(seed);
        auto q = std::make_shared<ChestField>(std::move(events));
        q->location = 29;
        q->build();
        ASSERT_EQ(q->chests.size(), size_t(Field1::TRAP_CHESTS));
        int taken = 0, putBack = 0;
        for (const auto& c : q->chests) {
            SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
            EXPECT_NE(c.placed, 0);
            EXPECT_TRUE(c.left == 0 || c.left == c.placed)
                << "holds event " << c.left << " where " << c.placed << " stood";
            taken += c.left == 0;
            putBack += c.left == c.placed;
        }
        EXPECT_EQ(taken, 1) << "the chest that cut the way";
        EXPECT_EQ(putBack, 1) << "the one that leaves it open";
    }
}

TEST_F(Field, LosingToTheCaptainEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(meetCaptain(false));
    readTalk(Field1::dialog.size());
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }));
    Main::getBattle().battle->result = Battle::TEAM2_VICTORY;
    Main::getBattle().onEnd();
    shell.headless->step(40);
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(Main::item_list.at(Field1::BOOK_OF_SEALING), 0);
}

} // namespace

namespace {

// One colour for what matters in a cell, from the events down to the floor.
uint32_t overviewColour(const world::Area& area, int x, int y) {
    int32_t cell = area.getTile(x, y);
    int code = Tile::unpackEvent(cell) - 1;
    if (code >= area.layout().firstMisc()) return 0xFFFF00FF;
    if (code >= area.layout().firstItem()) return 0xFFFFE000;
    if (code >= 0) return 0xFFE00000;
    if (Field1::crossingTile().is(cell)) return 0xFFD8B070;
    int upper = Tile::unpackUpper(cell, false);
    if (upper >= Tile::UPPER_ST + 32 && upper <= Tile::UPPER_ST + 39) return 0xFF705030;
    if (upper != 0) return 0xFF205020;
    int floor = Tile::unpackLower(cell);
    if (floor == Field1::WATER) return 0xFF3060E0;
    if (Field1::bandTile().is(cell)) return 0xFF508030;
    return floor == 0 ? 0xFFA0D070 : 0xFF90C060;
}

struct FieldShot : QuestRun {};

TEST_F(FieldShot, TheFieldsFromAboveAndAtTheHillsFoot) {
    constexpr int SCALE = 4;
    auto quest = field(8, Events::list.at(29)());
    auto map = kit::BitmapData::create(quest->getTileWidth() * SCALE, quest->getTileHeight() * SCALE, false);
    for (int y = 0; y < quest->getTileHeight(); ++y)
        for (int x = 0; x < quest->getTileWidth(); ++x)
            map->fillRect({double(x * SCALE), double(y * SCALE), double(SCALE), double(SCALE)},
                          overviewColour(*quest, x, y));
    map->savePng((test_shots::shotFolder("quest") / "field-map.png").string());
    for (auto [name, x] : {std::pair{"field-start", quest->startX()}, {"field-hill", Field1::GATES[0] - 3}}) {
        enter(quest, x, ROW);
        readAll();
        shell.headless->step(10);
        shell.headless->render();
        shell.headless->savePng((test_shots::shotFolder("quest") / (std::string(name) + ".png")).string());
    }
    Tile::DrawList drawn;
    for (int m = 0; m <= 10; ++m) quest->renderMisc(m, drawn, nullptr, 4, 4);
    EXPECT_FALSE(drawn.empty()) << "the captain is drawn";
    EXPECT_FALSE(quest->isMiscVisible(world::Area::CHECKPOINT)) << "checkpoints are not";
}

} // namespace
