#pragma once
// FrameHarness: the game controller on a headless stage of a given size, stepped frame
// after frame for the frame benchmarks (one file per view beside this one:
// TitleFrames.cpp, BattleFrames.cpp, ...). A frame is the game's logic (one ENTER_FRAME
// with the work it posts) and the rendering of the whole tree into the stage's
// framebuffer; presenting it in a window is not part of it.
//
//   void BM_MyView(benchmark::State& state) {
//       FrameHarness harness(640, 448);     // the controller, on its splash screen
//       harness.toTitle();                  // then lead it to the view to measure
//       ...                                 // (through real clicks and keys on harness.headless)
//       for (auto _ : state) harness.frame();
//       harness.report(state);              // adds the share of a core at 24 frames a second
//   }
//   BENCHMARK(BM_MyView)->Unit(benchmark::kMillisecond);
//
// Run frame_bench from the build folder, which is the game's run folder. Settings go to
// "bench-settings" there. The harness owns its stage and controller; both go when it does.
#include <benchmark/benchmark.h>

#include <memory>

#include "Main.h"
#include "MainMenu.h"
#include "kit/HeadlessStage.h"
#include "kit/SettingsStore.h"

class FrameHarness {
public:
    static constexpr double GAME_FPS = 24;
    // Frames allowed for reaching a view before the harness gives up.
    static constexpr int MAX_LEAD_FRAMES = 1000;

    FrameHarness(int width, int height) {
        kit::SettingsStore::setFolder("bench-settings");
        resetStatics();
        headless = std::make_unique<kit::HeadlessStage>(width, height);
        controller = Main::start(headless->stage());
    }
    ~FrameHarness() {
        controller.reset();  // the stage holds the controller until the stage goes
        headless.reset();
        resetStatics();
    }
    FrameHarness(const FrameHarness&) = delete;
    FrameHarness& operator=(const FrameHarness&) = delete;

    // Steps frames through the splash until the title screen is the view; false if it
    // never came.
    bool toTitle() {
        for (int i = 0; i < MAX_LEAD_FRAMES; ++i) {
            if (Main::instance && dynamic_cast<MainMenu*>(Main::instance->getView())) return true;
            headless->step();
        }
        return false;
    }

    // One frame: the game's logic, then rendering into the framebuffer.
    void frame() {
        headless->step();
        benchmark::DoNotOptimize(headless->render());
    }

    // Adds the share of one core the game takes at its frame rate (0.12 is 12%): the
    // frame's time times the frames per second.
    static void report(benchmark::State& state) {
        state.counters["core_at_24fps"] = benchmark::Counter(
            1 / GAME_FPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    std::unique_ptr<kit::HeadlessStage> headless;
    std::shared_ptr<Main> controller;

private:
    static void resetStatics() {
        Main::ct = 0;
        Main::menus.clear();
        Main::open_menu.reset();
    }
};
