// The frames in which the game meets files that are not what it expects, each case
// played as a player meets it: the load screen over slots that are FIFOs, devices,
// folders or larger than any save; the load screen over twenty real saves padded with
// zeros to 60 MB; a start-up to the title on a settings file that is a FIFO, a device,
// far too large or damaged; and the lab's designer finishing a kind while the file of
// designed kinds is a folder. Each reports the slowest frame of its case
// ("slowest_frame_ms", aim under 100 ms) and the bytes read from files ("bytes_read").
// Files are made in the benchmark's own folder (BenchFolder) and removed after.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "FrameHarness.h"
#include "kit/Files.h"
#include "map/MapLab.h"
#include "ui/lab/CreateFollower.h"

namespace {

namespace fs = std::filesystem;

constexpr int SETTLE = 24;  // frames for the screen to come and slide in
constexpr int LARGE_SLOTS = 20;
constexpr uintmax_t PADDED = 60u << 20;
constexpr int LOAD_GAME = 1;  // the title screen's "Load Game"

// Times each frame given to it and keeps the slowest.
class FrameClock {
public:
    template <class F>
    void frame(F&& work) {
        auto t0 = std::chrono::steady_clock::now();
        work();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        slowest = std::max(slowest, ms);
    }
    void frames(FrameHarness& h, int n) {
        for (int i = 0; i < n; ++i) frame([&] { h.frame(); });
    }
    double slowest = 0;
};

void report(benchmark::State& state, const FrameClock& clock, uint64_t bytes) {
    state.counters["slowest_frame_ms"] = clock.slowest;
    state.counters["bytes_read"] = static_cast<double>(bytes);
}

std::string slotPath(const std::string& name) { return std::string(Main::SAVES_DIR) + "/" + name; }

// A compressed saved game of a new game on the world map.
kit::ByteArray realSave() {
    FrameHarness h(640, 448);
    if (!h.toMap()) return {};
    kit::ByteArray bytes;
    Main::save(bytes);
    bytes.compress();
    return bytes;
}

// Opens the load screen from the title and lets it settle, each frame timed.
void loadScreen(benchmark::State& state, const std::function<void()>& makeSlots) {
    BenchFolder::enter();  // before a file is touched: the slots are made and removed there
    FrameClock clock;
    uint64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(Main::SAVES_DIR);
        fs::create_directories(Main::SAVES_DIR);
        makeSlots();
        auto h = std::make_unique<FrameHarness>(640, 448);
        if (!h->toTitle()) return state.SkipWithError("the title screen never came");
        state.ResumeTiming();
        const uint64_t before = kit::Files::bytesRead();
        clock.frame([&] { dynamic_cast<MainMenu*>(Main::instance->getView())->onSelect(LOAD_GAME); });
        clock.frames(*h, SETTLE);
        bytes = kit::Files::bytesRead() - before;
        state.PauseTiming();
        if (Main::menus.empty()) return state.SkipWithError("the load screen never opened");
        h.reset();
        state.ResumeTiming();
    }
    fs::remove_all(Main::SAVES_DIR);
    report(state, clock, bytes);
}

void BM_LoadScreen_SlotsThatAreNoFiles(benchmark::State& state) {
    loadScreen(state, [] {
        ::mkfifo(slotPath("fifo").c_str(), 0644);
        fs::create_symlink("/dev/zero", slotPath("zero"));
        fs::create_directory(slotPath("folder"));
        kit::Files::writeText(slotPath("huge"), "x");
        fs::resize_file(slotPath("huge"), kit::ByteArray::MAX_INFLATED + 1);
    });
}
BENCHMARK(BM_LoadScreen_SlotsThatAreNoFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadScreen_TwentySavesPaddedTo60MB(benchmark::State& state) {
    static const kit::ByteArray save = realSave();
    loadScreen(state, [] {
        for (int i = 0; i < LARGE_SLOTS; ++i) {
            std::string path = slotPath("padded" + std::to_string(i));
            kit::Files::writeBytes(path, save);
            fs::resize_file(path, PADDED);  // sparse zeros after the save
        }
    });
}
BENCHMARK(BM_LoadScreen_TwentySavesPaddedTo60MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the controller's start to the title screen on a settings file made beforehand;
// the start itself counts as a frame (the catalogues, loaded once a process, are not).
void startUp(benchmark::State& state, const std::function<void(const std::string&)>& makeSettings) {
    FrameClock clock;
    uint64_t bytes = 0;
    int run = 0;
    {
        // The catalogues load once a process, on the first way to the title: not timed here.
        FrameHarness warm(640, 448);
        warm.toTitle();
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Stores are opened once a folder: each run gets one of its own.
        fs::path folder = BenchFolder::enter() / ("odd-settings-" + std::to_string(run++));
        fs::create_directories(folder);
        makeSettings((folder / "settings").string());
        kit::SettingsStore::setFolder(folder.string());
        std::unique_ptr<FrameHarness> h;
        state.ResumeTiming();
        const uint64_t before = kit::Files::bytesRead();
        clock.frame([&] { h = std::make_unique<FrameHarness>(640, 448); });
        for (int i = 0; i < FrameHarness::MAX_LEAD_FRAMES && !dynamic_cast<MainMenu*>(Main::instance->getView()); ++i)
            clock.frame([&] { h->frame(); });
        clock.frames(*h, SETTLE);
        bytes = kit::Files::bytesRead() - before;
        state.PauseTiming();
        h.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    kit::SettingsStore::setFolder((BenchFolder::enter() / "settings").string());
    report(state, clock, bytes);
}

// For comparison: a sound settings file.
void BM_StartUp_SettingsSound(benchmark::State& state) {
    startUp(state, [](const std::string& f) { kit::Files::writeText(f, "kit-settings 1\nbattle_speed\tn\t40\n"); });
}
BENCHMARK(BM_StartUp_SettingsSound)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartUp_SettingsFifo(benchmark::State& state) {
    startUp(state, [](const std::string& f) { ::mkfifo(f.c_str(), 0644); });
}
BENCHMARK(BM_StartUp_SettingsFifo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartUp_SettingsDevice(benchmark::State& state) {
    startUp(state, [](const std::string& f) { fs::create_symlink("/dev/zero", f); });
}
BENCHMARK(BM_StartUp_SettingsDevice)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartUp_SettingsOversized(benchmark::State& state) {
    startUp(state, [](const std::string& f) {
        kit::Files::writeText(f, "kit-settings 1\n");
        fs::resize_file(f, 512u << 20);
    });
}
BENCHMARK(BM_StartUp_SettingsOversized)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartUp_SettingsDamaged(benchmark::State& state) {
    startUp(state, [](const std::string& f) {
        kit::Files::writeText(f, "kit-settings 1\nbattle_speed\tn\t40\n\x01\x02 binary\nhelp\tn\t1e308\nbgm_vol\tn\t0.");
    });
}
BENCHMARK(BM_StartUp_SettingsDamaged)->Unit(benchmark::kMillisecond)->Iterations(3);

// The designer's "Done" while the file of designed kinds is a folder: the frame that
// refuses the kind and the frames of the message coming in.
void BM_Lab_KindsFileIsAFolder(benchmark::State& state) {
    BenchFolder::enter();
    FrameClock clock;
    uint64_t bytes = 0;
    const std::string kinds = std::string(Main::DATA_DIR) + "/custom_followers";
    for (auto _ : state) {
        state.PauseTiming();
        fs::create_directories(kinds);
        auto h = std::make_unique<FrameHarness>(640, 448);
        if (!h->toMap()) return state.SkipWithError("the world map never came");
        auto designer = std::make_shared<ui::CreateFollower>(&map::MapLab::addFollower);
        Main::openMenuLater(designer);
        h->steps(SETTLE);
        designer->type->hp = designer->type->skl = designer->type->def = 10;
        designer->setDifficulty();
        const int gold = Main::gold;
        state.ResumeTiming();
        const uint64_t before = kit::Files::bytesRead();
        clock.frame([&] { designer->done(); });
        clock.frames(*h, SETTLE);
        bytes = kit::Files::bytesRead() - before;
        state.PauseTiming();
        if (Main::gold != gold) return state.SkipWithError("gold was taken");
        h.reset();
        fs::remove_all(kinds);
        state.ResumeTiming();
    }
    report(state, clock, bytes);
}
BENCHMARK(BM_Lab_KindsFileIsAFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
