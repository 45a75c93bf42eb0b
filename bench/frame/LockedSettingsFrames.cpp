// Frames while another process holds the settings folder's lock for a minute, as a second
// copy of the game stopped in the middle of its write would (a child process of the
// benchmark holds it for the case's length, and is ended after; the system's flock(1)): a drag of the options
// window's speed slider, its press, its moves and its release, and a run of tutorial steps.
// Each reports the slowest frame ("slowest_frame_ms", aim under 42 ms: one frame at 24
// frames a second), the most of the main thread's own time a frame took
// ("slowest_frame_cpu_ms"), the frames, whether the child held the lock ("lock_held") and
// whether the change reached the file within a second of frames after it let go
// ("landed_after"). For
// comparison, the same frames with the folder free ("_Free").
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "FrameClock.h"
#include "FrameHarness.h"
#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "ui/options/OptionsMenu.h"
#include "ui/options/SpeedSlider.h"

namespace {

namespace fs = std::filesystem;

constexpr int SETTLE = 24;        // frames for a window to come and slide in
constexpr int OPTIONS = 2;        // the title screen's "Options"
constexpr unsigned HOLD_SECONDS = 60;
constexpr int DRAG_MOVES = 9;
constexpr int FIRST_STEP = 5, LAST_STEP = 14;  // the battle's tutorial steps

// A child process holding a folder's lock until it is ended (or HOLD_SECONDS pass): the
// system's flock(1) running sleep, in a process group of its own. It is started with
// posix_spawn, not a fork of this process, whose pages would then be copied at every
// write of the frames measured.
class LockHolder {
public:
    explicit LockHolder(const fs::path& folder) {
        posix_spawnattr_t attr;
        ::posix_spawnattr_init(&attr);
        ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup(&attr, 0);
        const std::string path = folder.string(), seconds = std::to_string(HOLD_SECONDS);
        // -o: the lock stays with flock itself, so it is free once flock has ended.
        const char* argv[] = {"flock", "-o", "-x", path.c_str(), "sleep", seconds.c_str(), nullptr};
        if (::posix_spawnp(&child_, "flock", nullptr, &attr, const_cast<char* const*>(argv), environ) != 0) child_ = -1;
        ::posix_spawnattr_destroy(&attr);
        held_ = child_ > 0 && awaitHeld(path);
    }
    ~LockHolder() { letGo(); }
    void letGo() {
        if (child_ <= 0) return;
        ::kill(-child_, SIGKILL);  // flock and its sleep
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }
    bool held() const { return held_; }

private:
    // Whether the lock is taken within a few seconds: a try of our own is refused.
    static bool awaitHeld(const std::string& folder) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool taken = false;
        for (int i = 0; fd >= 0 && i < AWAIT_TRIES && !taken; ++i) {
            taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (!taken) {
                ::flock(fd, LOCK_UN);
                ::usleep(AWAIT_STEP_US);
            }
        }
        if (fd >= 0) ::close(fd);
        return taken;
    }
    static constexpr int AWAIT_TRIES = 300, AWAIT_STEP_US = 10000;

    pid_t child_ = -1;
    bool held_ = false;
};

using Act = std::function<void(FrameHarness&, FrameClock&)>;

// The game on its title screen with settings of its own, the lock taken by a child (when
// hold), and the frames `act` times; then the child ends and one more frame lets the
// change land.
void whileSettingsHeld(benchmark::State& state, const Act& act, const char* key, double expected, bool hold) {
    static int run = 0;  // stores are opened once a path: each run gets a folder of its own
    FrameClock clock;
    double held = 0, landed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = BenchFolder::enter() / ("locked-settings-" + std::to_string(run++));
        fs::create_directories(folder);
        kit::SettingsStore::setFolder(folder.string());
        kit::Files::writeText((folder / "settings").string(), "kit-settings 1\nhelp\tn\t4\n");
        auto h = std::make_unique<FrameHarness>(640, 448);
        if (!h->toTitle()) return state.SkipWithError("the title screen never came");
        h->steps(SETTLE);
        std::optional<LockHolder> other;
        if (hold) other.emplace(folder);
        held = other && other->held() ? 1 : 0;
        state.ResumeTiming();
        act(*h, clock);
        clock.frames_of(*h, SETTLE);
        state.PauseTiming();
        other.reset();
        const std::string file = (folder / "settings").string();
        landed = 0;
        for (int i = 0; i < SETTLE && !landed; ++i) {
            h->frame();
            landed = kit::SettingsStore(file).get(key).toNumber() == expected ? 1 : 0;
        }
        h.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    kit::SettingsStore::setFolder((BenchFolder::enter() / "settings").string());
    state.counters["slowest_frame_ms"] = clock.slowest;
    state.counters["slowest_frame_cpu_ms"] = clock.slowestCpu;
    state.counters["frames"] = clock.frames;
    state.counters["lock_held"] = held;
    state.counters["landed_after"] = landed;
}

// The options window opened from the title, and its speed slider dragged from its slow end
// to its fast end in DRAG_MOVES moves, a frame each.
void speedDrag(FrameHarness& h, FrameClock& clock) {
    clock.frame([&] {
        dynamic_cast<MainMenu*>(Main::instance->getView())->onSelect(OPTIONS);
        h.frame();
    });
    clock.frames_of(h, SETTLE);
    auto* options = Main::menus.empty() ? nullptr : dynamic_cast<ui::OptionsMenu*>(Main::peekLast());
    ui::SpeedSlider* slider = nullptr;
    for (int i = 0; options && i < options->numChildren() && !slider; ++i)
        slider = dynamic_cast<ui::SpeedSlider*>(options->getChildAt(i));
    if (!slider) return;
    auto at = [&](int move) { return slider->localToGlobal({104.0 * move / DRAG_MOVES, 3}); };
    clock.frame([&] {
        h.headless->mouseDown(at(0).x, at(0).y);
        h.frame();
    });
    for (int move = 1; move <= DRAG_MOVES; ++move)
        clock.frame([&] {
            h.headless->mouseMove(at(move).x, at(move).y);
            h.frame();
        });
    clock.frame([&] {
        h.headless->mouseUp(at(DRAG_MOVES).x, at(DRAG_MOVES).y);
        h.frame();
    });
}

// The battle's tutorial steps, one a frame, as the battle screen takes them.
void tutorialSteps(FrameHarness& h, FrameClock& clock) {
    for (int step = FIRST_STEP; step <= LAST_STEP; ++step)
        clock.frame([&] {
            Main::setHelp(step);
            h.frame();
        });
}

void BM_LockedSettings_SpeedDrag(benchmark::State& s) { whileSettingsHeld(s, speedDrag, "battle_speed", 16, true); }
void BM_LockedSettings_SpeedDrag_Free(benchmark::State& s) { whileSettingsHeld(s, speedDrag, "battle_speed", 16, false); }
void BM_LockedSettings_TutorialSteps(benchmark::State& s) { whileSettingsHeld(s, tutorialSteps, "help", LAST_STEP, true); }
void BM_LockedSettings_TutorialSteps_Free(benchmark::State& s) {
    whileSettingsHeld(s, tutorialSteps, "help", LAST_STEP, false);
}
BENCHMARK(BM_LockedSettings_SpeedDrag)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LockedSettings_SpeedDrag_Free)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LockedSettings_TutorialSteps)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LockedSettings_TutorialSteps_Free)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
