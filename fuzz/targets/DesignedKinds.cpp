// The file of follower kinds the player designed, read as the lab and the load screens
// read it: from "data/custom_followers", giving the kinds before the first damaged
// record and never an error. The run works in a temporary folder of its own, where the
// input is written plainly (the game's own careful save is not what is fuzzed here), and
// the reader's warning about a damaged file is silenced: it would be most inputs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "GameData.h"
#include "shell/Main.h"

namespace {

const std::string FILE_PATH = std::string(Main::DATA_DIR) + "/custom_followers";

void enterOwnFolder() {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        std::string name = (fs::temp_directory_path() / "quorveld-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        fs::current_path(name);
        fs::create_directories(Main::DATA_DIR);
        std::cerr.setstate(std::ios::badbit);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
        return fs::path(name);
    }();
}

void writeInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(FILE_PATH.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameData::restore();  // before the folder changes: the data folder may be relative
    enterOwnFolder();
    writeInput(data, size);
    Main::getAddTypes();
    return 0;
}
