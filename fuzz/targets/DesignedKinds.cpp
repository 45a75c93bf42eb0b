// The file of follower kinds the player designed, read as the lab and the load screens
// read it: from "data/custom_followers", giving the kinds before the first damaged
// record and never an error. The run works in a temporary folder of its own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameData.h"
#include "Main.h"

namespace {

void enterOwnFolder() {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        std::string name = (fs::temp_directory_path() / "quorveld-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        fs::current_path(name);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
        return fs::path(name);
    }();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameData::restore();  // before the folder changes: the data folder may be relative
    enterOwnFolder();
    Main::saveData("custom_followers", fuzz::bytesOf(data, size));
    Main::getAddTypes();
    return 0;
}
