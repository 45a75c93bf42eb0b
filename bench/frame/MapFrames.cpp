// The world map, dragged: a new game's map with its markers and objective line while
// the player drags it back and forth, so every frame scrolls and glides the picture.
#include "FrameHarness.h"
#include "map/MapRenderer.h"

namespace {

constexpr int GOOD = 2, FIRST_KIND = 12;
constexpr double SWEEP = 120;  // stage pixels one way before the drag turns back
constexpr double STEP = 8;     // stage pixels the pointer moves a frame

void BM_WorldMapDragged(benchmark::State& state) {
    FrameHarness harness(640, 448);
    if (!harness.toTitle()) {
        state.SkipWithError("the title screen never came");
        return;
    }
    Main::SHOW_HELP = 999;
    Main::instance->initPlayer("Bench", 0, GOOD, FIRST_KIND);
    for (int i = 0; i < 30; ++i) harness.frame();
    if (!Main::isMap()) {
        state.SkipWithError("the world map is not the view");
        return;
    }
    double x = 320, y = 240, dir = -1, travelled = 0;
    harness.headless->mouseDown(x, y);
    for (auto _ : state) {
        x += dir * STEP;
        travelled += STEP;
        if (travelled >= SWEEP) {
            travelled = 0;
            dir = -dir;
        }
        harness.headless->mouseMove(x, y);
        harness.frame();
    }
    harness.headless->mouseUp(x, y);
    harness.report(state);
}
BENCHMARK(BM_WorldMapDragged)->Unit(benchmark::kMillisecond);

} // namespace
