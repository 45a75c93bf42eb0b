// The sounds a running game plays at the moments its rules name them: on the world map,
// in a place, using items, casting spells and reading books outside battle, and in the
// rock-pushing rooms and the dance hall. Each table lists the moment and everything it
// plays, in order, before the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/MapConfrontation.h"
#include "map/MapFixture.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "skill/SpellFunc.h"
#include "sound/SoundLog.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/Tile.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Disco.h"

namespace {

using map::MapPoint;
using sound_test::SoundLog;
using Sounds = std::vector<std::string>;

// This is an index into MapPoint::list. The point there has to be a MapLocation, because place()
// casts it to one and uses the result directly.
constexpr int GRANDYN_HILLS = 2;   // a field of the Good island
constexpr int PRESERVE_POINT = 59;
constexpr int ARCANE_KIND = 4;     // pays its skills from its own mana
// The forbidden magic row puts this value in MapPoint::progress just before it uses item 21.
constexpr int STEP_OF_FORBIDDEN_MAGIC = 9;

// One row of a table. The list in played has to match what act causes exactly, in order and in
// count, so an extra or repeated sound fails the row. The text in what is only pointed to and must
// outlive the call to play.
struct Moment {
    const char* what;
    std::function<void()> act;
    Sounds played;
};

struct GameSounds : map_test::MapGame {
    // Listens from the fixture's construction to its end, so it also records sounds made while a
    // test sets itself up. That is why play empties it before each moment.
    SoundLog log;

    // Each moment from a quiet game: no window, nothing played yet.
    void play(const std::vector<Moment>& moments, const std::function<void()>& before = {}) {
        // The rows run one after another in the same game. Gold, team, progress and event counters
        // changed by one row are still there for the next, unless before or the row itself sets
        // them again.
        for (const Moment& m : moments) {
            SCOPED_TRACE(m.what);
            // Comes ahead of the clearing below, so that a journey made here to reach the map or
            // the place leaves neither a window nor a sound behind for the row.
            if (before) before();
            Main::open_menu.reset();
            Main::closeAll();
            Main::menus.clear();  // a box with more pages to say stays: it has no sound to give
            // Throws away what before and the closing of windows played; from here on the log
            // holds only the sounds of act.
            log.take();
            m.act();
            EXPECT_EQ(log.take(), m.played);
        }
    }
    // Leaves the current area, if there is one, and lets the mosaic transition finish, so that the
    // next moment doesn't start halfway through it. On the map it does nothing.
    void toMap() {
        if (Main::isMap()) return;
        Main::instance->leaveArea(false);
        shell.pastMosaic();
    }
    // Brings the party into the place by way of the map. When the party is already there it stays,
    // and the area keeps what earlier rows did to its events.
    void toPlace() {
        // Being in some area is not enough: it has to be the very Area object that the map point
        // holds.
        if (Main::isArea() && Main::getArea().area == place()) return;
        toMap();
        MapPoint::list[GRANDYN_HILLS]->enter();
        shell.pastMosaic();
        ASSERT_TRUE(Main::isArea());
    }
    static std::shared_ptr<world::Area> place() {
        return std::dynamic_pointer_cast<map::MapLocation>(MapPoint::list[GRANDYN_HILLS])->area;
    }
    // This and area() look up the current area at each call. The rows call them inside act, after
    // before has run, since a reference taken while the table is built could belong to an area the
    // party has left.
    static world::Followers& party() { return *Main::getArea().party(); }
    static world::Area& area() { return *Main::getArea().area; }
    // The event code of a special of the place's layout (fountains, chests).
    static int special(int k) { return area().layout().firstSpecial() + k; }
    // With 1 hp and no mana the follower has room for both healing and recharging, so an item or
    // spell that restores either has something to do.
    static std::shared_ptr<Follower> wounded(int kind = ARCANE_KIND) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), 3);
        f->set_hp(1);
        f->mp = 0;
        return f;
    }
};

TEST_F(GameSounds, OnTheWorldMap) {
    // Replaces the team instead of adding to it, so the row has exactly four followers whatever
    // the rows before it left.
    auto four = [] {
        Main::player_team.clear();
        for (int i = 0; i < 4; ++i) Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(12), 3));
    };
    // Each row provides what it depends on, such as the 60 gold that covers the preserve's fee.
    // The fee is paid before the journey, hence "buy" ahead of "travel".
    play({
        {"travel to a place", [] { MapPoint::list[GRANDYN_HILLS]->enter(); }, {"travel"}},
        {"into the preserve, paying its fee", [] { Main::gold = 60; MapPoint::list[PRESERVE_POINT]->enter(); }, {"buy", "travel"}},
        {"to Amber Isle with four followers", [four] { four(); map::MapConfrontation::amber_isle(); }, {"travel"}},
        {"a story battle begins", [] { map::MapConfrontation::lindi_fight([] {}); }, {"battle_st"}},
        {"Escape", [] { Main::escape(); }, {"drop"}},
        {"an object of forbidden magic, late in the story",
         [] { MapPoint::progress = STEP_OF_FORBIDDEN_MAGIC; Item::list.at(21).use(nullptr); }, {"earthquake"}},
    }, [this] { toMap(); });
}

TEST_F(GameSounds, InAPlace) {
    // Rows that need a battle start it inside act, because before and the closing of windows have
    // already run by then. The battle's own "battle_st" therefore heads their lists, as with the
    // rotten meat: "battle_st", then "eat".
    play({
        {"the healing fountain", [] { area().hitEvent(special(world::EventLayout::HEAL_FOUNTAIN), party(), 1, 1); }, {"holy"}},
        {"the mana fountain", [] { area().hitEvent(special(world::EventLayout::MANA_FOUNTAIN), party(), 1, 1); }, {"charge"}},
        {"the deity's fountain", [] { area().hitEvent(special(world::EventLayout::DEITY_FOUNTAIN), party(), 1, 1); }, {"charge"}},
        {"a checkpoint", [] { area().handleMisc(world::Area::CHECKPOINT, party(), 1, 1); }, {"ice"}},
        {"an ambush in a place without signs",
         [] { area().events->nSign = 0; area().handleMisc(world::Area::AMBUSH, party(), 1, 1); }, {"air"}},
        {"a treasure chest", [] { area().events->openBox(); }, {"chest"}},
        {"a chest won in battle: its pop-up rings instead", [] { area().events->openBox(true); }, {"buy"}},
        {"a unique chest", [] { area().events->battle_ct = 1; area().events->openChest(area(), party(), 1, 1, 0); }, {"chest"}},
        {"walking into an enemy group", [] { area().startBattle(0, party(), 1, 1); }, {"battle_st"}},
        {"rotten meat thrown in a battle",
         [] { area().startBattle(0, party(), 1, 1); Item::list.at(29).use(nullptr); }, {"battle_st", "eat"}},
        {"a chest its guards fight for",
         [] { area().startBattle(0, party(), 1, 1, world::Area::CHEST_REWARD); }, {"battle_st", "chest"}},
        {"Leave Area from the pause menu", [] { Main::instance->leaveMenu(false); }, {"travel"}},
        {"a rope", [] { Item::list.at(6).use(nullptr); }, {"travel"}},
    }, [this] { toPlace(); });
}

TEST_F(GameSounds, UsingItems) {
    struct Use {
        int id;
        const char* sound;
    };
    // Items 6, 21 and 29 are not in this table; they have rows in the two tests above, where they
    // are used in the place, on the map and in a battle.
    const Use uses[] = {{0, "eat"},    {1, "eat"},    {2, "eat"},    {3, "holy"},   {4, "ghost"},  {5, "eat"},
                        {7, "eat"},    {8, "charge"}, {9, "eat"},    {10, "eat"},   {11, "holy"},  {12, "eat"},
                        {13, "eat"},   {14, "summon"}, {15, "summon"}, {16, "summon"}, {17, "summon"}, {18, "holy"},
                        {26, "eat"},   {27, "eat"},   {28, "eat"},   {30, "charge"}};
    std::vector<Moment> moments;
    // The row's name points into the string kept in Item::list, which stays put while play runs.
    // The id is copied into the lambda.
    for (const Use& u : uses)
        moments.push_back({Item::list.at(u.id).name.c_str(), [id = u.id] {
                               // Every item gets a new follower at 1 hp and 0 mana, alone in the
                               // team, so what one item restores can't make the next one useless.
                               auto f = wounded();
                               Main::player_team = {f};
                               // Both of the player's mana pools are emptied too, which leaves
                               // room for items that fill those instead of the follower's.
                               Main::player->mp_deity = Main::player->mp_follower = 0;
                               EXPECT_TRUE(Item::list.at(id).use(f.get())) << "used, not refused";
                           },
                           {u.sound}});
    play(moments);
}

TEST_F(GameSounds, SpellsAndBooksOutOfBattle) {
    using skill::Spell;
    using skill::SpellFunc;
    // Builds the act for one spell. The returned lambda holds copies of the function pointer and
    // the id, since the parameters are gone by the time play calls it.
    auto cast = [](bool (*spell)(const Spell&, Deity&, Follower&), int id) {
        return [spell, id] {
            auto f = wounded();
            // The target comes first, with a second wounded follower beside it. Revive is also
            // cast on a living target with 1 hp, and must still succeed.
            Main::player_team = {f, wounded()};
            EXPECT_TRUE(spell(Spell::list.at(id), *Main::player, *f));
        };
    };
    play({
        {"Recharge", cast(&SpellFunc::recharge_nb, 1), {"charge"}},
        {"Heal", cast(&SpellFunc::heal_nb, 10), {"holy"}},
        {"Divine Blessing", cast(&SpellFunc::divine_blessing_nb, 13), {"holy"}},
        {"Revive", cast(&SpellFunc::revive_nb, 17), {"holy"}},
        {"a skill book taught", [] { Book::list.at(0).use(*wounded(), 0); }, {"holy"}},
    });
}

// A rock-pushing room with its three plates in a row, rocks on the two side plates, one
// below the middle plate and one to the right of the party, which stands below that one.
TEST_F(GameSounds, PuzzleRoomsAndTheDanceHall) {
    using world::Tile;
    using world::quest::BlockPuzzle;
    // The room and the dance hall share this one Events object and its four newly made enemy
    // groups.
    auto events = std::make_shared<world::Events>();
    for (int g = 0; g < 4; ++g) events->enemy_groups.push_back(std::make_shared<world::EnemyGroup>());
    auto room = std::make_shared<BlockPuzzle>(events, nullptr, nullptr, 0);
    // A square of 9 by 9 path tiles, wide enough for the plates, the rocks, the party at (16, 18)
    // and the cell each rock is pushed to. The plates are laid after it so that they replace the
    // path.
    for (int y = 12; y <= 20; ++y)
        for (int x = 12; x <= 20; ++x) room->setTile(x, y, Tile::at(BlockPuzzle::PATH));
    for (int x = 15; x <= 17; ++x) room->placeTile(x, 16, BlockPuzzle::plate());
    room->setTile(room->ex, room->ey, Tile::at(BlockPuzzle::EXIT_CLOSED));
    // The plates at x = 15 and x = 17 are covered from the start. Pushing the rock at (16, 17) up
    // from (16, 18) covers the last one at (16, 16), while the rock at (17, 18) goes right, away
    // from the plates, and gives "push" alone.
    for (auto [x, y] : {std::pair{15, 16}, {17, 16}, {16, 17}, {17, 18}}) room->placeMisc(x, y, BlockPuzzle::ROCK);
    Main::instance->enterArea(room, 16, 18, false);
    step();
    auto hall = std::make_shared<world::quest::Disco>(events);
    // No before is passed, so the rows build on one another and their order matters: the puzzle is
    // solved in the second row, ahead of the use of the exit in the third.
    play({
        {"a rock pushed", [room] { room->handleMisc(BlockPuzzle::ROCK, party(), 17, 18); }, {"push"}},
        {"the last rock onto the last plate", [room] { room->handleMisc(BlockPuzzle::ROCK, party(), 16, 17); },
         {"push", "earthquake"}},
        {"into the next room", [room] { room->handleMisc(BlockPuzzle::EXIT, party(), room->ex, room->ey); }, {"travel"}},
        {"the stranger of the dance hall", [this, hall] {
             Main::instance->enterArea(hall, hall->startX(), hall->startY(), false);
             step();
             // Drops whatever entering the hall played, so the row checks the stranger's sound
             // alone.
             log.take();
             hall->handleMisc(world::quest::Disco::STRANGER, party(), 1, 1);
         }, {"charge"}},
    });
}

} // namespace
