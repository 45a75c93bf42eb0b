// The title screen, frame after frame: its lights, the choice box and the version line,
// at the default window and at full HD; back to back, and rested as in the running game.
#include "FrameHarness.h"
#include "transition/Mosaic.h"

namespace {

void titleFrames(benchmark::State& state, bool rested) {
    FrameHarness harness(int(state.range(0)), int(state.range(1)));
    if (!harness.toTitle()) {
        state.SkipWithError("the title screen never showed");
        return;
    }
    harness.steps(transition::Mosaic::FRAMES + 1);  // the fade from the splash
    if (!rested) harness.shot("Title");
    for (int i = 0; rested && i < FrameHarness::SETTLING_FRAMES; ++i) harness.frame();
    for (auto _ : state) {
        if (rested) FrameHarness::rest(state);
        harness.frame();
    }
    FrameHarness::report(state);
}

} // namespace

BENCHMARK_CAPTURE(titleFrames, hot, false)
    ->Name("TitleScreen")
    ->Args({640, 448})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleFrames, rested, true)
    ->Name("TitleScreenRested")
    ->Args({640, 448})
    ->Args({1920, 1080})
    ->Iterations(FrameHarness::RESTED_FRAMES)
    ->Unit(benchmark::kMillisecond);
