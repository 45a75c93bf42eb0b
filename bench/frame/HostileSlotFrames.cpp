// A local slot that a hostile hand (or a damaged disk) left in the saves folder, met as
// a player meets it, frame after frame:
//   list    the load screen opened from the title, its folder listed and the slot's
//           row previewed;
//   save    the save screen opened from the pause menu over a running game, the same;
//   load    a click on the slot's row in the load screen, and the frames after it until
//           the loaded game (or the message saying why not) has settled;
//   checkpoint  the same slot as the autosave, and a click on the game-over screen, which
//           goes back to it.
// The slots, each alone in the folder:
//   sound_save                 a real saved game
//   save_then_zeros_to_64MB    the same game followed by zeros, inflating to just under
//                              the most the game inflates
//   noise_64MB                 64 MB of bytes that do not inflate
//   save_then_noise_64MB       the game uncompressed, followed by noise to 64 MB
//   save_then_zeros_past_bound the game followed by zeros, inflating to far more than the
//                              bound (refused)
//   oversized                  a file larger than any save (refused)
// Each phase reports its slowest frame ("list_ms", "save_ms", "load_ms", "checkpoint_ms",
// aim under 42 ms, one frame at the game's pace), and whether the game was loaded from
// the load screen ("loaded") and from the game-over screen ("back_at_checkpoint"). A case's slot is made
// before its timing starts.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "FrameHarness.h"
#include "Noise.h"
#include "controller/GameOver.h"
#include "kit/Files.h"
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"
#include "tessary/SaveSlot.h"
#include "transition/Mosaic.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int SETTLE = 24;         // frames for a window to come and slide in
constexpr int AFTER_LOAD = 72;     // frames of the mosaic and the loaded view
constexpr int MOST_LISTING = 240;  // frames the listing may take
constexpr int LOAD_GAME = 1;       // the title screen's "Load Game"
constexpr int PAUSE_SAVE = 7;      // the pause menu's "Save Game"
constexpr int32_t MARKED_GOLD = 4321;
constexpr size_t BOUND = kit::ByteArray::MAX_INFLATED;
constexpr size_t FAR_PAST_BOUND = BOUND * 4;
const std::string SLOT = "hostile";
std::string slotName = SLOT;  // where the case writes its slot

std::string slotPath() { return std::string(Main::SAVES_DIR) + "/" + slotName; }

// A new game's saved stream, uncompressed, its gold marked.
std::string markedGame() {
    FrameHarness h(640, 448);
    if (!h.toMap()) return {};
    Main::gold = MARKED_GOLD;
    kit::ByteArray save;
    Main::save(save);
    return save.toString();
}

const std::string& game() {
    static const std::string made = markedGame();
    return made;
}

std::string zlib(const std::string& plain) {
    auto b = kit::ByteArray::fromString(plain);
    b.compress();
    return b.toString();
}

struct Case {
    const char* name;
    void (*make)(const std::string& game);
};

void write(const std::string& bytes) { kit::Files::writeText(slotPath(), bytes); }

const Case CASES[] = {
    {"sound_save", [](const std::string& g) { write(zlib(g)); }},
    {"save_then_zeros_to_64MB", [](const std::string& g) { write(zlib(g + std::string(BOUND - 1 - g.size(), '\0'))); }},
    {"noise_64MB", [](const std::string&) { write(noise(BOUND)); }},
    {"save_then_noise_64MB", [](const std::string& g) { write(g + noise(BOUND - g.size())); }},
    {"save_then_zeros_past_bound",
     [](const std::string& g) { write(zlib(g + std::string(FAR_PAST_BOUND - g.size(), '\0'))); }},
    {"oversized",
     [](const std::string& g) {
         write(zlib(g));
         fs::resize_file(slotPath(), BOUND + 1);
     }},
};

// Times each frame given to it and keeps the slowest.
struct FrameClock {
    template <class F>
    void frame(F&& work) {
        auto t0 = Clock::now();
        work();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    void frames(FrameHarness& h, int n) {
        for (int i = 0; i < n; ++i) frame([&] { h.frame(); });
    }
    double slowest = 0;
};

ui::SlotFolderList* topList() {
    return Main::menus.empty() ? nullptr : dynamic_cast<ui::SlotFolderList*>(Main::peekLast());
}

// The frames until the list on top has listed the folder and built the slot's row.
ui::SaveSlot* awaitRow(FrameHarness& h, FrameClock& clock) {
    for (int i = 0; i < MOST_LISTING; ++i) {
        if (auto* list = topList(); list && list->listed())
            for (int k = 0; k < list->content().numChildren(); ++k)
                if (auto* r = dynamic_cast<ui::SaveSlot*>(list->content().getChildAt(k)); r && r->_name == SLOT) return r;
        clock.frame([&] { h.frame(); });
    }
    return nullptr;
}

// The case's slot as the autosave of a game just lost: a click on the game-over screen,
// and the frames after it, timed; false when the screen never came.
bool checkpointFrom(const Case& c, FrameClock& clock, double& back) {
    FrameHarness h(640, 448);
    if (!h.toMap()) return false;
    slotName = Main::AUTOSAVE;
    c.make(game());
    Main::gold = 0;
    Main::showGameOver();
    if (!h.until([] { return dynamic_cast<GameOver*>(Main::instance->getView()) != nullptr; })) return false;
    h.steps(transition::Mosaic::FRAMES);  // the screen takes clicks once its mosaic has ended
    clock.frame([&] {
        h.headless->click(Main::WIDTH / 2, Main::HEIGHT / 2);
        h.frame();
    });
    clock.frames(h, AFTER_LOAD);
    back = Main::gold == MARKED_GOLD;
    slotName = SLOT;
    return true;
}

void BM_HostileLocalSlot(benchmark::State& state) {
    const Case& c = CASES[state.range(0)];
    state.SetLabel(c.name);
    BenchFolder::enter();
    FrameClock list, save, load, checkpoint;
    double loaded = 0, backAtCheckpoint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(Main::SAVES_DIR);
        fs::create_directories(Main::SAVES_DIR);
        c.make(game());
        {  // the save screen over a running game
            FrameHarness h(640, 448);
            if (!h.toMap()) return state.SkipWithError("the world map never came");
            Main::instance->openMenu();
            h.steps(6);
            auto* menu = Main::menus.empty() ? nullptr : dynamic_cast<ui::ChoiceDialog*>(Main::peekLast());
            if (!menu) return state.SkipWithError("the pause menu never opened");
            auto entry = menu->entryText(PAUSE_SAVE).localToGlobal({5, 5});
            state.ResumeTiming();
            save.frame([&] {
                h.headless->click(entry.x, entry.y);
                h.frame();
            });
            save.frames(h, SETTLE);
            if (!awaitRow(h, save)) return state.SkipWithError("the save screen never showed the slot");
            state.PauseTiming();
        }
        // The load screen from the title, then the slot loaded.
        FrameHarness h(640, 448);
        if (!h.toTitle()) return state.SkipWithError("the title screen never came");
        Main::gold = 0;
        state.ResumeTiming();
        list.frame([&] { dynamic_cast<MainMenu*>(Main::instance->getView())->onSelect(LOAD_GAME); });
        list.frames(h, SETTLE);
        auto* row = awaitRow(h, list);
        if (!row) return state.SkipWithError("the load screen never showed the slot");
        auto at = row->localToGlobal({150, 40});
        load.frame([&] {
            h.headless->click(at.x, at.y);
            h.frame();
        });
        load.frames(h, AFTER_LOAD);
        loaded = Main::gold == MARKED_GOLD;
        state.PauseTiming();
        if (!checkpointFrom(c, checkpoint, backAtCheckpoint)) return state.SkipWithError("no game-over screen came");
        state.ResumeTiming();
    }
    slotName = SLOT;
    fs::remove_all(Main::SAVES_DIR);
    state.counters["list_ms"] = list.slowest;
    state.counters["save_ms"] = save.slowest;
    state.counters["load_ms"] = load.slowest;
    state.counters["checkpoint_ms"] = checkpoint.slowest;
    state.counters["loaded"] = loaded;
    state.counters["back_at_checkpoint"] = backAtCheckpoint;
}
BENCHMARK(BM_HostileLocalSlot)->DenseRange(0, std::size(CASES) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
