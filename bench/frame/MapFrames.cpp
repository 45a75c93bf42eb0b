// The world map, dragged: a new game's map with its markers and objective line while
// the player drags it back and forth, so every frame scrolls and glides the picture, at
// the game's window size and at full HD.
#include "FrameHarness.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"

namespace {

constexpr int GOOD = 2, FIRST_KIND = 12;
constexpr double SWEEP = 120;  // stage pixels one way before the drag turns back
constexpr double STEP = 8;     // stage pixels the pointer moves a frame

void BM_WorldMapDragged(benchmark::State& state) {
    FrameHarness harness(int(state.range(0)), int(state.range(1)));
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
    double x = harness.width / 2.0, y = harness.height / 2.0, dir = -1, travelled = 0;
    double zoom = harness.height / 448.0;  // the same sweep on the logical screen at either size
    harness.shot("WorldMap");
    harness.headless->mouseDown(x, y);
    for (auto _ : state) {
        x += dir * STEP * zoom;
        travelled += STEP * zoom;
        if (travelled >= SWEEP * zoom) {
            travelled = 0;
            dir = -dir;
        }
        harness.headless->mouseMove(x, y);
        harness.frame();
    }
    harness.headless->mouseUp(x, y);
    harness.report(state);
}
BENCHMARK(BM_WorldMapDragged)->Args({640, 448})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
