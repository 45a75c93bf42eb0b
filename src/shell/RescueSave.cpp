#include "shell/RescueSave.h"

#include <sys/stat.h>

#include <cerrno>
#include <exception>

#include "kit/ByteArray.h"
#include "shell/Main.h"

std::optional<std::string> RescueSave::freeName() {
    for (int n = 1; n <= MOST_NAMES; ++n) {
        const std::string name = n == 1 ? SLOT : std::string(SLOT) + "-" + std::to_string(n);
        const std::string path = std::string(Main::SAVES_DIR) + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
    return std::nullopt;
}

RescueSave::Outcome RescueSave::write() {
    if (!Main::player) return {};
    try {
        kit::ByteArray bytes;
        Main::save(bytes);
        Main::compress(bytes);
        auto name = freeName();
        if (!name) return {std::nullopt, "every name for it in the saves folder is taken"};
        Main::saveFile(*name, bytes);
        return {name, ""};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}
