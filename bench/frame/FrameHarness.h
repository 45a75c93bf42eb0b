#pragma once
// FrameHarness: the game controller on a headless stage of a given size, stepped frame
// after frame for the frame benchmarks (one file per view beside this one:
// TitleFrames.cpp, BattleFrames.cpp, ...). A frame is the game's logic (one ENTER_FRAME
// with the work it posts) and bringing the stage's framebuffer up to date, repainting
// what changed as the window does; handing it to a window is not part of it.
//
//   void BM_MyView(benchmark::State& state) {
//       FrameHarness harness(640, 448);     // the controller, on its splash screen
//       harness.toTitle();                  // then lead it to the view to measure
//       ...                                 // (through real clicks and keys on harness.headless)
//       for (auto _ : state) harness.frame();
//       harness.report(state);              // adds the share of a core at 24 frames a second
//   }
//   BENCHMARK(BM_MyView)->Unit(benchmark::kMillisecond);
// A "Rested" twin calls FrameHarness::rest(state) before each frame: frames as the
// running game pays them, their caches gone cold between one and the next.
//
// Run frame_bench from the build folder, which is the game's run folder; the game then
// plays in a folder of its own (BenchFolder), so its saves and settings never reach the
// player's. The harness owns its stage and controller; both go when it does.
// With QUORVELD_FRAME_SHOTS naming a folder, shot() writes each view's first measured
// frame there as "<view>-<width>x<height>.png", for a look at every screen.
#include <benchmark/benchmark.h>

#include <cxxabi.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "../BenchFolder.h"
#include "kit/HeadlessStage.h"
#include "kit/SettingsStore.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Window.h"

// Every program that uses the harness plays in its own folder from its start, before any
// benchmark touches a file.
inline const std::filesystem::path& benchFolder = BenchFolder::enter();

class FrameHarness {
public:
    static constexpr double GAME_FPS = 24;
    // Frames allowed for reaching a view before the harness gives up.
    static constexpr int MAX_LEAD_FRAMES = 1000;

    FrameHarness(int width, int height) : width(width), height(height) {
        BenchFolder::enter();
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

    // From the title, a new game's world map (tutorial off, a deity of good alignment
    // with its first follower); false if the map never came.
    bool toMap() {
        if (!toTitle()) return false;
        Main::SHOW_HELP = 999;
        Main::instance->initPlayer("Bench", 0, 2, 12);
        return until(Main::isMap) && (steps(30), true);
    }

    // Steps frames until done() holds; false if it never did.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < MAX_LEAD_FRAMES; ++i) {
            if (done()) return true;
            step();
        }
        return false;
    }
    void steps(int n) {
        if (watch.over <= 0) return headless->step(n);
        for (int i = 0; i < n; ++i) step();
    }

    // A long play's watch for frames a player would feel: with `over` above 0, each frame
    // stepped through steps() and until() is timed (its logic, by the main thread's CPU
    // time, which other work on the machine does not stretch; on a virtual machine that
    // reports no stolen time, the time its host takes the core away counts in), and those
    // slower than that are kept with the view and the window on top when they came.
    // Of a slow frame, beside its CPU time: how much of it the kernel spent for the thread
    // (page faults, memory made ready), the faults, the times the thread was put off the
    // core, the view it began in, and when it ended by the monotonic clock (as a profiler's
    // samples are stamped).
    struct SlowFrame {
        double ms;
        int ct;
        std::string view;
        double systemMs = 0;
        long minorFaults = 0, majorFaults = 0, switchedOut = 0;
        std::string before;
        double endSeconds = 0;
    };
    struct Watch {
        double over = 0;
        double slowest = 0;
        std::vector<SlowFrame> slow;
    } watch;

    // Writes the frame on show into the shots folder, when one is named.
    void shot(const std::string& view) { shot(*headless, view, width, height); }
    static void shot(kit::HeadlessStage& stage, const std::string& view, int width, int height) {
        const char* folder = std::getenv("QUORVELD_FRAME_SHOTS");
        if (!folder || !*folder) return;
        std::filesystem::create_directories(folder);
        auto name = view + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        stage.savePng((std::filesystem::path(folder) / name).string());
    }

    // One frame: the game's logic, then rendering into the framebuffer.
    void frame() {
        headless->step();
        benchmark::DoNotOptimize(headless->render());
    }

    // The rest the running game takes between two frames, outside the timing. Frames timed
    // back to back find their pixels and pictures in the caches; after a rest, as in the
    // game, much of that is fetched again, and a frame can cost half as much again or more.
    static void rest(benchmark::State& state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(1e6 / GAME_FPS)));
        state.ResumeTiming();
    }
    // Frames timed one rest apart: as many as a few seconds of the game.
    static constexpr int RESTED_FRAMES = 120;
    // Frames painted before those are timed, as the game has painted them before a player
    // rests on a view: the first paints the whole screen and makes its layers, as costly
    // as dozens of frames at rest, and would weigh on so few.
    static constexpr int SETTLING_FRAMES = 24;

    // Adds the share of one core the game takes at its frame rate (0.12 is 12%): the
    // frame's time times the frames per second.
    static void report(benchmark::State& state) {
        state.counters["core_at_24fps"] = benchmark::Counter(
            1 / GAME_FPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    const int width, height;
    std::unique_ptr<kit::HeadlessStage> headless;
    std::shared_ptr<Main> controller;

    static double threadCpuMs() {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
    }

private:
    void step() {
        if (watch.over <= 0) return headless->step();
        const double start = threadCpuMs();
        const int ct = Main::ct;
        const Usage used = usage();
        const void* view = Main::instance ? Main::instance->getView() : nullptr;
        headless->step();
        const double ms = threadCpuMs() - start;
        watch.slowest = std::max(watch.slowest, ms);
        if (ms <= watch.over) return;
        const Usage now = usage();
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        const bool sameView = Main::instance && Main::instance->getView() == view;
        watch.slow.push_back({ms, ct, onShow(), now.systemMs - used.systemMs, now.minorFaults - used.minorFaults,
                              now.majorFaults - used.majorFaults, now.switchedOut - used.switchedOut,
                              sameView ? "the same view" : "another view", double(t.tv_sec) + double(t.tv_nsec) * 1e-9});
    }

    struct Usage {
        double systemMs;
        long minorFaults, majorFaults, switchedOut;
    };
    static Usage usage() {
        rusage u{};
        ::getrusage(RUSAGE_THREAD, &u);
        return {double(u.ru_stime.tv_sec) * 1e3 + double(u.ru_stime.tv_usec) * 1e-3, u.ru_minflt, u.ru_majflt, u.ru_nivcsw};
    }

    // The view's class, and the top window's, as the compiler names them.
    static std::string onShow() {
        auto name = [](const auto* object) -> std::string {
            if (!object) return "none";
            int status = 0;
            char* plain = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
            std::string s = status == 0 && plain ? plain : typeid(*object).name();
            std::free(plain);
            return s;
        };
        std::string s = Main::instance ? name(Main::instance->getView()) : "no game";
        if (!Main::menus.empty()) s += " under " + name(Main::menus.back().get());
        return s;
    }

    static void resetStatics() {
        Main::ct = 0;
        Main::menus.clear();
        Main::open_menu.reset();
    }
};
