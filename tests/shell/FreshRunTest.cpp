// FreshRun::reset puts every static a run changes back as a new process has it, so that
// one test of a program cannot change what the next one finds: the tile ids the area
// kinds look up once, the catalogues and the areas of the map points, the story, the
// window stack, the battle log, the options and the random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ShellStage.h"
#include "areagen/AreaGenFixture.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/ShellServices.h"
#include "cutscenes/Scene13.h"
#include "harness/FreshRun.h"
#include "kit/Event.h"
#include "kit/IOErrorEvent.h"
#include "kit/LoopbackServer.h"
#include "kit/MainThread.h"
#include "kit/Random.h"
#include "kit/Sound.h"
#include "kit/SoundChannel.h"
#include "kit/SoundMixer.h"
#include "kit/URLLoader.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/GameServices.h"
#include "model/Item.h"
#include "model/ItemUses.h"
#include "model/SkillServices.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "skill/CatalogueServices.h"
#include "skill/Skill.h"
#include "tessary/Tessary.h"
#include "ui/DialogBox.h"
#include "world/EnemyGroup.h"
#include "world/Tile.h"
#include "world/quest/Quest.h"
#include "world/quest/Woods1.h"

using shell_test::ShellStage;
using kit_test::LoopbackServer;
using kit_test::HttpRequestSeen;

namespace {

constexpr int WOODS_MAZE = 37;
constexpr uint64_t MAZE_SEED = 5;
// The maze of that seed as a new process draws it on the shipped tables (FNV-1a of its cells).
constexpr uint64_t NEW_PROCESS_MAZE = 17595268210277244493ULL;
constexpr int ITEMS = 31, WEAPONS = 42, BOOKS = 30;  // the shipped catalogues' sizes
constexpr int FIELD_POINT = 2;                       // a location of the world map

// The shipped tile table, and catalogues of the shipped sizes (the event codes follow them).
void installTables() {
    areagen_test::loadTiles();
    Item::list.assign(ITEMS, Item{});
    Equipment::list.assign(WEAPONS, std::make_shared<Equipment>());
    Book::list.assign(BOOKS, Book{});
}

// An event set that places only what the maze itself asks for.
std::shared_ptr<world::Events> mazeEvents() {
    auto events = std::make_shared<world::Events>();
    events->nEnemies = events->nItems = events->nTreasure = events->nFountains = 0;
    events->regenerate = false;
    for (int g = 0; g < 4; ++g) events->enemy_groups.push_back(std::make_shared<world::EnemyGroup>());
    return events;
}

// FNV-1a over the maze's every cell.
uint64_t mazeChecksum() {
    kit::Random::seed(MAZE_SEED);
    auto maze = world::quest::Quest::create(WOODS_MAZE, mazeEvents());
    uint64_t h = 14695981039346656037ULL;
    for (int y = 0; y < maze->getTileHeight(); ++y)
        for (int x = 0; x < maze->getTileWidth(); ++x) {
            h ^= static_cast<uint32_t>(maze->getTile(x, y));
            h *= 1099511628211ULL;
        }
    return h;
}

TEST(FreshRun, AMazeDrawnAfterTheResetIsTheMazeOfANewProcess) {
    // A run whose stage set the autotile starts by hand (as a stage for effects does)
    // makes a maze: the maze looks its own tile ids up then, and keeps them.
    installTables();
    ASSERT_FALSE(HasFatalFailure());
    world::Tile::AUTOTILE_ST = world::Tile::AUTOTILE_ANIM_ST = 0;
    world::quest::Woods1 early(mazeEvents());

    FreshRun::reset();
    installTables();
    EXPECT_EQ(mazeChecksum(), NEW_PROCESS_MAZE) << "the maze looks its tile ids up in the table loaded now";
}

TEST(FreshRun, EveryStaticARunChangesGoesBack) {
    kit::Random::seed(1);
    const double firstDraw = kit::random();
    {
        ShellStage shell;
        shell.toTitle();
        ASSERT_FALSE(FollowerType::list.empty()) << "the title screen loads the catalogues";
        Main::setHelp(999);
        Main::setSpeed(BattleRenderer::MIN_FR);
        Main::newGame("Orla", 1, FollowerType::GOOD, 12);
        map::MapPoint::setProgress(5);
        map::MapLocation::cur_location = 3;
        cutscenes::Scene13::state = 2;
        auto place = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(FIELD_POINT));
        ASSERT_NE(place, nullptr);
        place->area = std::make_shared<world::Area>(2, 2, 0, std::make_shared<world::Events>());
        skill::BattleLog::newLog();
        Main::openMenuLater(std::make_shared<ui::DialogBox>("Still open.", nullptr));
        shell.headless->step(2);
        ASSERT_FALSE(Main::menus.empty());
        tessary::Tessary::logged_in = true;
        kit::Random::seed(1);

        FreshRun::reset();
        const std::vector<std::pair<std::string, bool>> fresh{
            {"no game", !Main::player && Main::player_team.empty() && Main::item_list.empty()},
            {"no catalogue", FollowerType::list.empty() && skill::Skill::list.empty() && Item::list.empty() &&
                                 !Main::cataloguesLoaded},
            {"no tile table", world::Tile::list.empty() && world::Tile::AUTOTILE_ST == -1},
            {"no map point, so no area of one", map::MapPoint::list.empty()},
            {"no fight and no picture table",
             map::MapConfrontation::fights.empty() &&
                 std::all_of(map::MapLocation::thumb_pieces.begin(), map::MapLocation::thumb_pieces.end(),
                             [](const auto& picture) { return picture.empty(); })},
            {"the story at its start", map::MapPoint::progress == 0 && cutscenes::Scene13::state == 0},
            {"the party on the world map", map::MapLocation::cur_location == map::MapLocation::ON_MAP},
            {"no window", Main::menus.empty() && !Main::open_menu},
            {"no battle log", !skill::BattleLog::isOpen()},
            {"the options unread", Main::SHOW_HELP == 0 && BattleRenderer::FRAME_RATE == BattleRenderer::DEFAULT_FR},
            {"nobody logged in", !tessary::Tessary::logged_in},
            {"a random source seeded anew", kit::random() != firstDraw},
        };
        for (const auto& [what, holds] : fresh) EXPECT_TRUE(holds) << what;
    }
    ShellStage again;
    again.toTitle();
    EXPECT_EQ(FollowerType::list.size(), static_cast<size_t>(FollowerType::TOTAL)) << "the next stage loads them again";
    EXPECT_FALSE(map::MapPoint::list.empty());
    EXPECT_EQ(map::MapConfrontation::fights.size(), static_cast<size_t>(map::MapConfrontation::FIGHT_COUNT));
    EXPECT_FALSE(map::MapLocation::thumb_pieces[map::MapLocation::SKY].empty());
}

// A run that put a lower layer's hook aside (the rules alone, the model without the skills,
// or without the map's items) leaves the next run the game's own.
TEST(FreshRun, TheGameJoinsTheLowerLayersHooksAgain) {
    GameServices::install(nullptr);
    SkillServices::install(nullptr);
    ItemUses::map_use = nullptr;

    FreshRun::reset();
    EXPECT_EQ(&GameServices::get(), &ShellServices::instance()) << "the rules ask the game again";
    EXPECT_EQ(&SkillServices::get(), &skill::CatalogueServices::instance())
        << "the model finds the skills, the spells and the battle log again";
    EXPECT_NE(ItemUses::map_use, nullptr) << "the rope, the letter and the placing items are used again";
}

// A run that ends with a sound playing leaves the mixer's poll queued; the reset drops
// that queue, and a sound of the next run must still report its end (a scene waiting
// for its music would otherwise wait for ever).
TEST(FreshRun, ASoundOfTheNextRunStillEnds) {
    double clock = 0;
    kit::SoundMixer::setClock([&clock] { return clock; });
    kit::SoundMixer::setSilent(true);
    auto silent = kit::Sound::fromBytes({});  // length 0: it ends at the next poll
    silent->play(0, kit::Sound::ENDLESS_LOOPS);
    FreshRun::reset();
    kit::SoundMixer::setClock([&clock] { return clock; });

    bool ended = false;
    auto channel = silent->play();
    channel->addEventListener(kit::Event::SOUND_COMPLETE, [&ended](kit::Event&) { ended = true; });
    clock += 1;
    for (int i = 0; i < 3 && !ended; ++i) kit::MainThread::runPending();
    EXPECT_TRUE(ended);
    kit::SoundMixer::setClock({});
    kit::SoundMixer::setSilent(false);
}

// A run that ends with a request out: the reset ends the request without a word to its
// listeners and drops the work queued for the main thread, and a request of the next run
// must still get its reply (every later online exchange would otherwise wait for ever).
TEST(FreshRun, ARequestOfTheNextRunStillGetsItsReply) {
    LoopbackServer held([](const HttpRequestSeen&) { return std::string(); });  // never answers
    LoopbackServer server([](const HttpRequestSeen&) {
        return std::string("HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\n1");
    });
    int ends = 0;
    auto count = [&ends](kit::URLLoader& loader) {
        loader.addEventListener(kit::Event::COMPLETE, [&ends](kit::Event&) { ++ends; });
        loader.addEventListener<kit::IOErrorEvent>(kit::Event::IO_ERROR, [&ends](kit::IOErrorEvent&) { ++ends; });
    };
    auto old = kit::URLLoader::create();
    count(*old);
    old->load(kit::URLRequest(held.url("/")));
    kit::MainThread::runPending();
    FreshRun::reset();
    EXPECT_EQ(kit::URLLoader::activeTransfers(), 0u) << "the old run's request ended with it";

    auto next = kit::URLLoader::create();
    count(*next);
    next->load(kit::URLRequest(server.url("/")));
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // only against a hang
    while (ends == 0 && std::chrono::steady_clock::now() < limit) {
        kit::MainThread::runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(next->text(), "1");
    EXPECT_FALSE(old->loading());
}

} // namespace
