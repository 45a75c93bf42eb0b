#pragma once
// Runs a test inside a fresh empty working folder, so "./saves" and "./data" are its
// own. With assets, the run folder's "manifest", "data" files and "sound" are linked in.
#include <filesystem>

namespace shell_test {

class TempFolder {
public:
    explicit TempFolder(bool withAssets = false);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& runFolder() const { return old_; }

    // A file the build wrote, put at `to` as the game's check of its files takes it: a hard
    // link (the check refuses a symbolic one), or a copy where the two folders lie on
    // different file systems. A case replaces such a file by removing it first.
    static void placeBuilt(const std::filesystem::path& from, const std::filesystem::path& to);

private:
    static void addStandIns();

    std::filesystem::path old_, path_;
};

} // namespace shell_test
