// The title screen, frame after frame: its lights, the choice box and the version line,
// at the default window and at full HD.
#include "FrameHarness.h"
#include "transition/Mosaic.h"

namespace {

void titleFrames(benchmark::State& state) {
    FrameHarness harness(int(state.range(0)), int(state.range(1)));
    if (!harness.toTitle()) {
        state.SkipWithError("the title screen never showed");
        return;
    }
    harness.steps(transition::Mosaic::FRAMES + 1);  // the fade from the splash
    harness.shot("Title");
    for (auto _ : state) harness.frame();
    FrameHarness::report(state);
}

} // namespace

BENCHMARK(titleFrames)->Name("TitleScreen")->Args({640, 448})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
