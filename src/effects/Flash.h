#pragma once
// A white flash over the logical screen that marks a moment on the area screen (a
// checkpoint, a marker of a quest, the start of a dance). It counts frames while it is
// on the stage, removes itself from its container after `speed` of them and only then
// runs its continuation, so the continuation never finds the flash in the way. Taken
// off the stage early, it stops counting and never runs the continuation; put back, it
// resumes from its count. Its container owns it.
#include <functional>

#include "kit/StageSprite.h"

namespace world::quest {

class Flash : public kit::StageSprite {
public:
    static constexpr int DEFAULT_SPEED = 16;
    // A flash of any other length is half-transparent.
    static constexpr double SHORT_ALPHA = 0.5;

    explicit Flash(std::function<void()> onEnd = nullptr, int speed = DEFAULT_SPEED);

    int ct = 0;
    std::function<void()> onEnd;
    int speed;

    void enter_frame(kit::Event& e) override;
};

} // namespace world::quest
