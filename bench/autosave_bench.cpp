// The autosave of a late game, the work it adds to the frame it is made on (entering a
// place from the map, a checkpoint or quest object touched, a battle left): the running
// game's stream, its deflating, and the file written; and each part alone. Autosave is
// the process's first (nothing deflated before it; run it without repetitions); AutosaveAfterAStep the one after a
// cell of one place has changed, as play between two autosaves changes the places little;
// AutosaveDeflate deflates the stream whole, as every autosave did before the pieces of
// the last one were kept. The late game
// is a new game's, with every place of the map generated as a visit does, so that the
// stream holds every area's map, as a game near the tournament's does. Last,
// NewGameKeepsTheAutosaveAside/<slots>: what New Game does with the saves folder (its
// check when chosen, then the last autosave kept aside and the oldest kept ones let go, on
// the frame the first follower is chosen) over a folder of that many slots, warm in the
// system's cache. Run from the Release tree's folder, where the game's data lies.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "frame/FrameHarness.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "kit/ByteArray.h"
#include "kit/Files.h"
#include "kit/Random.h"
#include "shell/KeptAutosaves.h"
#include "shell/Main.h"
#include "world/Area.h"

namespace {

// A new game's map with every place shown and generated; false when the map never came.
bool lateGame(FrameHarness& harness) {
    if (!harness.toMap()) return false;
    kit::Random::seed(1);
    for (const auto& point : map::MapPoint::list)
        if (auto* place = dynamic_cast<map::MapLocation*>(point.get()); place && place->hasEvents()) {
            place->visible = true;
            if (!place->area) place->createArea(place->makeEvents());
        }
    return true;
}

void streamSize(benchmark::State& state) {
    kit::ByteArray bytes;
    Main::save(bytes);
    state.counters["stream_kb"] = double(bytes.length()) / 1024;
    Main::compress(bytes);
    state.counters["file_kb"] = double(bytes.length()) / 1024;
}

// The first of the places' areas.
world::Area* someArea() {
    for (const auto& point : map::MapPoint::list)
        if (auto* place = dynamic_cast<map::MapLocation*>(point.get()); place && place->area) return place->area.get();
    return nullptr;
}

void BM_Autosave(benchmark::State& state) {
    FrameHarness harness(640, 448);
    if (!lateGame(harness)) return state.SkipWithError("the map never came");
    for (auto _ : state)
        if (!Main::autosave()) return state.SkipWithError("the autosave failed");
}
// Once, and before the others: the autosave keeps what it deflated for the process's life.
BENCHMARK(BM_Autosave)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutosaveAfterAStep(benchmark::State& state) {
    FrameHarness harness(640, 448);
    if (!lateGame(harness)) return state.SkipWithError("the map never came");
    world::Area* area = someArea();
    if (!area || !Main::autosave()) return state.SkipWithError("no place, or the autosave failed");
    int32_t cell = 0;
    for (auto _ : state) {
        area->setTileMask(1, 1, ++cell);
        if (!Main::autosave()) return state.SkipWithError("the autosave failed");
    }
    streamSize(state);
}
BENCHMARK(BM_AutosaveAfterAStep)->Unit(benchmark::kMillisecond);

void BM_AutosaveStream(benchmark::State& state) {
    FrameHarness harness(640, 448);
    if (!lateGame(harness)) return state.SkipWithError("the map never came");
    kit::ByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        Main::save(bytes);
        benchmark::DoNotOptimize(bytes.length());
    }
}
BENCHMARK(BM_AutosaveStream)->Unit(benchmark::kMillisecond);

void BM_AutosaveDeflate(benchmark::State& state) {
    FrameHarness harness(640, 448);
    if (!lateGame(harness)) return state.SkipWithError("the map never came");
    kit::ByteArray stream, bytes;
    Main::save(stream);
    for (auto _ : state) {
        state.PauseTiming();
        bytes.clear();
        bytes.writeBytes(stream);
        state.ResumeTiming();
        Main::compress(bytes);
    }
}
BENCHMARK(BM_AutosaveDeflate)->Unit(benchmark::kMillisecond);

void BM_AutosaveFile(benchmark::State& state) {
    FrameHarness harness(640, 448);
    if (!lateGame(harness)) return state.SkipWithError("the map never came");
    kit::ByteArray bytes;
    Main::save(bytes);
    Main::compress(bytes);
    for (auto _ : state) Main::saveFile(Main::AUTOSAVE, bytes);
}
BENCHMARK(BM_AutosaveFile)->Unit(benchmark::kMillisecond);

// save000001 ... in a fresh saves folder: a file of its own every LINKS_A_FILE names and
// hard links to it between (fewer than a file system allows one file), so that a million
// slots cost no disk. The folder is made once for each count: a benchmark's function runs
// several times over as its iterations are chosen.
void fillSaves(int64_t slots) {
    namespace fs = std::filesystem;
    constexpr int64_t LINKS_A_FILE = 50000;
    static int64_t filled = -1;
    if (std::exchange(filled, slots) == slots) return;
    fs::remove_all(Main::SAVES_DIR);
    fs::create_directories(Main::SAVES_DIR);
    char name[32];
    std::string source;
    for (int64_t i = 0; i < slots; ++i) {
        std::snprintf(name, sizeof name, "%s/save%06lld", Main::SAVES_DIR, static_cast<long long>(i + 1));
        if (i % LINKS_A_FILE == 0) {
            source = name;
            kit::Files::writeText(source, "a slot");
        } else if (::link(source.c_str(), name) != 0) {
            std::abort();
        }
    }
}

void BM_NewGameKeepsTheAutosaveAside(benchmark::State& state) {
    fillSaves(state.range(0));
    const std::string autosave = std::string(Main::SAVES_DIR) + "/" + Main::AUTOSAVE;
    for (auto _ : state) {
        state.PauseTiming();
        kit::Files::writeText(autosave, "the last game");
        state.ResumeTiming();
        KeptAutosaves::checkKeepable(Main::SAVES_DIR);
        KeptAutosaves::keepAside(Main::SAVES_DIR);
    }
}
BENCHMARK(BM_NewGameKeepsTheAutosaveAside)->Arg(0)->Arg(1000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
