// More frames in which the game meets files that are not what it expects, beside
// OddFilesFrames.cpp: the load and save screens over a hundred thousand slots (once they
// are listed, scrolled to the far end at once, as a long fling would take them), slots whose play time no
// clock could reach, and the options window writing to a settings file the player made
// read-only, into a settings folder that cannot be made, or onto a full disk. Each
// reports the slowest frame ("slowest_frame_ms", aim under 100 ms), the most time of its
// own a frame took of the main thread ("slowest_frame_cpu_ms": a machine busy with other
// work stretches the first, not this), the frames it took and how far the process's
// peak resident memory rose ("peak_rss_rise_MB"). Last, the check of the game's files
// before its window opens, on the files as built and on each kind of damage ("check_ms":
// the wait before the game starts, or before it says why it cannot).
// Files are made in the benchmark's own folder (BenchFolder) before the timing starts and
// removed after. A folder that cannot be written is one whose place a file takes: a
// permission would not stop a benchmark run by root.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "FrameClock.h"
#include "FrameHarness.h"
#include "PeakMemory.h"
#include "kit/Files.h"
#include "shell/GameFiles.h"
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"
#include "tessary/SlotFolderList.h"
#include "ui/ChoiceDialog.h"
#include "ui/DragScrollWindow.h"
#include "ui/Text.h"
#include "ui/options/AudioControl.h"
#include "ui/options/OptionsMenu.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int MANY_SLOTS = 100000;
constexpr int SETTLE = 24;           // frames for a window to come and slide in
constexpr int AFTER_FLING = 72;      // frames of the list's glide to its end, and after
constexpr int MOST_LISTING = 3000;   // frames a listing may take on the busiest machine
constexpr int LOAD_GAME = 1, OPTIONS = 2;  // the title screen's choices
constexpr int PAUSE_SAVE = 7;              // the pause menu's "Save Game"
// Play times of about 295 billion years and of 3.4e22 seconds, as a damaged or hostile
// head may hold them.
constexpr float ABSURD_TIMES[] = {9.3e18f, 3.4e22f};

void report(benchmark::State& state, const FrameClock& clock, double rise) {
    state.counters["slowest_frame_ms"] = clock.slowest;
    state.counters["slowest_frame_cpu_ms"] = clock.slowestCpu;
    state.counters["frames"] = clock.frames;
    state.counters["peak_rss_rise_MB"] = rise / (1 << 20);
}

std::string slotPath(const std::string& name) { return std::string(Main::SAVES_DIR) + "/" + name; }

// The running game's saved stream, compressed as a slot holds it.
kit::ByteArray currentSave() {
    kit::ByteArray bytes;
    Main::save(bytes);
    bytes.compress();
    return bytes;
}

// A compressed saved game of a new game on the world map, with its play time set.
kit::ByteArray realSave(float playTime = -1) {
    FrameHarness h(640, 448);
    if (!h.toMap()) return {};
    if (playTime >= 0) Main::loadTime = playTime, Main::stTime = Main::getTime();
    return currentSave();
}

void freshSaves() {
    fs::remove_all(Main::SAVES_DIR);
    fs::create_directories(Main::SAVES_DIR);
}

// Ends a run over the saves folder: what the case made the game hold, then the game let
// go and the folder emptied, out of the timing.
double endSavesRun(benchmark::State& state, std::unique_ptr<FrameHarness>& h, double before) {
    state.PauseTiming();
    const double rise = peakMemoryBytes() - before;
    h.reset();
    freshSaves();
    state.ResumeTiming();
    return rise;
}

// save001 ... save100000, each the same save: a file of its own every LINKS_A_FILE names
// and hard links to it between (the most a file system may allow one file), so that the
// case costs no disk.
void writeManySlots(const kit::ByteArray& save) {
    constexpr int LINKS_A_FILE = 50000;
    freshSaves();
    char name[32];
    std::string source;
    for (int i = 1; i <= MANY_SLOTS; ++i) {
        std::snprintf(name, sizeof name, "save%03d", i);
        if ((i - 1) % LINKS_A_FILE == 0) {
            source = slotPath(name);
            kit::Files::writeBytes(source, save);
        } else if (::link(source.c_str(), slotPath(name).c_str()) != 0) {
            std::abort();
        }
    }
}

// The top window as a scrolling list, or none.
ui::DragScrollWindow* topList() {
    return Main::menus.empty() ? nullptr : dynamic_cast<ui::DragScrollWindow*>(Main::peekLast());
}

// Runs the frames until the slot list on top has listed its folder, as a player waits for
// the slots to show before scrolling them (on a busy machine, past the frames the window
// takes to come); answers whether it did.
bool awaitListed(FrameHarness& h, FrameClock& clock) {
    for (int i = 0; i < MOST_LISTING; ++i) {
        auto* list = dynamic_cast<ui::SlotFolderList*>(topList());
        if (!list) return false;
        if (list->listed()) return true;
        clock.frame([&] { h.frame(); });
    }
    return false;
}

// Flings the list on top to the end of its content, as far as one drag of the pointer
// goes, then runs the frames while it glides there and settles.
void flingToEnd(FrameHarness& h, FrameClock& clock) {
    constexpr double FAR = 1e7;
    if (auto* list = topList()) {
        auto from = list->localToGlobal({150, 60});
        clock.frame([&] {
            h.headless->mouseDown(from.x, from.y);
            h.headless->mouseMove(from.x, from.y - FAR);
            h.headless->mouseUp(from.x, from.y - FAR);
            h.frame();
        });
    }
    clock.frames_of(h, AFTER_FLING);
}

void BM_LoadScreen_100000Slots(benchmark::State& state) {
    BenchFolder::enter();
    static const kit::ByteArray save = realSave();
    FrameClock clock;
    double rise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeManySlots(save);
        auto h = std::make_unique<FrameHarness>(640, 448);
        if (!h->toTitle()) return state.SkipWithError("the title screen never came");
        resetPeakMemory();
        const double before = peakMemoryBytes();
        state.ResumeTiming();
        clock.frame([&] { dynamic_cast<MainMenu*>(Main::instance->getView())->onSelect(LOAD_GAME); });
        clock.frames_of(*h, SETTLE);
        if (!dynamic_cast<ui::LoadGame*>(topList())) return state.SkipWithError("the load screen never opened");
        if (!awaitListed(*h, clock)) return state.SkipWithError("the slots were never listed");
        flingToEnd(*h, clock);
        rise = endSavesRun(state, h, before);
    }
    report(state, clock, rise);
}
BENCHMARK(BM_LoadScreen_100000Slots)->Unit(benchmark::kMillisecond)->Iterations(1);

// The save screen from the pause menu over save001 ... save100000, then "New Save Slot".
void BM_SaveScreen_100000Slots(benchmark::State& state) {
    BenchFolder::enter();
    static const kit::ByteArray save = realSave();
    FrameClock clock;
    double rise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeManySlots(save);
        auto h = std::make_unique<FrameHarness>(640, 448);
        if (!h->toMap()) return state.SkipWithError("the world map never came");
        Main::instance->openMenu();
        h->steps(6);
        auto* menu = Main::menus.empty() ? nullptr : dynamic_cast<ui::ChoiceDialog*>(Main::peekLast());
        if (!menu) return state.SkipWithError("the pause menu never opened");
        resetPeakMemory();
        const double before = peakMemoryBytes();
        state.ResumeTiming();
        auto entry = menu->entryText(PAUSE_SAVE).localToGlobal({5, 5});
        clock.frame([&] {
            h->headless->click(entry.x, entry.y);
            h->frame();
        });
        clock.frames_of(*h, SETTLE);
        auto* screen = dynamic_cast<ui::SaveGame*>(topList());
        if (!screen) return state.SkipWithError("the save screen never opened");
        if (!awaitListed(*h, clock)) return state.SkipWithError("the slots were never listed");
        flingToEnd(*h, clock);
        clock.frame([&] { screen->doSave(screen->newSlotName()); });
        clock.frames_of(*h, SETTLE);
        rise = endSavesRun(state, h, before);
    }
    report(state, clock, rise);
}
BENCHMARK(BM_SaveScreen_100000Slots)->Unit(benchmark::kMillisecond)->Iterations(1);

// The load screen over slots whose play time is past any the game can reach.
void BM_LoadScreen_AbsurdPlayTimes(benchmark::State& state) {
    BenchFolder::enter();
    FrameClock clock;
    double rise = 0;
    std::vector<kit::ByteArray> saves;
    for (float t : ABSURD_TIMES) saves.push_back(realSave(t));
    for (auto _ : state) {
        state.PauseTiming();
        freshSaves();
        for (size_t i = 0; i < saves.size(); ++i) kit::Files::writeBytes(slotPath("absurd" + std::to_string(i)), saves[i]);
        auto h = std::make_unique<FrameHarness>(640, 448);
        if (!h->toTitle()) return state.SkipWithError("the title screen never came");
        resetPeakMemory();
        const double before = peakMemoryBytes();
        state.ResumeTiming();
        clock.frame([&] { dynamic_cast<MainMenu*>(Main::instance->getView())->onSelect(LOAD_GAME); });
        clock.frames_of(*h, SETTLE);
        rise = endSavesRun(state, h, before);
    }
    report(state, clock, rise);
}
BENCHMARK(BM_LoadScreen_AbsurdPlayTimes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The options window from the title: the settings made as the case says (music at full
// volume), then the music turned down to a fifth by a press on its first bar and the
// frames after (a message may come).
void optionsChange(benchmark::State& state, const std::function<void(const fs::path&)>& makeSettings,
                   const std::function<void()>& beforeChange = [] {}) {
    static int run = 0;  // stores are opened once a path: each run gets a folder of its own
    FrameClock clock;
    double rise = 0, volume = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path folder = BenchFolder::enter() / ("options-" + std::to_string(run++));
        fs::create_directories(folder / "settings");
        kit::SettingsStore::setFolder((folder / "settings").string());
        kit::Files::writeText((folder / "settings" / "settings").string(), "kit-settings 1\nbgm_vol\tn\t1\n");
        makeSettings(folder);
        auto h = std::make_unique<FrameHarness>(640, 448);
        if (!h->toTitle()) return state.SkipWithError("the title screen never came");
        dynamic_cast<MainMenu*>(Main::instance->getView())->onSelect(OPTIONS);
        h->steps(SETTLE);
        auto* options = Main::menus.empty() ? nullptr : dynamic_cast<ui::OptionsMenu*>(Main::peekLast());
        if (!options) return state.SkipWithError("the options window never opened");
        ui::AudioControl* music = nullptr;
        for (int i = 0; i < options->numChildren() && !music; ++i)
            music = dynamic_cast<ui::AudioControl*>(options->getChildAt(i));
        auto at = music->localToGlobal({4, 10});  // the first of its five bars
        resetPeakMemory();
        const double before = peakMemoryBytes();
        beforeChange();
        state.ResumeTiming();
        clock.frame([&] {
            h->headless->click(at.x, at.y);
            h->frame();
        });
        clock.frames_of(*h, SETTLE);
        state.PauseTiming();
        rise = peakMemoryBytes() - before;
        volume = Main::BGM_VOL;
        h.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    kit::SettingsStore::setFolder((BenchFolder::enter() / "settings").string());
    report(state, clock, rise);
    state.counters["music_volume_after"] = volume;  // 1 when the change was not made
}

// For comparison: a settings file the game can write.
void BM_Options_SettingsWritable(benchmark::State& state) {
    optionsChange(state, [](const fs::path&) {});
}
BENCHMARK(BM_Options_SettingsWritable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Options_SettingsFileReadOnly(benchmark::State& state) {
    optionsChange(state, [](const fs::path& folder) {
        fs::permissions(folder / "settings" / "settings",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    });
}
BENCHMARK(BM_Options_SettingsFileReadOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// The store's folder is a file: nothing can be written under it.
void BM_Options_SettingsFolderIsAFile(benchmark::State& state) {
    optionsChange(state, [](const fs::path& folder) {
        fs::remove_all(folder / "settings");
        kit::Files::writeText((folder / "settings").string(), "not a folder");
    });
}
BENCHMARK(BM_Options_SettingsFolderIsAFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The disk fills up as the change is written.
void BM_Options_DiskFull(benchmark::State& state) {
    optionsChange(state, [](const fs::path&) {}, [] { kit::Files::failNextWriteAfter(0); });
}
BENCHMARK(BM_Options_DiskFull)->Unit(benchmark::kMillisecond)->Iterations(3);

// The start's check of the game's files in the benchmark's folder, with one of them
// damaged as the case says (and put back after): "check_ms" and whether it refused.
void startCheck(benchmark::State& state, const char* path, const std::function<void()>& damage) {
    BenchFolder::enter();
    if (path) {
        fs::remove(path);
        damage();
    }
    double slowest = 0, refused = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        refused = GameFiles::problem() ? 1 : 0;
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (path) {
        fs::remove_all(path);
        BenchFolder::placeBuilt(path);
    }
    state.counters["check_ms"] = slowest;
    state.counters["refused"] = refused;
}

void BM_StartCheck_FilesAsBuilt(benchmark::State& s) { startCheck(s, nullptr, [] {}); }
void BM_StartCheck_NoManifest(benchmark::State& s) { startCheck(s, "manifest", [] {}); }
void BM_StartCheck_EmptySkills(benchmark::State& s) {
    startCheck(s, "data/skills", [] { kit::Files::writeText("data/skills", ""); });
}
void BM_StartCheck_FollowersCutShort(benchmark::State& s) {
    std::string whole = kit::Files::readText("data/followers");
    startCheck(s, "data/followers", [&] { kit::Files::writeText("data/followers", whole.substr(0, whole.size() / 2)); });
}
void BM_StartCheck_FolderForItems(benchmark::State& s) {
    startCheck(s, "data/items", [] { fs::create_directory("data/items"); });
}
void BM_StartCheck_NoCorePng(benchmark::State& s) { startCheck(s, "data/core.png", [] {}); }
void BM_StartCheck_GarbageFont(benchmark::State& s) {
    startCheck(s, "data/lofont.png", [] { kit::Files::writeText("data/lofont.png", "not a picture"); });
}
BENCHMARK(BM_StartCheck_FilesAsBuilt)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartCheck_NoManifest)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartCheck_EmptySkills)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartCheck_FollowersCutShort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartCheck_FolderForItems)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartCheck_NoCorePng)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartCheck_GarbageFont)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
