#pragma once
// The ids of the sound effects the game starts while a log is kept, in order. One log at
// a time; it stops listening when it goes.
#include <string>
#include <vector>

#include "shell/SoundWatch.h"

namespace sound_test {

class SoundLog {
public:
    SoundLog() {
        SoundWatch::onPlay = [this](const std::string& id) { played.push_back(id); };
    }
    ~SoundLog() { SoundWatch::onPlay = nullptr; }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // What has been played since the last take, and a fresh start.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(played);
        return out;
    }

    std::vector<std::string> played;
};

} // namespace sound_test
