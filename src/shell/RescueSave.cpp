#include "shell/RescueSave.h"

#include <exception>

#include "kit/ByteArray.h"
#include "shell/Main.h"

std::string RescueSave::name(int n) { return n == 1 ? SLOT : std::string(SLOT) + "-" + std::to_string(n); }

RescueSave::Outcome RescueSave::write() {
    if (!Main::player) return {};
    try {
        kit::ByteArray bytes;
        Main::save(bytes);
        Main::compress(bytes);
        // Each name taken only while nothing stands there: never over another slot, even
        // one another copy of the game makes as this one ends.
        for (int n = 1; n <= MOST_NAMES; ++n)
            if (Main::saveNewFile(name(n), bytes)) return {name(n), ""};
        return {std::nullopt, "every name for it in the saves folder is taken"};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}
