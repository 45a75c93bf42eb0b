// The player's settings file as the game reads it at start: the store reads the file
// (every line that reads is kept; a damaged file is moved aside and replaced at once by
// what was readable), then the game takes its options from it, each held to its range.
// Whatever the file holds, the options in force lie in their ranges, and the store's file
// afterwards reads back whole, with the same values. The run works in a temporary folder
// of its own, where the input is written plainly (the careful replacing write is not
// what is fuzzed here). The store tells of every damaged file on the error stream, which
// would be most inputs: it is silenced while the store and the game read (a crash there
// still leaves its input behind), and the asset log is silenced throughout.
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "battlescreen/BattleRenderer.h"
#include "kit/Assets.h"
#include "kit/SettingsStore.h"
#include "shell/Main.h"

namespace {

namespace fs = std::filesystem;

const char* const FILE_NAME = "settings";
constexpr int HELP_FINISHED = 999;

void enterOwnFolder() {
    static const fs::path folder = [] {
        std::string name = (fs::temp_directory_path() / "quorveld-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        fs::current_path(name);
        kit::Assets::setLogSink([](const std::string&) {});
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
        return fs::path(name);
    }();
}

void writeInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(".", ec)) fs::remove_all(e.path(), ec);  // the last input's files
    std::FILE* file = std::fopen(FILE_NAME, "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

bool within(double v, double low, double high) { return v >= low && v <= high; }

// The error stream goes nowhere while one lives.
class Quiet {
public:
    Quiet() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int none = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(none, STDERR_FILENO);
        ::close(none);
    }
    ~Quiet() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int saved_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterOwnFolder();
    writeInput(data, size);
    std::shared_ptr<kit::SettingsStore> store;
    {
        Quiet quiet;
        store = std::make_shared<kit::SettingsStore>(FILE_NAME);
        Main::settings = store;
        BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
        Main::SHOW_HELP = 0;
        Main::readStartSettings();
        Main::settings.reset();
    }
    if (!within(Main::BGM_VOL, 0, 1) || !within(Main::SFX_VOL, 0, 1)) std::abort();
    if (!within(BattleRenderer::FRAME_RATE, BattleRenderer::MIN_FR, BattleRenderer::MAX_FR)) std::abort();
    if (!within(Main::SHOW_HELP, 0, HELP_FINISHED)) std::abort();
    // What the store kept is on disk whole: read again, it is the same and undamaged.
    kit::SettingsStore again(FILE_NAME);
    if (!again.damage().empty() || kit::SettingsStore::encode(again.data()) != kit::SettingsStore::encode(store->data()))
        std::abort();
    return 0;
}
