#pragma once
// The start of a new game: its state (Main::newGame), then the world map as the view.
// The title screen, the benchmarks and the tools begin play here.
#include <functional>
#include <string>

namespace map {

class NewGame {
public:
    // Runs `then` once the player has read what the new game had to tell (at once when
    // nothing).
    static void start(const std::string& name, int gender, int alignment, int kind, std::function<void()> then = {});
};

} // namespace map
