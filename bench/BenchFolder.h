#pragma once
// The folder benchmarks play in, apart from the player's: a fresh folder under the
// system's temporary folder, made on first use and removed when the process ends. The
// run folder's assets are linked in (the manifest and the list of the build's files, the
// sounds and each file of "data"),
// so the game finds them as usual, while what a benchmark writes (save slots, the
// autosave, designed kinds, settings) lands there and never in the player's save and
// load lists or settings. Benchmarks are started from the run folder, as before.
//
//   BenchFolder::enter();   // before the game touches a file
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "kit/SettingsStore.h"

class BenchFolder {
public:
    // Moves the process into the folder (once) and points the settings store there.
    static const std::filesystem::path& enter() { return instance().path_; }

    // The folder the benchmark was started from, where paths on its command line lie.
    static const std::filesystem::path& runFolder() { return instance().run_; }

    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    static BenchFolder& instance() {
        static BenchFolder folder;
        return folder;
    }

    BenchFolder() {
        namespace fs = std::filesystem;
        run_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "quorveld-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
        std::error_code ec;
        for (const char* list : {"manifest", "checksums"})
            if (fs::exists(run_ / list)) fs::create_symlink(run_ / list, path_ / list, ec);
        if (fs::exists(run_ / "sound")) fs::create_directory_symlink(run_ / "sound", path_ / "sound", ec);
        fs::create_directory(path_ / "data");
        if (fs::is_directory(run_ / "data"))
            for (const auto& e : fs::directory_iterator(run_ / "data"))
                if (e.path().filename() != "custom_followers")  // the player's designs stay theirs
                    fs::create_symlink(e.path(), path_ / "data" / e.path().filename(), ec);
        fs::current_path(path_);
        kit::SettingsStore::setFolder((path_ / "settings").string());
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::current_path(run_, ec);
        std::filesystem::remove_all(path_, ec);
    }

    std::filesystem::path run_, path_;
};
