#pragma once
// Who follows the game's sound effects: told the id of every effect as Main::playSFX
// starts it. Set by whoever follows the sounds (the tests), who clears it when done;
// empty otherwise, and then nothing is told.
#include <functional>
#include <string>

class SoundWatch {
public:
    static std::function<void(const std::string&)> onPlay;
};
