// The display list's own costs: sending a frame through a busy tree, finding
// the object under the pointer, and drawing a screen of sprites.
#include <benchmark/benchmark.h>

#include "kit/HeadlessStage.h"
#include "kit/Sprite.h"

namespace {

// The handler only counts, so the frame benchmark measures the dispatch and not the listeners'
// work.
struct Ticker : kit::Sprite {
    long ticks = 0;
    void tick(kit::Event&) { ++ticks; }
};

// `groups` containers of `each` 16×16 filled sprites laid out on a grid.
void populate(kit::Stage& stage, int groups, int each, bool listen) {
    for (int g = 0; g < groups; ++g) {
        auto group = stage.addChild(std::make_shared<kit::Sprite>());
        for (int i = 0; i < each; ++i) {
            auto t = group->addChild(std::make_shared<Ticker>());
            int n = g * each + i;
            t->x = (n % 40) * 16;
            // The grid is 40 by 28 cells, which fills 640 by 448. From sprite 1120 on it starts
            // over at the top: 1125 lands at x 80, y 0, over sprite 5.
            t->y = (n / 40) % 28 * 16;
            t->graphics().beginFill(0x336699 + n, 0.5);
            t->graphics().drawRect(0, 0, 16, 16);
            t->graphics().endFill();
            if (listen) t->addEventListener(kit::Event::ENTER_FRAME, t.get(), &Ticker::tick);
        }
    }
}

void BM_FrameThroughTree(benchmark::State& state) {
    kit::HeadlessStage hs(640, 448);
    // The argument is the total number of sprites, shared among 100 groups: 500 gives 5 each. It
    // must be a multiple of 100, or the item count below is too high.
    populate(hs.stage(), 100, static_cast<int>(state.range(0)) / 100, true);
    for (auto _ : state) hs.stage().enterFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameThroughTree)->Arg(500)->Arg(2000);

void BM_MouseTarget(benchmark::State& state) {
    kit::HeadlessStage hs(640, 448);
    populate(hs.stage(), 100, static_cast<int>(state.range(0)) / 100, false);
    double x = 0;
    for (auto _ : state) {
        // Sweeps the pointer along one line in steps of 7.5, going back to 0 after 645, just past
        // the right edge. The line y 200.5 crosses grid row 12: with 500 sprites only its left
        // half is filled, so hits and misses both count, while with 2000 each cell of it holds
        // two.
        x = x >= 639 ? 0 : x + 7.5;
        benchmark::DoNotOptimize(hs.stage().mouseTarget(x, 200.5));
    }
}
BENCHMARK(BM_MouseTarget)->Arg(500)->Arg(2000);

void BM_RenderScreenOfSprites(benchmark::State& state) {
    kit::HeadlessStage hs(640, 448);
    populate(hs.stage(), 10, static_cast<int>(state.range(0)) / 10, false);
    // No frame event is sent in the loop, so drawing alone is timed.
    for (auto _ : state) benchmark::DoNotOptimize(&hs.render());
}
BENCHMARK(BM_RenderScreenOfSprites)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
