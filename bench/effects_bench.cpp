// The effects' frame costs on the headless stage: a full snowfall stepped and drawn, and
// the torch pair with its glows over the battlefield. Run from the run folder so the
// battle sheet is found; without it the pictures draw nothing and only the logic counts.
#include <benchmark/benchmark.h>

#include "effects/Snow.h"
#include "effects/Torches.h"
#include "kit/HeadlessStage.h"
#include "kit/Random.h"

namespace {

std::shared_ptr<kit::Sprite> screen(kit::HeadlessStage& hs) {
    auto s = hs.stage().addChild(std::make_shared<kit::Sprite>());
    s->scaleX = s->scaleY = 2;
    return s;
}

void BM_SnowfallFrame(benchmark::State& state) {
    kit::Random::seed(1);
    kit::HeadlessStage hs(640, 448);
    screen(hs)->addChild(std::make_shared<Snow>(320, 224, Snow::Options{.power = 10}));
    hs.stage().enterFrame();
    for (int i = 0; i < 30; ++i) hs.stage().enterFrame();  // up to the cap of 150
    for (auto _ : state) {
        hs.stage().enterFrame();
        benchmark::DoNotOptimize(&hs.render());
    }
}
BENCHMARK(BM_SnowfallFrame)->Unit(benchmark::kMillisecond);

void BM_TorchesFrame(benchmark::State& state) {
    kit::HeadlessStage hs(640, 448);
    screen(hs)->addChild(std::make_shared<Torches>());
    for (auto _ : state) {
        hs.stage().enterFrame();
        benchmark::DoNotOptimize(&hs.render());
    }
}
BENCHMARK(BM_TorchesFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
