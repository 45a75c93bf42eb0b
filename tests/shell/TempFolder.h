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

private:
    static void addStandIns();

    std::filesystem::path old_, path_;
};

} // namespace shell_test
