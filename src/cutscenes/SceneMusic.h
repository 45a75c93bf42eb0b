#pragma once
// Music that a scene waits for: a piece played a number of times, after which the
// scene goes on. The scene must go on even when the piece cannot be heard: a missing
// file or no sound device starts no channel (so no end would ever be reported), and a
// piece that is already playing, or a change of music under way, is not restarted.
// In those cases the continuation runs at once. It runs at most once either way.
#include <functional>
#include <string>

namespace cutscenes {

class SceneMusic {
public:
    static void playThen(const std::string& id, int loops, std::function<void()> done);
};

}  // namespace cutscenes
