#pragma once
// Stand-in for the magic trial (cutscenes::MagicBattle) until the encounter scenes are
// built: starting it records the area kind and the result callback; finish() reports a
// result as the trial would (0 and 0 when the player gives up).
#include <functional>
#include <utility>

class PlaceholderMagicBattle {
public:
    using Result = std::function<void(int score, int ellScore)>;
    static void start(int locationKind, Result onEnd) {
        kind = locationKind;
        pending = std::move(onEnd);
        ++starts;
    }
    static void finish(int score, int ellScore) {
        if (auto done = std::exchange(pending, nullptr)) done(score, ellScore);
    }
    static inline int kind = -1;
    static inline int starts = 0;
    static inline Result pending;
};
