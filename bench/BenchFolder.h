#pragma once
// The folder benchmarks play in, apart from the player's: a fresh folder under the
// system's temporary folder, made on first use and removed when the process ends. The
// run folder's assets are linked in (the manifest and the list of the build's files and
// each file of "data" hard-linked, or copied across file systems, since the game's check
// of its files refuses a symbolic link in a file's place; the sounds' folder linked),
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

    // The run folder's file at `path` (relative) put in the benchmark's folder, as it was
    // linked in at first.
    static void placeBuilt(const std::filesystem::path& path) { instance().linkIn(path); }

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
            if (fs::exists(run_ / list)) linkIn(list);
        if (fs::exists(run_ / "sound")) fs::create_directory_symlink(run_ / "sound", path_ / "sound", ec);
        fs::create_directory(path_ / "data");
        if (fs::is_directory(run_ / "data"))
            for (const auto& e : fs::directory_iterator(run_ / "data"))
                if (e.path().filename() != "custom_followers")  // the player's designs stay theirs
                    linkIn(fs::path("data") / e.path().filename());
        fs::current_path(path_);
        kit::SettingsStore::setFolder((path_ / "settings").string());
    }
    void linkIn(const std::filesystem::path& path) const {
        std::error_code ec;
        std::filesystem::create_hard_link(run_ / path, path_ / path, ec);
        if (ec) std::filesystem::copy_file(run_ / path, path_ / path, ec);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::current_path(run_, ec);
        std::filesystem::remove_all(path_, ec);
    }

    std::filesystem::path run_, path_;
};
