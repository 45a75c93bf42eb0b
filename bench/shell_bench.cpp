// Start-up to a ready title screen: the controller is made on a stage, the splash's
// frames run (their waiting is not counted, the stage is stepped as fast as it goes),
// the catalogues, pictures and fonts load, and the title screen is drawn once. The
// first run is cold; later runs find the picture and sound caches warm, so a cold case
// is timed alone in its process (--benchmark_filter=Cold$, =Cold_FilesChecked), the
// second with the check of the game's files that the real start makes first.
// Run it from the build folder, which is the game's run folder (the game plays in a BenchFolder).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFolder.h"
#include "kit/HeadlessStage.h"
#include "kit/SettingsStore.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/GameFiles.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace {

// One start to the title screen, closed down untimed.
void startOnce(benchmark::State& state) {
    Main::cataloguesLoaded = false;
    Main::ct = 0;
    Main::menus.clear();
    Main::open_menu.reset();
    auto headless = std::make_unique<kit::HeadlessStage>(640, 448);
    auto controller = Main::start(headless->stage());
    while (!dynamic_cast<MainMenu*>(Main::instance->getView())) headless->step();
    headless->render();
    benchmark::DoNotOptimize(controller.get());
    // Closing down is no part of starting: the sound device's closing waits for a
    // thread of SDL's that wakes only every 100 ms.
    state.PauseTiming();
    controller.reset();
    headless.reset();
    state.ResumeTiming();
}

void startToTitle(benchmark::State& state) {
    for (auto _ : state) startOnce(state);
}

void BM_StartUpToTitle_Cold(benchmark::State& state) { startToTitle(state); }
BENCHMARK(BM_StartUpToTitle_Cold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartUpToTitle_Cold_FilesChecked(benchmark::State& state) {
    for (auto _ : state) {
        if (GameFiles::problem()) {
            state.SkipWithError("the game's files are not as the build wrote them");
            break;
        }
        startOnce(state);
    }
}
BENCHMARK(BM_StartUpToTitle_Cold_FilesChecked)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartUpToTitle_Warm(benchmark::State& state) { startToTitle(state); }
BENCHMARK(BM_StartUpToTitle_Warm)->Unit(benchmark::kMillisecond);

// The check of the game's files alone, as the start runs it before the window opens.
void BM_GameFilesCheck(benchmark::State& state) {
    for (auto _ : state)
        if (GameFiles::problem()) state.SkipWithError("the game's files are not as the build wrote them");
}
BENCHMARK(BM_GameFilesCheck)->Unit(benchmark::kMillisecond);

// The share of start-up the catalogues take: every catalogue file read and parsed, in
// the order the title screen loads them. The rest of start-up is the sheets the title draws.
void BM_LoadCatalogues(benchmark::State& state) {
    for (auto _ : state) {
        for (auto [id, init] : {std::pair{"data/skills", &skill::Skill::init}, {"data/spells", &skill::Spell::init},
                                {"data/followers", &FollowerType::init}, {"data/equipment", &Equipment::init},
                                {"data/items", &Item::init}, {"data/books", &Book::init}}) {
            kit::ByteArray bytes = Main::getBytes(id);
            init(bytes);
        }
    }
}
BENCHMARK(BM_LoadCatalogues)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchFolder::enter();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
