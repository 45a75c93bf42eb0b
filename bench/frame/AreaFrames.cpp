// The area view frame after frame: the largest area (16 x 4 chunks) of the shipped tile
// table with roads, water, bushes, torches and events, a party of three walking across
// it on a held key (turning at the ends), and the mini-map, at the game's window size
// and at full HD. Run from the build folder, where the game's data lies.
#include <benchmark/benchmark.h>

#include "FrameHarness.h"

#include <memory>

#include "kit/HeadlessStage.h"
#include "kit/Keyboard.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace {

constexpr int CHUNKS_WIDE = 16, CHUNKS_HIGH = 4;
constexpr int GRASS = 0, BUSH = 95, TALL_GRASS = 94;

std::shared_ptr<world::Area> largeArea() {
    auto events = std::make_shared<world::Events>();
    events->nSign = 1;
    auto group = std::make_shared<world::EnemyGroup>();
    group->team = {std::make_shared<Follower>(nullptr, FollowerType::list.at(20), 2)};
    for (int g = 0; g < 8; ++g) events->enemy_groups.push_back(group);
    auto area = std::make_shared<world::Area>(CHUNKS_WIDE, CHUNKS_HIGH, GRASS, events);
    const auto& t = world::Tile::list;
    int road = world::Tile::AUTOTILE_ST + 2, water = world::Tile::AUTOTILE_ANIM_ST;
    int W = area->getTileWidth(), H = area->getTileHeight();
    for (int x = 0; x < W; ++x) area->setTile(x, 32, *t[road]);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            if (y != 32 && x % 24 >= 10 && x % 24 <= 12 && y % 16 > 3) area->setTile(x, y, *t[water]);
            else if ((x * 7 + y * 13) % 11 == 0 && y != 32) area->placeTile(x, y, *t[(x + y) % 2 ? BUSH : TALL_GRASS]);
            if ((x * 5 + y * 3) % 37 == 0 && y != 32) area->placeTile(x, y, *t[world::Tile::TORCH]);
        }
    for (int x = 10; x < W; x += 24)
        for (int y = 31; y <= 33; ++y) area->placeTile(x, y, *t[world::Tile::BRIDGE]);
    for (int x = 5; x < W; x += 17) {
        area->placeItem(x, 30, 2);
        area->placeSign(x + 2, 34, world::EventLayout::CHEST);
    }
    return area;
}

struct AreaScene {
    kit::HeadlessStage hs;
    std::shared_ptr<Main> game;
    std::shared_ptr<world::Area> area;
    int key = kit::Keyboard::RIGHT;

    AreaScene(int w, int h) : hs(w, h) {
        BenchFolder::enter();
        Main::menus.clear();
        Main::ct = 0;
        game = Main::start(hs.stage());
        hs.step(Main::SPLASH_FRAMES + 12);
        Main::newGame("Bench", 0, 1, 3);
        for (int kind : {12, 30}) Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), 3));
        Main::SHOW_HELP = 999;
        area = largeArea();
        Main::instance->enterArea(area, 2, 32, false);
        hs.step(2);
        hs.keyDown(key);
    }
    ~AreaScene() {
        hs.keyUp(key);  // the key state is the game's, and outlives this scene
        game.reset();
        Main::menus.clear();
        Main::open_menu.reset();
    }
    // One frame: the walk goes on, turning at either end of the road.
    void frame() {
        auto* party = Main::isArea() ? Main::getArea().party() : nullptr;
        if (party) {
            int x = party->tileX();
            int turn = x >= area->getTileWidth() - 3 ? kit::Keyboard::LEFT : x <= 3 ? kit::Keyboard::RIGHT : key;
            if (turn != key) {
                hs.keyUp(key);
                key = turn;
                hs.keyDown(key);
            }
        }
        hs.step();
        benchmark::DoNotOptimize(&hs.render());
    }
};

void areaWalk(benchmark::State& state, int w, int h) {
    AreaScene scene(w, h);
    for (int i = 0; i < 48; ++i) scene.frame();  // chunks near the start are drawn once
    FrameHarness::shot(scene.hs, "Area", w, h);
    int turns = 0, key = scene.key;
    for (auto _ : state) {
        scene.frame();
        if (scene.key != key) ++turns, key = scene.key;
    }
    // Shows that the party walked the road: its column now and the turns it made.
    auto* party = Main::isArea() ? Main::getArea().party() : nullptr;
    state.counters["column"] = party ? party->tileX() : -1;
    state.counters["turns"] = turns;
}

void BM_AreaWalk640x448(benchmark::State& state) { areaWalk(state, 640, 448); }
void BM_AreaWalk1920x1080(benchmark::State& state) { areaWalk(state, 1920, 1080); }
BENCHMARK(BM_AreaWalk640x448)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AreaWalk1920x1080)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
