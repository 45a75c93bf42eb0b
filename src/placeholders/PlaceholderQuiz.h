#pragma once
// Stand-in for the area quiz (cutscenes::Quiz) until the encounter scenes are built:
// opening it records the result callback; finish() reports a result as the quiz would.
// A quiz given up never reports: the real one sets its flag and leaves by itself.
#include <functional>
#include <utility>

class PlaceholderQuiz {
public:
    using Result = std::function<void(bool passed, bool extraCredit)>;
    static void open(Result onEnd) {
        pending = std::move(onEnd);
        ++opens;
    }
    static void finish(bool passed, bool extraCredit) {
        if (auto done = std::exchange(pending, nullptr)) done(passed, extraCredit);
    }
    static inline int opens = 0;
    static inline Result pending;
};
