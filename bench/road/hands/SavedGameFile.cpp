/*
 * Joins the name to the run folder and loads it, turning a std::exception into false and its
 * message in `error`.
 */
#include "SavedGameFile.h"

#include <exception>

#include "BenchFolder.h"
#include "shell/Main.h"

namespace saved_game_file {

bool read(const char* name, kit::ByteArray& bytes, std::string& error) {
    try {
        bytes = Main::loadBytes((BenchFolder::runFolder() / name).string());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace saved_game_file
